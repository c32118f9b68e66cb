// A reward icon: it pops up a little off its place, then flies to the money counter
// ("Canvas/node_menu_top/node_rmb") while shrinking, and removes itself on arrival.
#pragma once

#include <functional>

#include "engine/core/registry.h"

class node_xiaoHongBao : public engine::Component {
 public:
  ENGINE_COMPONENT(node_xiaoHongBao)

  static constexpr int kMaxOffset = 60;
  // A draw d becomes +d when odd and −d when even (0 stays 0).
  static int offsetFor(int draw) { return draw % 2 != 0 ? draw : -draw; }

  // Run once when the icon reaches the counter, just before it removes itself.
  std::function<void()> onLanded;

  void start() override;
};
