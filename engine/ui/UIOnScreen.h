#pragma once
// Where every active UI graphic shows on screen, laid out as for the next frame: for the
// run report, for layout tests and for tools that check screens from outside.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Rect.h"

namespace engine {

class Scene;

struct UIOnScreen {
  std::string path;  // the object's path from its root object ("PlayScene/Canvas/HUD/Skip")
  Rect rect;         // screen pixels, top-left origin, y down: x, y is the top-left corner
  bool isText = false;
  std::string text;  // texts only: as shown
  bool fits = true;  // texts only: the text fits its rect
};

// Every enabled graphic below every active canvas that shows (not faded to nothing nor
// scaled to nothing), in drawing order, its rect the bounds of its four corners as placed
// (scale and rotation included).
std::vector<UIOnScreen> ActiveUIOnScreen(Scene& scene, glm::ivec2 screen);

}  // namespace engine
