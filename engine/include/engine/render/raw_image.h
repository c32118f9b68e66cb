// An interface picture whose pixels code may change while it is shown (a scratch-off cover): it
// fills its node's rectangle like an Image; makeWritable() gives it a private copy of the picture
// it shows, whose pixels are then read and written in place and handed back a rectangle at a time
// (only that rectangle is uploaded to the textures already made from it).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/render/drawable.h"

namespace engine {

class Picture;

class RawImage : public Component, public Drawable {
 public:
  ENGINE_COMPONENT(RawImage)

  PictureRef texture;
  bool raycastTarget = true;

  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }

  // Copies the pixels shown now (the writable copy when there is one, else `texture`) into a new
  // writable copy that is shown from then on. False (and a log line) when nothing is shown.
  bool makeWritable();
  bool writable() const { return writable_ != nullptr; }
  int width() const;
  int height() const;
  // The writable copy's pixels, rows top down, `rowPixels()` apart; each pixel 0xAARRGGBB.
  // Nothing before makeWritable().
  uint32_t* pixels();
  int rowPixels() const;
  // The rectangle (pixels, rows top down) whose pixels were changed: uploaded now.
  void pixelsChanged(int x, int y, int w, int h);

  bool receivesPointer() const override { return raycastTarget; }
  void describe(FieldVisitor& fields) override;
  void draw(DrawContext& context) override;

 private:
  std::shared_ptr<Picture> shown() const;

  std::shared_ptr<Picture> writable_;
  Color color_ = Color::white();
};

}  // namespace engine
