#pragma once
// How a renderer shades its sprite: a shader and named float and colour properties. Each
// renderer owns its copy, so setting a property changes that one renderer only.
//   Default: the sprite as it is; "_Color" (if set) tints it.
//   FillBar: "_Fillpercentage" 0..1 draws that fraction of the quad from its own left edge
//            (flipping the art does not flip the bar): a horizontal bar.
//   Cutoff:  "_Cutoff" 0..1 draws the part of the art whose texture u is below the cutoff,
//            a reveal that follows the art (with flipX it grows from the right).
// Authored as {"shader": "FillBar", "floats": {"_Fillpercentage": 0.5}, "colors": {"_Color": "#fff"}}.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/FieldCodec.h"

namespace engine {

class Material {
 public:
  enum class Shader { Default, FillBar, Cutoff };

  Shader shader = Shader::Default;

  Material() = default;
  // A copy has its own properties: the last one set is the copy's to find again.
  Material(const Material& o) : shader(o.shader), floats_(o.floats_), colors_(o.colors_) {}
  Material& operator=(const Material& o) {
    shader = o.shader;
    floats_ = o.floats_;
    colors_ = o.colors_;
    lastFloat_ = nullptr;
    return *this;
  }

  // A bar filled every frame sets the same property again and again: the last one set is
  // kept at hand (map entries stay where they are until the map is replaced).
  void SetFloat(const std::string& name, float value) {
    if (lastFloat_ && lastFloat_->first == name) {
      lastFloat_->second = value;
      return;
    }
    lastFloat_ = &*floats_.insert_or_assign(name, value).first;
  }
  float GetFloat(const std::string& name, float fallback = 0) const;
  void SetColor(const std::string& name, const Color& value) { colors_[name] = value; }
  Color GetColor(const std::string& name, const Color& fallback = Color::White()) const;
  // True when the property is set or the shader reads it.
  bool HasProperty(const std::string& name) const;

  const std::map<std::string, float>& floats() const { return floats_; }
  const std::map<std::string, Color>& colors() const { return colors_; }

  // The visible part of the quad across its width, as fractions 0..1 from its left edge,
  // given whether the art is mirrored; empty (x0 >= x1) draws nothing.
  void VisibleSpan(bool flipX, float& x0, float& x1) const;

  static constexpr const char* kFill = "_Fillpercentage";
  static constexpr const char* kCutoff = "_Cutoff";
  static constexpr const char* kColor = "_Color";

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
  std::pair<const std::string, float>* lastFloat_ = nullptr;
};

template <>
struct EnumNames<Material::Shader> {
  static const std::vector<std::pair<std::string, Material::Shader>>& table();
};

template <>
struct FieldCodec<Material> : PlainCopy<Material> {
  static bool Read(const nlohmann::json& j, Material& out, LoadContext& ctx);
};

}  // namespace engine
