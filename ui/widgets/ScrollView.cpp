// Finger scrolling with inertia.
#include "ui/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/input/input.h"

void ScrollView::describe(engine::FieldVisitor& f) {
  f.field("content", content);
  f.field("dragThreshold", dragThreshold);
  f.field("deceleration", deceleration);
  f.field("stopSpeed", stopSpeed);
  f.field("followScreenBottom", followScreenBottom);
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

bool ScrollView::fitScreen() {
  if (!followScreenBottom) return false;
  engine::Node& viewport = node();
  if (!laidOutKnown_) {
    laidOutKnown_ = true;
    laidOutHeight_ = viewport.rect().size.y;
    laidOutY_ = viewport.localPosition().y;
  }
  const engine::Camera& camera = engine().camera();
  // The canvas units the screen shows below the canvas's bottom edge: none on a screen of the
  // canvas's aspect or a wider one, whose letterbox bars are at the sides.
  const float canvasBottom = camera.position.y - camera.viewSize.y / 2;
  const float screenBottom = camera.screenToWorld({0, static_cast<float>(camera.screenHeight)}).y;
  const float below = std::max(0.f, (canvasBottom - screenBottom) * engine::Camera::kCanvasUnitsPerWorldUnit);
  const float scaleY = viewport.localScale().y;
  if (!(std::fabs(scaleY) > 1e-6f)) return false;
  const float height = laidOutHeight_ + below / scaleY;
  if (std::fabs(height - viewport.rect().size.y) < 0.01f) return false;
  viewport.rect().size.y = height;
  // The top edge stays: the origin moves down by the share of the growth below the pivot's.
  const float pivotY = viewport.rect().pivot.y;
  viewport.setLocalPosition(engine::Vec2{viewport.localPosition().x, laidOutY_ - (1 - pivotY) * below});
  return true;
}

void ScrollView::centreOn(float contentY) {
  if (!content) return;
  fitScreen();
  const float fromTop = content->rectMax().y - contentY;
  velocity_ = 0;
  setScroll(fromTop - node().rect().size.y / 2);
}

float ScrollView::pointerY() const { return node().worldToLocal(engine().input().pointerWorld()).y; }

void ScrollView::update() {
  if (!content) return;
  // The screen may change while the list is open (a window resized, a phone turned).
  if (fitScreen()) setScroll(scroll_);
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
