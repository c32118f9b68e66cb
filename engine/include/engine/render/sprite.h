// A picture in the world: tinted, optionally mirrored, sized in local units (or by the picture's
// own pixels at pixelsPerUnit when no size is given), placed so that its pivot point (fractions of
// its size, (0.5, 0.5) = centred) lies on the node's origin.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/render/drawable.h"

namespace engine {

class Sprite : public Component, public Drawable {
 public:
  ENGINE_COMPONENT(Sprite)

  PictureRef picture;
  Vec2 size{0, 0};  // local units; zero: picture pixels / pixelsPerUnit
  float pixelsPerUnit = 100.f;
  bool flipX = false;
  Vec2 pivot{0.5f, 0.5f};
  // Scenery such as the ground: where the picture lies on the canvas's edge, its outermost pixels
  // continue into the letterbox bars of a screen of another aspect.
  bool fillScreen = false;

  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  void setPicture(const std::string& path) { picture = PictureRef{path, nullptr}; }
  // The size drawn, in local units (zero without a picture).
  Vec2 drawnSize() const;

  void describe(FieldVisitor& fields) override;
  void draw(DrawContext& context) override;

 private:
  Color color_ = Color::white();
};

}  // namespace engine
