// Finger scrolling with inertia.
#include "ui/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/input/input.h"

void ScrollView::describe(engine::FieldVisitor& f) {
  f.field("content", content);
  f.field("dragThreshold", dragThreshold);
  f.field("deceleration", deceleration);
  f.field("stopSpeed", stopSpeed);
}

float ScrollView::maxScroll() const {
  if (!content) return 0;
  return std::max(0.f, content->rect().size.y - node().rect().size.y);
}

void ScrollView::place() {
  if (!content) return;
  // The content's top edge sits on the viewport's top edge at offset 0.
  const float top = node().rectMax().y;
  const float half = content->rect().size.y * (1 - content->rect().pivot.y);
  content->setLocalPosition(engine::Vec2{content->localPosition().x, top - half + scroll_});
}

void ScrollView::setScroll(float offset) {
  scroll_ = std::clamp(offset, 0.f, maxScroll());
  place();
}

void ScrollView::centreOn(float contentY) {
  if (!content) return;
  const float fromTop = content->rectMax().y - contentY;
  velocity_ = 0;
  setScroll(fromTop - node().rect().size.y / 2);
}

float ScrollView::pointerY() const { return node().worldToLocal(engine().input().pointerWorld()).y; }

void ScrollView::update() {
  if (!content) return;
  engine::Input& input = engine().input();
  const float dt = static_cast<float>(engine().time().deltaTime);
  if (input.wentDown()) {
    // Only a press that went to this list (an item, or the gaps between them) scrolls it; one on
    // a panel above it does not.
    engine::Node* pressed = input.pressedNode();
    tracking_ = pressed && (pressed == &node() || pressed->isDescendantOf(&node()));
    dragging_ = false;
    if (tracking_) {
      velocity_ = 0;
      pressY_ = lastY_ = pointerY();
      pressScroll_ = scroll_;
    }
  }
  if (tracking_ && input.held()) {
    const float y = pointerY();
    if (!dragging_ && std::fabs(y - pressY_) > dragThreshold) {
      dragging_ = true;
      input.cancelPress(engine());
      // Picked up where the finger is now, so the list does not jump by the threshold.
      pressY_ = y;
      pressScroll_ = scroll_;
    }
    if (dragging_) {
      setScroll(pressScroll_ + (y - pressY_));
      if (dt > 0) velocity_ = 0.4f * velocity_ + 0.6f * (y - lastY_) / dt;
    }
    lastY_ = y;
  }
  if (tracking_ && !input.held()) {
    tracking_ = false;
    if (!dragging_) velocity_ = 0;
    dragging_ = false;
  }
  if (!tracking_ && velocity_ != 0 && dt > 0) {
    setScroll(scroll_ + velocity_ * dt);
    velocity_ *= std::pow(deceleration, dt);
    if (std::fabs(velocity_) < stopSpeed || scroll_ <= 0 || scroll_ >= maxScroll()) velocity_ = 0;
  }
}

void ScrollView::onDisable() {
  tracking_ = dragging_ = false;
  velocity_ = 0;
}
