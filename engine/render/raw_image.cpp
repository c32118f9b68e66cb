// Writable interface pictures.
#include "engine/render/raw_image.h"

#include <SDL2/SDL.h>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/draw_context.h"
#include "engine/render/picture.h"

namespace engine {

// Shows a picture over the node's rectangle and can swap it for a copy of its own whose pixels
// callers may write. makeWritable() must succeed first: until then pixels() is null, the sizes are
// 0 and pixelsChanged() does nothing. From then on shown() prefers the copy to the referenced
// texture, and draw() falls back to a plain coloured quad when there is neither.
void RawImage::describe(FieldVisitor& fields) {
  fields.field("texture", texture);
  fields.field("color", color_);
  fields.field("raycastTarget", raycastTarget);
}

std::shared_ptr<Picture> RawImage::shown() const { return writable_ ? writable_ : texture.get(); }

bool RawImage::makeWritable() {
  // On a second call this is the current writable picture, so edits carry over, but the new copy
  // has another pixel pointer.
  std::shared_ptr<Picture> source = shown();
  SDL_Surface* copy = source ? SDL_ConvertSurfaceFormat(source->surface(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (!copy) {
    log::warning("rawImage.makeWritable: " + node().path() + " shows no picture" +
                 (source ? std::string(" that can be copied: ") + SDL_GetError() : std::string()));
    return false;
  }
  writable_ = std::make_shared<Picture>(copy, (source->name().empty() ? texture.path : source->name()) + " (writable)");
  return true;
}

int RawImage::width() const { return writable_ ? writable_->width() : 0; }
int RawImage::height() const { return writable_ ? writable_->height() : 0; }

uint32_t* RawImage::pixels() { return writable_ ? static_cast<uint32_t*>(writable_->surface()->pixels) : nullptr; }

// The pitch counts bytes and an ARGB8888 pixel takes 4. Rows may be padded, so step by this and
// not by width().
int RawImage::rowPixels() const { return writable_ ? writable_->surface()->pitch / 4 : 0; }

void RawImage::pixelsChanged(int x, int y, int w, int h) {
  if (writable_ && w > 0 && h > 0) writable_->textures().update(writable_->surface(), SDL_Rect{x, y, w, h});
}

void RawImage::draw(DrawContext& context) {
  ScreenQuad quad = context.toScreen(node().worldMatrix(), node().rectMin(), node().rectMax());
  if (auto pic = shown())
    context.drawTexture(pic->textures(), pic->surface(), {0, 0, pic->width(), pic->height()}, quad, color_);
  else
    context.fillQuad(quad, color_);
}

}  // namespace engine
