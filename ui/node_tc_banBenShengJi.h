// The new-version popup: on each showing it fills its title, size and change list from the
// received configuration; its upgrade button has the Android host download the package into the
// data folder, and the host's progress arrives in its slider (through WxLogin).
#pragma once

#include <functional>

#include "engine/core/registry.h"
#include "services/upgrade_progress.h"

class node_tc_banBenShengJi : public engine::Component, public UpgradeProgress {
 public:
  ENGINE_COMPONENT(node_tc_banBenShengJi)

  static constexpr const char* kPackageFile = "/123.apk";

  engine::NodeRef node_ui;
  engine::NodeRef text_bt;
  engine::NodeRef text_dx;
  engine::NodeRef text;
  engine::NodeRef slider;
  // Run once when the popup is next closed, then cleared. (The hook of the same name is the
  // component's own, so the action carries this longer name.)
  std::function<void()> onDisableAction;

  void describe(engine::FieldVisitor& f) override;
  void onEnable() override;
  void onDisable() override;

  void setData();
  void shengJi();
  // The close button.
  void guanBi();

  engine::Node* progressSlider() override;
};
