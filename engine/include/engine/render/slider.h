// A horizontal gauge over its node's rectangle: the background across the whole of it, the fill
// across the left `value` share (0..1). Each part is a picture when one is given, else a colour;
// a fill picture is uncovered rather than squeezed, so its artwork stays in place as it empties.
#pragma once

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/render/drawable.h"

namespace engine {

class Slider : public Component, public Drawable {
 public:
  ENGINE_COMPONENT(Slider)

  PictureRef backgroundPicture;
  PictureRef fillPicture;
  Color backgroundColor{0.8f, 0.8f, 0.8f, 1};
  // On, the gauge's rectangle catches the pointer like an image's; off by default.
  bool raycastTarget = false;

  float value() const { return value_; }
  void setValue(float value);  // clamped to 0..1
  // The fill's colour (what a colour tween on the gauge changes).
  Color color() const { return fillColor_; }
  void setColor(Color color) { fillColor_ = color; }

  bool receivesPointer() const override { return raycastTarget; }
  void describe(FieldVisitor& fields) override;
  void draw(DrawContext& context) override;

 private:
  float value_ = 1;
  Color fillColor_{0.239f, 0.545f, 1.f, 1};
};

}  // namespace engine
