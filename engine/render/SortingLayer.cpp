/*
 * Maps layer names to positions in one fixed back-to-front list and reads them from JSON. The
 * constructor and the codec both look names up through IndexOf and fall back to Default on -1; the
 * first logs the mistake, the second reports it to the load context and returns false.
 */
#include "engine/render/SortingLayer.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

const std::vector<std::string>& SortingLayer::names() {
  // The order is the drawing order, and kDefault (1) must stay the position of "Default".
  static const std::vector<std::string> layers{"Background", "Default", "Foreground", "Effects"};
  return layers;
}

int SortingLayer::IndexOf(const std::string& name) {
  const auto& all = names();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i] == name) return int(i);
  return -1;
}

SortingLayer::SortingLayer(const std::string& name) {
  const int i = IndexOf(name);
  if (i < 0) LogError("no sorting layer named '", name, "': drawing on Default");
  index_ = i < 0 ? kDefault : i;
}

bool FieldCodec<SortingLayer>::Read(const nlohmann::json& j, SortingLayer& out, LoadContext& ctx) {
  const int i = j.is_string() ? SortingLayer::IndexOf(j.get<std::string>()) : -1;
  if (i < 0) {
    std::string known;
    for (const auto& n : SortingLayer::names()) known += (known.empty() ? "" : ", ") + n;
    ctx.Error((j.is_string() ? "no sorting layer named '" + j.get<std::string>() + "'"
                             : std::string("expected a sorting layer name")) +
              " (layers: " + known + "); drawing on Default");
    out = SortingLayer();
    return false;
  }
  out = SortingLayer(SortingLayer::names()[size_t(i)]);
  return true;
}

}  // namespace engine
