#pragma once
// Keeps its rect over the part of the canvas that no notch, rounded corner or system bar
// covers: the whole canvas inset by a margin, and on the long phones that have a notch
// (wider than 2:1) by the notch's depth more at the left and right. Heads-up elements go
// below it, anchored to its edges and corners.
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class SafeArea : public Component {
 public:
  glm::vec2 margin{40, 30};  // canvas units on each side, every screen
  float notch = 90;          // canvas units more at the left and right on a notched phone
  static constexpr float kNotchedAspect = 2.0f;

  // The inset on each side (x: left and right, y: top and bottom) for a screen aspect.
  glm::vec2 InsetFor(float aspect) const;

  void Awake() override { Fit(); }
  void OnEnable() override { Fit(); }
  void LateUpdate() override { Fit(); }

 private:
  // Stretches the rect over the canvas, inset; touches the layout only when that changed.
  void Fit();

  RectTransform* rect_ = nullptr;
  std::uint64_t rectShape_ = ~std::uint64_t(0);
  // The size worked out for the last screen, margin and notch.
  glm::ivec2 fitScreen_{-1, -1};
  glm::vec2 fitMargin_{0, 0};
  float fitNotch_ = 0;
  glm::vec2 fitSize_{0, 0};
};

}  // namespace engine
