#pragma once
// A straight line between points, drawn as a solid quad per segment whose width and colour
// go from the start values to the end values along the line. Points are world positions,
// or local to the object when useWorldSpace is false.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

class LineRenderer : public WorldDrawable {
 public:
  std::vector<glm::vec3> positions{glm::vec3(0), glm::vec3(0)};
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool useWorldSpace = true;
  // Scales both widths.
  float widthMultiplier = 1;
  // 0 draws a solid line; n draws n dashes, each half of its share of the length, like a
  // dash texture repeated n times along the line.
  int dashes = 0;

  // Grows the list when the index is past its end; a negative index is ignored.
  void SetPosition(int index, const glm::vec3& position);
  glm::vec3 GetPosition(int index) const;
  int positionCount() const { return int(positions.size()); }

  void Draw(RenderContext& ctx) override;

 private:
  // Reused from frame to frame.
  std::vector<glm::vec2> world_;
  std::vector<float> along_;
};

}  // namespace engine
