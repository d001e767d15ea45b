/*
 * Turns resource paths into parsed JSON and into prototypes that are built once and remembered.
 * LoadTemplate checks the path and the file, then hands over to ContentLoader, which receives this
 * same Resources, so nested templates can come back through LoadTemplate while an outer one is
 * still loading. The Template codec enters by that same call. Unreadable files and malformed JSON
 * are logged and come back as empty results rather than exceptions.
 */
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"

namespace engine {

Resources::Resources(std::string contentDir, std::string assetDir)
    : contentDir_(std::move(contentDir)), assetDir_(std::move(assetDir)) {}

Resources::~Resources() = default;

bool Resources::IsSafePath(const std::string& path) {
  if (path.empty() || path.size() > 512 || path[0] == '/') return false;
  for (char c : path)
    if (static_cast<unsigned char>(c) < 0x20 || c == '\\') return false;
  size_t start = 0;
  // Still runs when start equals the size, so a trailing slash is caught: for "a/" start becomes
  // 2, the last part is empty and the path is refused.
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

std::string Resources::ContentFile(const std::string& relative) const { return contentDir_ + "/" + relative; }
std::string Resources::AssetFile(const std::string& relative) const { return assetDir_ + "/" + relative; }

std::optional<nlohmann::json> Resources::ReadJson(const std::string& file) const {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    LogError(file, ": cannot read: ", ec.message());
    return std::nullopt;
  }
  if (size > kMaxFileBytes) {
    LogError(file, ": ", size, " bytes, more than the ", kMaxFileBytes, " a content file may have");
    return std::nullopt;
  }
  // C's stdio rather than a stream: this is the first file a start reads, and in the browser
  // every library path it takes on that first frame has to be compiled first.
  std::string text(size, '\0');
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) {
    LogError(file, ": cannot read: ", std::strerror(errno));
    return std::nullopt;
  }
  // Cut to the bytes actually read, in case the file became shorter after its size was taken.
  text.resize(std::fread(text.data(), 1, text.size(), in));
  std::fclose(in);
  return ParseJson(text, file);
}

std::optional<nlohmann::json> Resources::ParseJson(const std::string& text, const std::string& file) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    LogError(file, ": /: malformed JSON at byte ", e.byte, ": ", e.what());
    return std::nullopt;
  } catch (const nlohmann::json::exception& e) {
    // A number beyond double range, for one, is out_of_range rather than a parse error.
    LogError(file, ": /: unreadable JSON: ", e.what());
    return std::nullopt;
  }
}

bool Resources::TemplateExists(const std::string& path) const {
  if (!IsSafePath(path)) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(ContentFile(path + ".json"), ec);
}

GameObject* Resources::LoadTemplate(const std::string& path, bool quiet) {
  auto it = templates_.find(path);
  if (it != templates_.end()) return it->second;
  if (!IsSafePath(path)) {
    if (!quiet) LogError("template path '", path, "' is not a valid resource path");
    return nullptr;
  }
  if (!TemplateExists(path)) {
    if (!quiet) LogError("no template at resource path '", path, "'");
    // A missing file is remembered as null, so later calls end at the lookup above without going
    // to the disk.
    templates_[path] = nullptr;
    return nullptr;
  }
  // An entry enters templates_ only after its load, so a template reached again from inside itself
  // misses the lookup and is caught here. With A holding B and B holding A, the second request for
  // A gets null; nothing is stored for it, as the outer call stores the result.
  if (loading_.count(path)) {
    LogError(ContentFile(path + ".json"), ": the template contains itself");
    return nullptr;
  }
  loading_.insert(path);
  GameObject* proto = ContentLoader::LoadPrototype(ContentFile(path + ".json"), *this);
  loading_.erase(path);
  templates_[path] = proto;
  return proto;
}

bool FieldCodec<Template>::Read(const nlohmann::json& j, Template& out, LoadContext& ctx) {
  out = Template{};
  if (j.is_null()) return true;
  if (j.is_string()) {
    out.path = j.get<std::string>();
    // Quiet, because the error below reports the missing template through the loading context.
    GameObject* proto = ctx.resources().LoadTemplate(out.path, true);
    if (!proto) {
      ctx.Error("no template at resource path '" + out.path + "'");
      return false;
    }
    out.original = proto;
    return true;
  }
  if (j.is_object() && j.contains("object") && j["object"].is_string()) {
    // The callback holds a reference to `out`, so the field must stay at its address until the
    // deferred lookup has run.
    ctx.DeferObject(j["object"].get<std::string>(), [&out](GameObject* g) { return out.original = g, true; });
    return true;
  }
  ctx.Error("expected a template path or {\"object\": path}");
  return false;
}

void FieldCodec<Template>::Copy(Template& dst, const Template& src, CloneContext& ctx) {
  dst.path = src.path;
  dst.original = ctx.Map(src.original.get());
}

}  // namespace engine
