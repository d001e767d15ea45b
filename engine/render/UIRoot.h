#pragma once
// Something that draws screen-space UI after the world (a canvas). The renderer calls every
// active one in sortingOrder, lowest first, so higher orders end on top.
namespace engine {

struct RenderContext;

class UIRoot {
 public:
  virtual ~UIRoot() = default;
  virtual int sortingOrder() const { return 0; }
  virtual void DrawUI(RenderContext&) = 0;
};

}  // namespace engine
