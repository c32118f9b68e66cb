// The skin shop: a cell per skin (locked, owned, worn), the unlock button that sells the first
// locked skin of the skin order for a fixed price, the video button that gives coins, and the
// skin-obtained popup after a purchase. Everything shown is redrawn from the stored lists.
#pragma once

#include <string>

#include "engine/core/fields.h"
#include "engine/core/registry.h"

class node_piFuShangDian : public engine::Component {
 public:
  ENGINE_COMPONENT(node_piFuShangDian)

  engine::NodeRef node_zhuYe;
  engine::NodeRef text_zongJinBi;
  engine::NodeRef Content;
  engine::NodeRef node_huoDePiFu;
  engine::NodeRef btn_suiJiJieSuo;
  int suiJiJieSuoJiaGe = 200;
  int kanShiPinHuoDeJinBi = 200;
  engine::NodeRef img_yuLan;  // the big picture of the worn skin above the grid

  static constexpr const char* kLockedCell = "Img/node_piFuShangDian/0";
  static constexpr const char* kOwnedCell = "Img/node_piFuShangDian/1";
  static constexpr const char* kWornCell = "Img/node_piFuShangDian/2";
  static constexpr const char* kAllOwnedButton = "Img/node_piFuShangDian/yiQuanBuJieSuo";
  static constexpr const char* kNotUnlocked = "Not unlocked";
  static constexpr const char* kNotEnoughCoins = "Insufficient gold coins";
  static constexpr const char* kAllUnlocked = "All unlocked";
  static constexpr const char* kCoinsGiven = "Get gold coins ";

  // The first skin of the order table that the stored list does not hold; "" when it holds all.
  static std::string firstLocked(const std::string& owned);

  void describe(engine::FieldVisitor& f) override;
  void onEnable() override;

  void setContent();
  void suiJiJieSuo();
  void kanShiPin();
  void fanHui();

 private:
  void select(const std::string& id);
  void giveVideoCoins();
};
