// Sprite drawing.
#include "engine/render/sprite.h"

#include "engine/core/node.h"
#include "engine/render/draw_context.h"
#include "engine/render/picture.h"

namespace engine {

void Sprite::describe(FieldVisitor& fields) {
  fields.field("picture", picture);
  fields.field("color", color_);
  fields.field("size", size);
  fields.field("pixelsPerUnit", pixelsPerUnit);
  fields.field("flipX", flipX);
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
  Vec2 half = drawnSize() * 0.5f;
  if (flipX) half.x = -half.x;
  SDL_Rect all{0, 0, pic->width(), pic->height()};
  context.drawTexture(pic->texture(context.renderer), all, context.toScreen(node().worldMatrix(), -half, half), color_);
}

}  // namespace engine
