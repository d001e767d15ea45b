/*
 * Turns the state of touch 0 into button clicks and finds the graphics under a screen point. The
 * queries share GraphicsAt, which lists hits topmost first; ButtonAt looks at the first hit alone,
 * so a graphic without a button covers the buttons beneath it. Update keeps the press between
 * frames: Began stores a button, Moved and Stationary refresh overPressed_, and Ended clicks if
 * the same button is still under the touch. The count pressesHeld_ is shared by all instances, so
 * pressed_ must change only through Press.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

EventSystem* EventSystem::current() {
  Engine* e = Engine::currentOrNull();
  if (!e) return nullptr;
  // Every button asks each frame: a search of the scene's event systems only, with no list.
  EventSystem* found = nullptr;
  e->scene().ForEachObjectOfType<EventSystem>([&](EventSystem& es) {
    if (!es.enabled()) return true;
    found = &es;
    return false;
  });
  return found;
}

std::vector<Graphic*> EventSystem::GraphicsAt(glm::vec2 screenPoint) const {
  std::vector<Graphic*> out;
  Engine* e = Engine::currentOrNull();
  if (!e) return out;
  std::vector<Canvas*> canvases;
  e->scene().ForEachObjectOfType<Canvas>([&](Canvas& c) {
    if (c.enabled()) canvases.push_back(&c);
    return true;
  });
  // Highest order first; of equal ones the later drawn (later in the scene) is on top.
  std::reverse(canvases.begin(), canvases.end());
  // The sort must be stable to keep the reversed order among equals: A(0), B(1), C(0) in scene
  // order become C, B, A and then B, C, A.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->order > b->order; });
  for (Canvas* canvas : canvases) {
    canvas->Refresh();
    const glm::vec3 world = canvas->ScreenToWorld(screenPoint);
    const auto& items = canvas->CollectGraphics();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      Graphic* g = it->graphic;
      if (!g->raycastTarget || !it->blocksRaycasts) continue;
      if (g->ContainsWorldPoint(world)) out.push_back(g);
    }
  }
  return out;
}

std::vector<GameObject*> EventSystem::RaycastAll(glm::vec2 screenPoint) const {
  std::vector<GameObject*> out;
  for (Graphic* g : GraphicsAt(screenPoint)) {
    GameObject* object = &g->gameObject();
    // An object with several graphics under the point is listed once, at the place of its topmost
    // one.
    if (std::find(out.begin(), out.end(), object) == out.end()) out.push_back(object);
  }
  return out;
}

bool EventSystem::IsPointerOverGameObject() const {
  Engine* e = Engine::currentOrNull();
  return e && !GraphicsAt(e->input().mousePosition()).empty();
}

Button* EventSystem::ButtonAt(glm::vec2 screenPoint) const {
  const auto hits = GraphicsAt(screenPoint);
  if (hits.empty()) return nullptr;
  Button* b = hits.front()->gameObject().GetComponentInParent<Button>();
  return b && b->isActiveAndEnabled() ? b : nullptr;
}

void EventSystem::Press(Button* b) {
  const bool holds = b != nullptr;
  // Adds 1 when a press starts, takes 1 away when it ends, and adds 0 when one button replaces
  // another or null follows null. The old state comes from holdsPress_, since a button that died
  // while held must still give back its share.
  pressesHeld_ += int(holds) - int(holdsPress_);
  holdsPress_ = holds;
  pressed_ = b;
}

void EventSystem::Update() {
  Input& in = Engine::current().input();
  // No touch and nothing held: there is nothing to do, whichever event system is current.
  const int touches = in.touchCount();
  if (touches == 0 && !holdsPress_ && !overPressed_) return;
  // A touch held or moved off every button (a charge) changes nothing either.
  if (touches > 0 && !holdsPress_ && !overPressed_) {
    const TouchPhase phase = in.GetTouch(0).phase;
    if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) return;
  }
  // This searches the scene, so it comes after the cheap exits above.
  if (current() != this) return;  // one event system clicks, however many the scene has
  // The touch went away while a press was held, without an Ended phase seen here: the press is
  // dropped and nothing is clicked.
  if (touches == 0) {
    Press(nullptr);
    overPressed_ = false;
    return;
  }
  const Touch touch = in.GetTouch(0);
  switch (touch.phase) {
    case TouchPhase::Began:
      Press(ButtonAt(touch.position));
      overPressed_ = pressed_.get() != nullptr;
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      if (pressed_) overPressed_ = ButtonAt(touch.position) == pressed_.get();
      break;
    case TouchPhase::Ended: {
      Button* b = pressed_.get();
      // Released before the click, so whatever Click runs already finds no press held by this
      // event system.
      Press(nullptr);
      overPressed_ = false;
      if (b && ButtonAt(touch.position) == b) b->Click();
      break;
    }
    case TouchPhase::Canceled:
      Press(nullptr);
      overPressed_ = false;
      break;
  }
}

// Gives back a held press; otherwise the shared count would stay raised while this event system is
// off.
void EventSystem::OnDisable() {
  Press(nullptr);
  overPressed_ = false;
}

REGISTER_TYPE(EventSystem, Component) {}

}  // namespace engine
