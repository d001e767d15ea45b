#pragma once
// Sound clips as content refers to them: a resource path under the built assets without
// its extension ("Sounds/Explosion/boom_1" is <assets>/Sounds/Explosion/boom_1.wav).
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldCodec.h"

namespace engine {

// The clip at a resource path, loaded once; null (logged by the loader) when missing.
std::shared_ptr<AudioClip> LoadClipAsset(const std::string& path);

template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
  static bool Read(const nlohmann::json& j, std::shared_ptr<AudioClip>& out, LoadContext& ctx);
  static void Copy(std::shared_ptr<AudioClip>& dst, const std::shared_ptr<AudioClip>& src, CloneContext&) { dst = src; }
};

}  // namespace engine
