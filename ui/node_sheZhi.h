// The settings panel, opened over whatever screen is shown: the music, sound and vibration
// switches (stored, in force at once) and the day/night colours, whose mode lives only in the
// background's colour and is read back from it each time the panel opens.
#pragma once

#include <string>

#include "engine/core/fields.h"
#include "engine/core/registry.h"

class node_sheZhi : public engine::Component {
 public:
  ENGINE_COMPONENT(node_sheZhi)

  engine::NodeRef node_bg;
  engine::NodeRef text_wenTi;
  engine::NodeRef node_level;
  engine::NodeRef btn_kaiGuan_music;
  engine::NodeRef btn_kaiGuan_sound;
  engine::NodeRef btn_kaiGuan_vibrate;
  engine::NodeRef btn_riYe;
  engine::NodeRef node_kuang;  // the card that pops in

  static constexpr const char* kPictureFolder = "Img/node_ui/20220406/node_zhuYe/";
  static constexpr const char* kDayPicture = "btn_baiTian";
  static constexpr const char* kNightPicture = "btn_heiYe";
  static constexpr const char* kDayBackground = "F6F6F6";

  // The colour as six upper-case hexadecimal digits, each channel rounded to a byte, alpha ignored.
  static std::string rgbHex(engine::Color colour);
  // A stored switch's next value: 0 after 1, 1 after anything else.
  static int toggled(int stored) { return stored == 1 ? 0 : 1; }

  void describe(engine::FieldVisitor& f) override;
  void onEnable() override;

  void kaiGuan_music();
  void kaiGuan_sound();
  void kaiGuan_vibrate();
  void kaiGuan_riYe();

 private:
  void showSwitch(const engine::NodeRef& button, int value);
};
