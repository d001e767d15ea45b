#pragma once
// The charge indicator under the finger: a ring (child 0) that grows from 0.4 to 1 while
// the finger is held, colours itself and a fill bar, and fades or flashes when released.
// The bar (with its back, "BarBack") floats above the finger, or below it where the top
// of the screen or a heads-up element leaves no room, and never leaves the screen.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/ui/Rect.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Indicator : public engine::Behaviour {
 public:
  engine::Color initColor{1, 1, 1, 1};
  engine::Color goalColor{1, 0, 0, 1};
  engine::Ref<engine::GameObject> progressBar;
  // Heads-up elements the bar keeps clear of (set by the controller that places it).
  std::vector<engine::Ref<engine::GameObject>> keepClearOf;

  void OnEnable() override;
  void Update() override;

  void Stop() { enable = false; }
  // The charge step: 0.2, 0.4 or 1.0; reading it at full charge marks the blast excellent.
  float GetCurrentValue();
  float GetRealValue() const;
  void SetValue(float size);
  void ChangeColor();
  void DeleteThis();

  // Pure rules, shared with tests.
  static float StepOf(float charge);

  bool isExcellent() const { return excellent; }
  bool isGrowing() const { return enable; }

 private:
  engine::Routine DisableIndicator();
  engine::Transform* ring() const;
  engine::SpriteRenderer* ringSprite() const;
  void PlaceBar();
  const std::vector<engine::Rect>& ClearOfRects(const engine::Camera* cam);
  engine::Transform* barBack() const;

  // The heads-up elements' world rects, kept while the UI, the camera and the elements'
  // presence stay as they were when they were measured.
  struct MeasuredFrom {
    std::uint64_t ui = 0, shape = 0;
    const engine::Camera* camera = nullptr;
    glm::vec3 cameraAt{0, 0, 0};
    float viewHeight = 0, aspect = 0;
    bool operator==(const MeasuredFrom&) const = default;
  };
  MeasuredFrom measuredFrom_;
  std::vector<const engine::GameObject*> measuredShown_;  // the elements shown then (null: left out)
  std::vector<engine::Rect> clearOf_;
  bool measured_ = false;
  std::uint64_t measures_ = 0;  // counts the measurings, so a new one is a new input below

  // The bar's spot and what it was worked out from.
  struct BarFrom {
    glm::vec2 at, size;
    engine::Rect view;
    float offset;
    std::uint64_t measured;
    // Bit for bit: the spot is the one ClearSpot would give for these very values.
    bool Same(const BarFrom& o) const;
  };
  BarFrom barFrom_{};
  glm::vec2 barSpot_{0, 0};
  bool barPlaced_ = false;
  static const std::string kFill;

  mutable engine::Transform* back_ = nullptr;  // "BarBack", found again when the trees' shape changed
  mutable std::uint64_t backSeen_ = ~std::uint64_t(0);
  float barOffset_ = 0;  // authored height of the bar above the centre, in the indicator's units
  bool barOffsetRead_ = false;

  bool enable = true;
  bool excellent = false;
  bool deleting_ = false;
};

}  // namespace game
