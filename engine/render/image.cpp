// Image drawing.
#include "engine/render/image.h"

#include "engine/core/node.h"
#include "engine/render/draw_context.h"
#include "engine/render/picture.h"

namespace engine {

// Draws a picture, or a plain coloured rectangle when there is none, over the node's rect. The
// rect becomes a screen quad that DrawContext fills, and fillScreen then continues its edges over
// the bars around the canvas.
void Image::describe(FieldVisitor& fields) {
  fields.field("picture", picture);
  fields.field("overridePicture", overridePicture);
  fields.field("color", color_);
  fields.field("raycastTarget", raycastTarget);
  fields.field("fillScreen", fillScreen);
}

// An override that yields no picture falls through to the ordinary one.
std::shared_ptr<Picture> Image::shownPicture() const {
  if (auto shown = overridePicture.get()) return shown;
  return picture.get();
}

void Image::draw(DrawContext& context) {
  ScreenQuad quad = context.toScreen(node().worldMatrix(), node().rectMin(), node().rectMax());
  if (auto pic = shownPicture()) {
    const SDL_Rect all{0, 0, pic->width(), pic->height()};
    context.drawTexture(pic->textures(), pic->surface(), all, quad, color_);
    if (fillScreen) context.extendToScreen(pic->textures(), pic->surface(), all, quad, color_);
  } else {
    context.fillQuad(quad, color_);
    if (fillScreen) context.extendToScreen(quad, color_);
  }
}

}  // namespace engine
