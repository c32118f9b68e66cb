// Pressed look of picture buttons.
#include "ui/widgets/ButtonSprite.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"

// Changes a button's look on press and puts it back on release. start picks the one component to
// work on and remembers its picture, which a NORMAL button gets back on release. A btnType other
// than the two known values changes nothing.
void ButtonSprite::describe(engine::FieldVisitor& f) {
  f.field("btnType", btnType);
  f.field("clickedSprite", clickedSprite);
}

void ButtonSprite::start() {
  sprite_ = node().getComponent<engine::Sprite>();
  // The Image is looked up only when there is no Sprite, so at most one of the two references is
  // set, and show and tint can simply try both.
  image_ = sprite_ ? nullptr : node().getComponent<engine::Image>();
  if (engine::Sprite* s = sprite_.get())
    defauleSprite = s->picture;
  else if (engine::Image* i = image_.get())
    defauleSprite = i->picture;
  else
    engine::log::warning("ButtonSprite.start: " + node().path() + " has no Sprite or Image to change");
}

void ButtonSprite::show(const engine::PictureRef& picture) {
  if (engine::Sprite* s = sprite_.get()) s->picture = picture;
  if (engine::Image* i = image_.get()) i->picture = picture;
}

void ButtonSprite::tint(engine::Color colour) {
  if (engine::Sprite* s = sprite_.get()) s->setColor(colour);
  if (engine::Image* i = image_.get()) i->setColor(colour);
}

void ButtonSprite::onPointerDown(const engine::PointerEvent&) {
  if (btnType == NORMAL)
    show(clickedSprite);
  else if (btnType == DEFAULT)
    tint(kPressedTint);
}

// A DEFAULT button goes back to white and not to a remembered colour, so white is taken as its
// resting tint.
void ButtonSprite::onPointerUp(const engine::PointerEvent&) {
  if (btnType == NORMAL)
    show(defauleSprite);
  else if (btnType == DEFAULT)
    tint(engine::Color::white());
}
