#pragma once
// A pressable UI element. It is clicked when touch 0 begins over it (the topmost graphic
// under the touch is the button's own or a child's) and ends over it. The target graphic is
// tinted by the state colours; onClick calls authored operations, then code listeners.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/ClickBinding.h"

namespace engine {

class CanvasGroup;
class Image;

class Button : public Component {
 public:
  bool interactable = true;
  Ref<Image> targetGraphic;  // none: the Image on the button's object
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  std::vector<ClickBinding> onClick;

  // Interactable, enabled and active, and no group above it turned interaction off.
  bool IsInteractable() const;
  // Runs the click as a touch would; false (nothing called) when not interactable.
  bool Click();
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }

  enum class State { Normal, Highlighted, Pressed, Disabled };
  State state() const;
  // The colour of the state it is in now.
  const Color& StateColor() const;

  Button() = default;
  Button(const Button&) = delete;
  Button& operator=(const Button&) = delete;
  ~Button() override { Release(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // While switched on, the button drives its graphic's tint; the graphic asks it when drawn.
  void Drive();
  void Release();
  Ref<Image> driven_;
  // The groups from this object up to its canvas, found again when the trees' shape changed
  // (a button asks them every frame for its tint).
  const std::vector<CanvasGroup*>& GroupsAbove() const;
  std::vector<std::function<void()>> listeners_;
  mutable std::vector<CanvasGroup*> groupsAbove_;
  mutable std::uint64_t groupsShape_ = ~std::uint64_t(0);
};

}  // namespace engine
