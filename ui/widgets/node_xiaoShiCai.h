// Applies a rectangle size and an anchored position written on the template, at the first frame.
#pragma once

#include "engine/core/fields.h"
#include "engine/core/registry.h"

class node_xiaoShiCai : public engine::Component {
 public:
  ENGINE_COMPONENT(node_xiaoShiCai)

  engine::Vec3 sizeDelta{0, 0, 0};
  engine::Vec3 anchoredPosition{0, 0, 0};

  void describe(engine::FieldVisitor& f) override;
  void start() override;
};
