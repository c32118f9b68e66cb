// Gauge easing by fixed steps.
#include "ui/widgets/slider_huanDong.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/slider.h"

void slider_huanDong::describe(engine::FieldVisitor& f) {
  f.field("value", value);
  f.field("suDu", suDu);
}

void slider_huanDong::start() {
  if (auto* slider = node().getComponent<engine::Slider>())
    value = slider->value();
  else
    engine::log::warning("slider_huanDong.start: " + node().path() + " has no Slider");
}

void slider_huanDong::update() {
  auto* slider = node().getComponent<engine::Slider>();
  if (!slider) return;
  // Up first, then down against the value read again: a step up past the target is taken back
  // in the same frame, so the gauge settles within one step below it.
  if (value > slider->value()) slider->setValue(slider->value() + suDu);
  if (value < slider->value()) slider->setValue(slider->value() - suDu);
}
