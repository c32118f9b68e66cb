// An interface picture filling its node's rectangle; a plain coloured rectangle without one. The
// override picture, when set, is shown instead (what code swaps in at run time). It catches the
// pointer when raycastTarget is on, so taps on it do not fall through to what lies behind.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/render/drawable.h"

namespace engine {

class Image : public Component, public Drawable {
 public:
  ENGINE_COMPONENT(Image)

  PictureRef picture;
  PictureRef overridePicture;
  bool raycastTarget = true;
  // Backdrops and full-canvas covers: where the rectangle lies on the canvas's edge, it continues
  // into the letterbox bars of a screen of another aspect.
  bool fillScreen = false;

  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  void setPicture(const std::string& path) { picture = PictureRef{path, nullptr}; }
  void setOverridePicture(const std::string& path) { overridePicture = PictureRef{path, nullptr}; }
  // What is drawn: the override when it loads, else the picture (nothing: a plain rectangle).
  std::shared_ptr<Picture> shownPicture() const;

  bool receivesPointer() const override { return raycastTarget; }
  void describe(FieldVisitor& fields) override;
  void draw(DrawContext& context) override;

 private:
  Color color_ = Color::white();
};

}  // namespace engine
