// The in-game toast: each time its node becomes active it shows `text`, fades its box in over
// 1 s, stays `duration` seconds and then removes itself.
#pragma once

#include <string>

#include "engine/core/registry.h"

class node_tips : public engine::Component {
 public:
  ENGINE_COMPONENT(node_tips)

  std::string text;
  float duration = 1.0f;
  engine::NodeRef node_text;

  static constexpr double kFadeInSeconds = 1.0;

  void describe(engine::FieldVisitor& f) override;
  void onEnable() override;
};
