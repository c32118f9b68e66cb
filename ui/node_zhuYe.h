// The home screen: the coin total, the music on its first showing, and the way into the game at
// the current level number (plus the level select and the skin shop).
#pragma once

#include "engine/core/fields.h"
#include "engine/core/registry.h"

class node_zhuYe : public engine::Component {
 public:
  ENGINE_COMPONENT(node_zhuYe)

  engine::NodeRef node_game;
  engine::NodeRef node_level;
  engine::NodeRef node_guanQiaUI;
  engine::NodeRef node_guanQiaXuanZe;
  engine::NodeRef node_piFuShangDian;
  engine::NodeRef node_sheZhi;
  engine::NodeRef text_zongJinBi;
  engine::NodeRef LinesDrawer;
  engine::NodeRef btn_kaiShiYouXi;
  engine::NodeRef img_mao;  // the dog in the skin it wears

  static constexpr const char* kMusic = "搞笑游戏配乐-轻松有趣俏皮可爱";
  static constexpr float kMusicVolume = 0.6f;

  void describe(engine::FieldVisitor& f) override;
  void onEnable() override;
  void start() override;

  void kaiShiYouXi();
  void show_node_guanQiaXuanZe();
  void show_node_piFuShangDian();
};
