/*
 * Looks up a material's named properties, turns the shader's own property into the visible part of
 * the quad, and reads a material from JSON. Lookups never add to the maps: an unset name gives the
 * caller's fallback, which is how VisibleSpan shows the whole quad by default. Reading fills a
 * separate material, reports errors through the LoadContext as it goes, and hands the result over
 * at the end.
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

float Material::GetFloat(const std::string& name, float fallback) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? fallback : it->second;
}

Color Material::GetColor(const std::string& name, const Color& fallback) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? fallback : it->second;
}

bool Material::HasProperty(const std::string& name) const {
  // kColor counts under every shader; kFill and kCutoff, when unset, count only under the shader
  // that reads them.
  if (floats_.count(name) || colors_.count(name) || name == kColor) return true;
  return (shader == Shader::FillBar && name == kFill) || (shader == Shader::Cutoff && name == kCutoff);
}

void Material::VisibleSpan(bool flipX, float& x0, float& x1) const {
  x0 = 0;
  x1 = 1;
  if (shader == Shader::FillBar) {
    x1 = std::clamp(GetFloat(kFill, 1), 0.0f, 1.0f);
  } else if (shader == Shader::Cutoff) {
    // A cutoff of 0.3 gives 0 to 0.3, or 0.7 to 1 when mirrored; a cutoff of 0 when mirrored gives
    // 1 to 1, an empty span.
    const float c = std::clamp(GetFloat(kCutoff, 1), 0.0f, 1.0f);
    // u < c is the left part of the art; mirrored art shows it on the right.
    if (flipX) x0 = 1 - c;
    else x1 = c;
  }
}

const std::vector<std::pair<std::string, Material::Shader>>& EnumNames<Material::Shader>::table() {
  static const std::vector<std::pair<std::string, Material::Shader>> names{{"Default", Material::Shader::Default},
                                                                           {"FillBar", Material::Shader::FillBar},
                                                                           {"Cutoff", Material::Shader::Cutoff}};
  return names;
}

bool FieldCodec<Material>::Read(const nlohmann::json& j, Material& out, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.Error("expected a material: {\"shader\": ..., \"floats\": {...}, \"colors\": {...}}");
    return false;
  }
  Material m;
  bool ok = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    ctx.Push(it.key());
    if (it.key() == "shader") {
      // Read stands left of && so that it still runs, and reports, after an earlier failure.
      ok = FieldCodec<Material::Shader>::Read(it.value(), m.shader, ctx) && ok;
    } else if (it.key() == "floats" || it.key() == "colors") {
      const bool isFloats = it.key() == "floats";
      if (!it.value().is_object()) {
        ctx.Error("expected an object of named properties");
        ok = false;
      } else {
        for (auto p = it.value().begin(); p != it.value().end(); ++p) {
          ctx.Push(p.key());
          if (isFloats) {
            float v = 0;
            if (FieldCodec<float>::Read(p.value(), v, ctx)) m.SetFloat(p.key(), v);
            else ok = false;
          } else {
            Color c;
            if (FieldCodec<Color>::Read(p.value(), c, ctx)) m.SetColor(p.key(), c);
            else ok = false;
          }
          ctx.Pop();
        }
      }
    } else {
      ctx.Error("a material has no field '" + it.key() + "' (fields: shader, floats, colors)");
      ok = false;
    }
    ctx.Pop();
  }
  // Properties that read well are handed over even when ok is false. The assignment also resets
  // out's lastFloat_, which pointed into the map being replaced.
  out = m;
  return ok;
}

}  // namespace engine
