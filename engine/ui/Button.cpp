/*
 * Works out a button's state from its own switches, the groups above it and the held press, and
 * turns that into a tint for its Image. While enabled, the button is registered in the image's
 * tintedBy_; Release withdraws it on disable and on destruction, so the image keeps no pointer to
 * a dead button. Click runs the authored bindings first, then the code listeners.
 */
#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace engine {

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Image>();
  // A button woken switched off leaves its graphic in the state colour it has then.
  if (Image* graphic = targetGraphic.get()) graphic->SetTint(StateColor());
}

void Button::OnEnable() { Drive(); }

void Button::Drive() {
  // targetGraphic may have changed since the last call, so the image driven before is let go
  // first.
  Release();
  Image* graphic = targetGraphic.get();
  if (!graphic) return;
  graphic->tintedBy_ = this;
  driven_ = graphic;
}

void Button::Release() {
  Image* graphic = driven_.get();
  driven_.reset();
  // Another button may have taken over the same image since; its claim is left alone.
  if (graphic && graphic->tintedBy_ == this) graphic->tintedBy_ = nullptr;
}

const std::vector<CanvasGroup*>& Button::GroupsAbove() const {
  if (groupsShape_ != Transform::shapeVersion()) {
    groupsAbove_.clear();
    for (const Transform* t = &transform(); t; t = t->parent()) {
      const GameObject& g = t->gameObject();
      // Disabled groups are kept too: IsInteractable tests enabled() on each call, so switching a
      // group needs no new walk.
      g.ForEachComponent<CanvasGroup>([this](CanvasGroup& group) { groupsAbove_.push_back(&group); });
      // Tested after the canvas object's own groups are added, so they count.
      if (g.GetComponent<Canvas>()) break;
    }
    groupsShape_ = Transform::shapeVersion();
  }
  return groupsAbove_;
}

bool Button::IsInteractable() const {
  if (!interactable || destroyPending() || !isActiveAndEnabled()) return false;
  // As CanvasGroup::InteractableAt, from the groups kept since the last change of shape.
  for (const CanvasGroup* group : GroupsAbove())
    if (group->enabled() && !group->interactable) return false;
  return true;
}

Button::State Button::state() const {
  if (!IsInteractable()) return State::Disabled;
  if (!EventSystem::anyPressHeld()) return State::Normal;
  const EventSystem* events = EventSystem::current();
  if (!events) return State::Normal;
  // A press that slid off the button shows Highlighted, and Pressed again once it slides back.
  if (events->pressedButton() == this) return events->pointerOverPressed() ? State::Pressed : State::Highlighted;
  return State::Normal;
}

const Color& Button::StateColor() const {
  switch (state()) {
    case State::Highlighted: return highlightedColor;
    case State::Pressed: return pressedColor;
    case State::Disabled: return disabledColor;
    case State::Normal: break;
  }
  return normalColor;
}

void Button::OnDisable() {
  // A switched-off button no longer drives its graphic.
  Release();
  if (Image* graphic = targetGraphic.get()) graphic->SetTint(Color::White());
}

bool Button::Click() {
  if (!IsInteractable()) return false;
  const std::string context = "button '" + gameObject().name() + "'";
  // Copies: a call may change the bindings or listeners (or destroy this button, which
  // stays alive until the end of the frame).
  const std::vector<ClickBinding> bindings = onClick;
  // Results are ignored: a binding that fails doesn't stop the rest, and Click still returns true.
  for (const ClickBinding& b : bindings) b.Invoke(context);
  // Copied after the bindings have run, so a listener added by a binding is called in this same
  // click.
  const auto listeners = listeners_;
  for (const auto& listener : listeners) listener();
  return true;
}

REGISTER_TYPE(Button, Component) {
  t.field("interactable", &Button::interactable);
  t.field("targetGraphic", &Button::targetGraphic);
  t.field("normalColor", &Button::normalColor);
  t.field("highlightedColor", &Button::highlightedColor);
  t.field("pressedColor", &Button::pressedColor);
  t.field("disabledColor", &Button::disabledColor);
  t.field("onClick", &Button::onClick);
  t.op("Click", &Button::Click);
}

}  // namespace engine
