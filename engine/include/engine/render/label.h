// Text on a node: one font for Latin and Chinese, sized in local units, with an optional outline.
// Inside a node rectangle the text is aligned left, centre or right and centred vertically;
// without one it is placed about the node's origin the same way. Lines break only at "\n".
// The text is rendered once into a cached picture, at a size from a fixed ladder of pixel sizes,
// and rendered again only when the text, its pixel size, colour, outline or alignment change:
// a scale or alpha tween re-uses the cached picture (alpha is applied at draw time).
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/render/drawable.h"

namespace engine {

class Label : public Component, public Drawable {
 public:
  ENGINE_COMPONENT(Label)

  enum class Align { Left, Centre, Right };

  Label();
  ~Label() override;

  std::string text;
  float fontSize = 40;  // local units per em
  Color outlineColor = Color::black();
  float outlineWidth = 0;  // local units; 0: no outline
  Align alignment = Align::Centre;  // in files: "left", "center" (or "centre"), "right"
  bool bold = false;
  // Off by default: most texts sit on or beside something the player taps. On, the text's
  // rectangle catches the pointer like an image's (a title nobody should draw across).
  bool raycastTarget = false;

  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  void setText(std::string value) { text = std::move(value); }

  // How many times the text has been rendered into its picture, and the last picture's size in
  // local units (zero when nothing has been drawn).
  int renderCount() const { return renderCount_; }
  Vec2 renderedSize() const { return renderedSize_; }

  bool receivesPointer() const override { return raycastTarget; }
  void describe(FieldVisitor& fields) override;
  void draw(DrawContext& context) override;

 private:
  struct Key;    // what the cached picture shows (label.cpp)
  struct Cache;  // the cached picture and its textures (label.cpp)
  bool refresh(const Key& key);

  Color color_{0.196f, 0.196f, 0.196f, 1};
  std::unique_ptr<Cache> cache_;
  int renderCount_ = 0;
  Vec2 renderedSize_{0, 0};
};

}  // namespace engine
