/*
 * Finds the clip for a resource path given in content, going through the engine's resource cache.
 * The field codec's Read takes null as "no clip" and a string as a path, and reports anything
 * else, or a path that yields no clip, to the load context.
 */
#include "engine/audio/ClipAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

std::shared_ptr<AudioClip> LoadClipAsset(const std::string& path) {
  Engine& e = Engine::current();
  if (!Resources::IsSafePath(path)) {
    LogError("clip path '", path, "' is not a valid resource path");
    return nullptr;
  }
  return e.resources().Cached<AudioClip>(
      "clip:" + path, [&] { return AudioClip::Load(e.resources().AssetFile(path + ".wav"), &e.audio()); });
}

bool FieldCodec<std::shared_ptr<AudioClip>>::Read(const nlohmann::json& j, std::shared_ptr<AudioClip>& out,
                                                  LoadContext& ctx) {
  if (j.is_null()) return out = nullptr, true;
  if (!j.is_string()) {
    ctx.Error("expected the resource path of a sound clip");
    return false;
  }
  const std::string path = j.get<std::string>();
  // Checking the path here as well means a bad one is reported once, through ctx, without
  // LoadClipAsset's log line too.
  out = Resources::IsSafePath(path) ? LoadClipAsset(path) : nullptr;
  if (!out) {
    ctx.Error("no sound clip at '" + path + "'");
    return false;
  }
  return true;
}

}  // namespace engine
