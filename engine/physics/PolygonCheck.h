#pragma once
// Box2D aborts the game on a polygon it cannot make convex. These checks follow its own rules
// (near points merge, the outline is gift-wrapped, the outline needs an area) so that a bad
// shape is refused with a message before Box2D ever sees it.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// True when Box2D can build the polygon. On success `welded` (when given) receives the points
// left after near points merged, in their authored order: hand exactly these to
// b2PolygonShape::Set. On failure `problem` says what is wrong, for a log line.
bool CheckPolygon(const std::vector<glm::vec2>& points, std::string* problem, std::vector<glm::vec2>* welded = nullptr);

}  // namespace engine
