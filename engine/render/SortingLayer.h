#pragma once
// The named drawing layers of the world, back to front: Background, Default, Foreground,
// Effects. An unknown name is an authoring mistake: it is reported and drawn as Default.
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace engine {

class SortingLayer {
 public:
  SortingLayer() = default;
  SortingLayer(const std::string& name);  // NOLINT: game code assigns layer names directly
  SortingLayer(const char* name) : SortingLayer(std::string(name)) {}

  const std::string& name() const { return names()[size_t(index_)]; }
  int index() const { return index_; }
  bool operator==(const SortingLayer& other) const { return index_ == other.index_; }

  static const std::vector<std::string>& names();
  // Position of a layer in the drawing order, -1 for an unknown name.
  static int IndexOf(const std::string& name);
  static constexpr int kDefault = 1;

 private:
  int index_ = kDefault;
};

template <>
struct FieldCodec<SortingLayer> : PlainCopy<SortingLayer> {
  static bool Read(const nlohmann::json& j, SortingLayer& out, LoadContext& ctx);
};

}  // namespace engine
