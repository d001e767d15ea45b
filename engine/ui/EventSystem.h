#pragma once
// Touch handling for the UI: each frame it follows touch 0 and clicks the button the touch
// began and ended on. Raycasts find the UI graphics under a screen point, topmost first,
// across every canvas (higher sorting orders first).
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Button;
class GameObject;
class Graphic;

class EventSystem : public Component {
 public:
  // The event system of the running scene, or null.
  static EventSystem* current();

  // Objects of every active, enabled graphic with raycastTarget whose rect contains the
  // point (screen pixels, bottom-left origin), topmost first; graphics under a group that
  // does not block raycasts are left out, transparent ones are not.
  std::vector<GameObject*> RaycastAll(glm::vec2 screenPoint) const;
  // Whether the pointer (touch 0 or the mouse) is over a UI graphic.
  bool IsPointerOverGameObject() const;
  // The button whose click would happen where the point is: the topmost graphic's button.
  Button* ButtonAt(glm::vec2 screenPoint) const;

  // The button touch 0 went down on (null when none), and whether the touch is still over it.
  Button* pressedButton() const { return pressed_.get(); }
  // Whether any event system holds a press: while none does, no button is pressed, and the
  // buttons need not look for the current one to know it.
  static bool anyPressHeld() { return pressesHeld_ > 0; }
  bool pointerOverPressed() const { return overPressed_; }

  EventSystem() = default;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;
  ~EventSystem() override { Press(nullptr); }

  void Update() override;
  void OnDisable() override;

 private:
  void Press(Button* b);
  std::vector<Graphic*> GraphicsAt(glm::vec2 screenPoint) const;

  Ref<Button> pressed_;
  bool holdsPress_ = false;  // pressed_ was set to a button (it may have died since)
  bool overPressed_ = false;
  static inline int pressesHeld_ = 0;
};

}  // namespace engine
