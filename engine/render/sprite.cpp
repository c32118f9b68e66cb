// Sprite drawing.
#include "engine/render/sprite.h"

#include "engine/core/node.h"
#include "engine/render/draw_context.h"
#include "engine/render/picture.h"

namespace engine {

// Places a picture around the node's origin according to the pivot and draws it through the node's
// world matrix. An explicit size counts only when both its parts are above zero; otherwise the
// picture's pixels divided by pixelsPerUnit decide. Without a picture nothing is drawn, even if a
// size is set.
void Sprite::describe(FieldVisitor& fields) {
  fields.field("picture", picture);
  fields.field("color", color_);
  fields.field("size", size);
  fields.field("pixelsPerUnit", pixelsPerUnit);
  fields.field("flipX", flipX);
  fields.field("pivot", pivot);
  fields.field("fillScreen", fillScreen);
}

Vec2 Sprite::drawnSize() const {
  if (size.x > 0 && size.y > 0) return size;
  auto pic = picture.get();
  if (!pic || !(pixelsPerUnit > 0)) return {0, 0};
  return {pic->width() / pixelsPerUnit, pic->height() / pixelsPerUnit};
}

void Sprite::draw(DrawContext& context) {
  auto pic = picture.get();
  if (!pic) return;
  Vec2 drawn = drawnSize();
  // A 2 by 4 sprite with pivot (0.5, 0) runs from (-1, 0) to (1, 4).
  Vec2 min{-pivot.x * drawn.x, -pivot.y * drawn.y};
  Vec2 max{(1 - pivot.x) * drawn.x, (1 - pivot.y) * drawn.y};
  // Mirroring turns the picture about the pivot, so a flipped sprite stays where it stood.
  if (flipX) {
    // This leaves min.x above max.x for a pivot inside the picture. The swapped order is what
    // mirrors the quad, so do not sort the two.
    min.x = -min.x;
    max.x = -max.x;
  }
  SDL_Rect all{0, 0, pic->width(), pic->height()};
  const ScreenQuad quad = context.toScreen(node().worldMatrix(), min, max);
  context.drawTexture(pic->textures(), pic->surface(), all, quad, color_);
  if (fillScreen) context.extendToScreen(pic->textures(), pic->surface(), all, quad, color_);
}

}  // namespace engine
