// On the development host, shows the game's warnings and errors in the node_log on this node as
// they happen; on any other host the node hides itself, so players never see it.
#pragma once

#include "engine/core/registry.h"

class DevLogFeed : public engine::Component {
 public:
  ENGINE_COMPONENT(DevLogFeed)

  static constexpr size_t kMaxChars = 110;

  void onEnable() override;
  void onDisable() override;

 private:
  int listener_ = 0;
};
