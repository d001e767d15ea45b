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
  // The ring, the sprites and the bar's parts, found again only when the trees' shape changed
  // (a part added, removed, destroyed or moved) or another progress bar was set.
  struct Parts {
    engine::Transform* ring = nullptr;
    engine::SpriteRenderer* ringSprite = nullptr;
    engine::SpriteRenderer* sprite = nullptr;  // the indicator's own
    engine::Transform* back = nullptr;         // "BarBack"
    engine::Transform* bar = nullptr;          // the progress bar's
    engine::SpriteRenderer* barSprite = nullptr;
    engine::SpriteRenderer* boxSprite = nullptr;  // the back's, else the bar's: what the bar's size is
  };
  const Parts& parts() const {
    if (partsSeen_ == engine::Transform::shapeVersion() && partsBar_ == progressBar.get()) return parts_;
    return FindParts();
  }
  const Parts& FindParts() const;

  // What the camera shows: read once a frame for the view and the heads-up elements' rects.
  struct View {
    const engine::Camera* camera = nullptr;
    glm::vec3 at{0, 0, 0};
    float height = 0, aspect = 0;
    bool operator==(const View&) const = default;
  };

  engine::Routine DisableIndicator();
  void PlaceBar(const Parts& p);
  struct PlacedFrom;
  void PlaceBarFrom(const Parts& p, engine::Transform& box, const PlacedFrom& in);
  const std::vector<engine::Rect>& ClearOfRects(const View& view);
  void Recolor(engine::SpriteRenderer& root, float charge) const;

  // The heads-up elements' world rects, kept while the UI, the camera and the elements'
  // presence stay as they were when they were measured.
  struct MeasuredFrom {
    std::uint64_t ui = 0, shape = 0;
    View view;
    bool operator==(const MeasuredFrom&) const = default;
  };
  MeasuredFrom measuredFrom_;
  std::vector<const engine::GameObject*> measuredShown_;  // the elements shown then (null: left out)
  // Whether the elements shown now are those measured; kept while Component::runVersion()
  // (which counts every show, hide, addition and destruction) stays at shownSeen_.
  bool ShownAsMeasured();
  std::uint64_t shownSeen_ = ~std::uint64_t(0);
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
  // Told when the indicator, the bar's back or the bar moves, turns or scales (by anyone but
  // the placing itself), or anything above them does.
  class Moves : public engine::Transform::Watcher {
   public:
    bool moved = true;
    void Follow(engine::Transform* t);
    // The placing's own writes are not moves.
    const void* writer() const { return this; }

   private:
    void TransformChanged(const void* writer) override {
      if (writer != this) moved = true;
    }
    engine::Transform* followed_ = nullptr;
  };
  Moves selfMoves_, backMoves_, barMoves_;
  // The rest of what a placing reads, taken before the last one: while it is the same bit for
  // bit, nothing moved and that placing wrote nothing, a placing would measure nothing, find
  // the same spot and write nothing again.
  struct PlacedFrom {
    std::uint64_t ui = 0, shape = 0;
    View view;
    glm::vec2 drawn{0, 0};
    bool Same(const PlacedFrom& o) const;
  };
  PlacedFrom placedFrom_;
  bool placedStill_ = false;
  static const std::string kFill;

  mutable Parts parts_;
  mutable std::uint64_t partsSeen_ = ~std::uint64_t(0);
  mutable const engine::GameObject* partsBar_ = nullptr;  // the progress bar they were found for
  float barOffset_ = 0;  // authored height of the bar above the centre, in the indicator's units
  bool barOffsetRead_ = false;

  bool enable = true;
  bool excellent = false;
  bool deleting_ = false;
};

}  // namespace game
