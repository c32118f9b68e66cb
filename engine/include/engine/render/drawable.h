// The mark of a component that draws: the renderer calls draw() for each enabled one on an active
// node, in hierarchy order.
#pragma once

namespace engine {

struct DrawContext;

class Drawable {
 public:
  virtual ~Drawable() = default;
  virtual void draw(DrawContext& context) = 0;
};

}  // namespace engine
