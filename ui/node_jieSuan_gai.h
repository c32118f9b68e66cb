// A diagnostic on the results screen: writes a log line when its node is pressed or clicked.
#pragma once

#include "engine/core/registry.h"
#include "engine/input/pointer_events.h"

class node_jieSuan_gai : public engine::Component, public engine::PointerHandler {
 public:
  ENGINE_COMPONENT(node_jieSuan_gai)

  bool receivesPointer() const override { return true; }
  void onPointerDown(const engine::PointerEvent& event) override;
  void onPointerClick(const engine::PointerEvent& event) override;
};
