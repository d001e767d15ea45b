#pragma once
// The outline of a polygon collider: a list of points, checked when authored so that a shape
// Box2D cannot build is reported with its file and place instead of reaching the physics.
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>
#include <glm/vec2.hpp>

#include "engine/core/FieldCodec.h"

namespace engine {

class PolygonPoints : public std::vector<glm::vec2> {
 public:
  using std::vector<glm::vec2>::vector;
  PolygonPoints() = default;
  PolygonPoints(std::vector<glm::vec2> points) : std::vector<glm::vec2>(std::move(points)) {}
};

template <>
struct FieldCodec<PolygonPoints> : PlainCopy<PolygonPoints> {
  // A degenerate outline is an error and leaves the field as it was.
  static bool Read(const nlohmann::json& j, PolygonPoints& out, LoadContext& ctx);
};

}  // namespace engine
