// Slider drawing.
#include "engine/render/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/render/draw_context.h"
#include "engine/render/picture.h"

namespace engine {

// Draws a bar: the background over the node's whole rectangle, then the fill from the left edge,
// as wide as the value's share. setValue() keeps the value within 0 to 1 and turns NaN and
// infinities into 0; describe() exposes the field itself, which bypasses that check until the next
// draw. Each layer uses its picture if it has one and a plain coloured quad otherwise.
void Slider::setValue(float value) { value_ = std::isfinite(value) ? std::clamp(value, 0.f, 1.f) : 0.f; }

void Slider::describe(FieldVisitor& fields) {
  fields.field("value", value_);
  fields.field("backgroundPicture", backgroundPicture);
  fields.field("fillPicture", fillPicture);
  fields.field("backgroundColor", backgroundColor);
  fields.field("fillColor", fillColor_);
  fields.field("raycastTarget", raycastTarget);
}

void Slider::draw(DrawContext& context) {
  setValue(value_);  // a loaded or tweened value may lie outside 0..1
  Affine world = node().worldMatrix();
  Vec2 min = node().rectMin(), max = node().rectMax();
  ScreenQuad whole = context.toScreen(world, min, max);
  if (auto pic = backgroundPicture.get())
    context.drawTexture(pic->textures(), pic->surface(), {0, 0, pic->width(), pic->height()}, whole, backgroundColor);
  else
    context.fillQuad(whole, backgroundColor);
  if (value_ <= 0) return;
  ScreenQuad filled = context.toScreen(world, min, {min.x + (max.x - min.x) * value_, max.y});
  if (auto pic = fillPicture.get()) {
    // The picture is cropped by the same share as the quad, so the fill is uncovered and not
    // squashed: at 0.25 a picture 200 pixels wide shows its first 50.
    int shown = int(std::lround(pic->width() * value_));
    context.drawTexture(pic->textures(), pic->surface(), {0, 0, shown, pic->height()}, filled, fillColor_);
  } else {
    context.fillQuad(filled, fillColor_);
  }
}

}  // namespace engine
