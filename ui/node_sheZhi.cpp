// The settings panel.
#include "ui/node_sheZhi.h"

#include <cstdio>

#include "audio/audio_controller.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/platform.h"
#include "engine/render/image.h"
#include "foundation/game_analytics.h"
#include "foundation/global.h"
#include "foundation/player_data.h"
#include "level/node_game.h"
#include "ui/button_feedback.h"
#include "ui/node_zhuYe.h"
#include "ui/pop_in.h"

namespace {

// Each switch tap here stores the new value first and then redraws its button from what was
// stored; the music switch also starts or stops the track at once. The day/night mode has no
// stored value in this code. onEnable works it out from the background's colour and sets the
// button's picture to match, and kaiGuan_riYe later reads that picture to decide which way to
// switch, so the picture has to be right before the first tap.
engine::Image* imageOf(const engine::NodeRef& node) { return node ? node->getComponent<engine::Image>() : nullptr; }

// The last part of the resource path of the picture the image shows now ("" when none shows).
std::string shownPictureName(const engine::Image& image) {
  // The override comes first; the base picture counts only while no override is set.
  const engine::PictureRef& shown = image.overridePicture ? image.overridePicture : image.picture;
  if (!shown) return "";
  const size_t slash = shown.path.rfind('/');
  // A path of "Img/node_ui/20220406/node_zhuYe/btn_baiTian" gives "btn_baiTian", which can be
  // compared with kDayPicture. A path without a slash is returned whole.
  return slash == std::string::npos ? shown.path : shown.path.substr(slash + 1);
}

}  // namespace

std::string node_sheZhi::rgbHex(engine::Color colour) {
  char text[8];
  // Eight bytes hold the six digits and the terminator. Channels of 246 each give "F6F6F6", the
  // same upper-case form as kDayBackground, so a plain string comparison works.
  std::snprintf(text, sizeof text, "%02X%02X%02X", colour.r8(), colour.g8(), colour.b8());
  return text;
}

void node_sheZhi::describe(engine::FieldVisitor& f) {
  f.field("node_bg", node_bg);
  f.field("text_wenTi", text_wenTi);
  f.field("node_level", node_level);
  f.field("btn_kaiGuan_music", btn_kaiGuan_music);
  f.field("btn_kaiGuan_sound", btn_kaiGuan_sound);
  f.field("btn_kaiGuan_vibrate", btn_kaiGuan_vibrate);
  f.field("btn_riYe", btn_riYe);
  f.field("node_kuang", node_kuang);
  f.handler("kaiGuan_music", [this](const engine::HandlerArgs&) { kaiGuan_music(); });
  f.handler("kaiGuan_sound", [this](const engine::HandlerArgs&) { kaiGuan_sound(); });
  f.handler("kaiGuan_vibrate", [this](const engine::HandlerArgs&) { kaiGuan_vibrate(); });
  f.handler("kaiGuan_riYe", [this](const engine::HandlerArgs&) { kaiGuan_riYe(); });
}

void node_sheZhi::showSwitch(const engine::NodeRef& button, int value) {
  // A value the game never writes asks for a picture that does not exist, so the button keeps its
  // template picture: the "off" one, which is what any value but 1 means.
  Global::loadResImg(button.get(), kPictureFolder + std::to_string(value));
}

void node_sheZhi::onEnable() {
  ui::popIn(node_kuang.get());
  showSwitch(btn_kaiGuan_music, PlayerData::getYinYue());
  showSwitch(btn_kaiGuan_vibrate, PlayerData::getZhenDong());
  showSwitch(btn_kaiGuan_sound, PlayerData::getShengYin());
  const engine::Image* background = imageOf(node_bg);
  if (!background) engine::log::warning("node_sheZhi.onEnable: node_bg has no Image; showing night");
  // Only an exact match counts as day. Any other colour, or no Image at all, gives night.
  const bool day = background && rgbHex(background->color()) == kDayBackground;
  Global::loadResImg(btn_riYe.get(), std::string(kPictureFolder) + (day ? kDayPicture : kNightPicture));
  if (!engine::platform::isEditor()) GameAnalytics::event("sheZhiYe");
}

void node_sheZhi::kaiGuan_music() {
  const int old = PlayerData::getYinYue();
  // The old value is kept in a local because the stored one has already changed when the branch
  // below asks which way the switch went. The setting is stored and the button redrawn even when
  // no audio controller is found.
  PlayerData::setYinYue(toggled(old));
  if (AudioController* audio = AudioController::find(engine(), "node_sheZhi.kaiGuan_music")) {
    if (old == 1)
      audio->BGMStop();
    else
      audio->PlayBgm(node_zhuYe::kMusic, AudioController::kStoredVolume);
  }
  showSwitch(btn_kaiGuan_music, PlayerData::getYinYue());
  ui::buttonFeedback(engine());
}

void node_sheZhi::kaiGuan_sound() {
  PlayerData::setShengYin(toggled(PlayerData::getShengYin()));
  showSwitch(btn_kaiGuan_sound, PlayerData::getShengYin());
  ui::buttonFeedback(engine());
}

void node_sheZhi::kaiGuan_vibrate() {
  PlayerData::setZhenDong(toggled(PlayerData::getZhenDong()));
  showSwitch(btn_kaiGuan_vibrate, PlayerData::getZhenDong());
  ui::buttonFeedback(engine());
}

void node_sheZhi::kaiGuan_riYe() {
  const engine::Image* shown = imageOf(btn_riYe);
  if (!shown) engine::log::warning("node_sheZhi.kaiGuan_riYe: btn_riYe has no Image; switching to day");
  // The button shows the mode in force, so the day picture means the tap goes to night. Without an
  // Image the result is false and the tap goes to day.
  const bool toNight = shown && shownPictureName(*shown) == kDayPicture;
  node_game::tweenPalette(engine(), node_bg, text_wenTi, toNight ? node_game::nightPalette() : node_game::dayPalette(),
                          "node_sheZhi.kaiGuan_riYe");
  // Uses the same toNight as the palette, so the button and the colours stay in step and the next
  // tap reads the right mode.
  Global::loadResImg(btn_riYe.get(), std::string(kPictureFolder) + (toNight ? kNightPicture : kDayPicture));
  ui::buttonFeedback(engine());
}
