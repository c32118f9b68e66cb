// A vertical list that scrolls with the finger: a press inside the viewport that moves further
// than a tap would becomes a drag (the item under the finger is then not tapped), the content
// follows the finger, keeps its speed when let go and slows down, and never scrolls past its
// first or last row. It sits on the viewport node (which clips with a RectMask); the content node
// is a child whose rectangle is as tall as the whole list. With followScreenBottom the viewport
// reaches down as far as the screen shows: a phone taller than the canvas sees more rows.
#pragma once

#include "engine/core/fields.h"
#include "engine/core/registry.h"

class ScrollView : public engine::Component {
 public:
  ENGINE_COMPONENT(ScrollView)

  engine::NodeRef content;
  float dragThreshold = 24;    // canvas units the finger moves before a press is a drag
  float deceleration = 0.135f;  // share of the speed left after one second of coasting
  float stopSpeed = 20;        // canvas units per second under which coasting ends
  // The viewport's bottom edge keeps the gap to the screen's bottom edge that it was laid out with
  // on the canvas; its top edge stays where it is.
  bool followScreenBottom = false;

  void describe(engine::FieldVisitor& f) override;
  void update() override;
  void onDisable() override;

  // Scroll offset: 0 shows the top of the content, maxScroll() its bottom.
  float scroll() const { return scroll_; }
  float maxScroll() const;
  void setScroll(float offset);
  // Scrolls so that the content-local height y sits in the middle of the viewport, as far as the
  // ends allow.
  void centreOn(float contentY);
  bool dragging() const { return dragging_; }
  float speed() const { return velocity_; }

 private:
  float pointerY() const;
  void place();
  // Stretches the viewport to the screen (followScreenBottom); true when its size changed.
  bool fitScreen();

  float scroll_ = 0;
  float velocity_ = 0;
  bool tracking_ = false;
  bool dragging_ = false;
  float pressY_ = 0, pressScroll_ = 0, lastY_ = 0;
  // The viewport as laid out: its height and its position in its parent.
  bool laidOutKnown_ = false;
  float laidOutHeight_ = 0, laidOutY_ = 0;
};
