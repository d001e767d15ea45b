/*
 * Parses the outline into a local list and assigns it only after CheckPolygon accepts it. The
 * welded list is not requested, so near duplicates stay in the stored points.
 */
#include "engine/physics/PolygonPoints.h"

#include <nlohmann/json.hpp>

#include "engine/physics/PolygonCheck.h"

namespace engine {

bool FieldCodec<PolygonPoints>::Read(const nlohmann::json& j, PolygonPoints& out, LoadContext& ctx) {
  std::vector<glm::vec2> points;
  if (!FieldCodec<std::vector<glm::vec2>>::Read(j, points, ctx)) return false;
  std::string problem;
  if (!CheckPolygon(points, &problem)) {
    ctx.Error("degenerate polygon: " + problem);
    return false;
  }
  out = PolygonPoints(std::move(points));
  return true;
}

}  // namespace engine
