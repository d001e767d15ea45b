#pragma once
// Where a floating part of a blast goes (the charge bar, the blast's word): beside the
// finger on the side with room, kept on screen and off the heads-up elements.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/ui/Rect.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

// The centre for a box of `size` (world units) at `offset` above `anchor` when it fits
// there: inside `screen` and over none of `avoid`; else at the same offset below, when
// that fits; else on the side it covers less of them from. It is then slid sideways, and
// as a last resort up or down, to stay inside `screen`.
glm::vec2 ClearSpot(const engine::Rect& screen, const std::vector<engine::Rect>& avoid, glm::vec2 anchor,
                    glm::vec2 size, float offset);

// The main camera's view in world units, inset by `margin` on every side.
engine::Rect ViewRect(float margin);
// The same for a camera already found (null: an empty rect).
engine::Rect ViewRect(const engine::Camera* cam, float margin);
// The same for a camera's position, view height and aspect already read.
engine::Rect ViewRect(glm::vec3 at, float viewHeight, float aspect, float margin);
// The world bounds of the active UI elements among `objects` (inactive or missing ones are
// left out).
std::vector<engine::Rect> WorldRectsOf(const std::vector<engine::Ref<engine::GameObject>>& objects);
// The same into a list kept by the caller (emptied first).
void WorldRectsOf(const std::vector<engine::Ref<engine::GameObject>>& objects, std::vector<engine::Rect>& out);

}  // namespace game
