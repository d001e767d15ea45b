/*
 * Combines the settings of the enabled groups from an object up to its nearest canvas: alphas
 * multiply, so 0.5 under 0.5 gives 0.25, and one non-interactable group is enough to switch
 * interaction off. Both queries hand a lambda to the same walk.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
template <class F>
void ForGroupsAbove(const GameObject& object, F&& f) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const GameObject& g = t->gameObject();
    g.ForEachComponent<CanvasGroup>([&](CanvasGroup& group) {
      if (group.enabled()) f(group);
    });
    // Comes after the visit, so groups on the canvas object itself count, while those above it
    // don't.
    if (g.GetComponent<Canvas>()) break;
  }
}
}  // namespace

float CanvasGroup::AlphaAbove(const GameObject& object) {
  float a = 1;
  ForGroupsAbove(object, [&a](const CanvasGroup& g) { a *= g.alpha; });
  return a;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
  bool ok = true;
  ForGroupsAbove(object, [&ok](const CanvasGroup& g) { ok = ok && g.interactable; });
  return ok;
}

REGISTER_TYPE(CanvasGroup, Component) {
  t.field("alpha", &CanvasGroup::alpha);
  t.field("interactable", &CanvasGroup::interactable);
  t.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace engine
