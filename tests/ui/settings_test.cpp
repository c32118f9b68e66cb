// The settings panel on the game scene: the three stored switches (stored first, so the button's
// own feedback already obeys them), the music stopping and restarting at the stored volume, and
// the day/night colours read back from the background's colour.
#include "engine/render/image.h"
#include "engine/ui/button.h"
#include "level/node_game.h"
#include "tests/ui/ui_fixture.h"
#include "ui/node_guanQiaUI.h"
#include "ui/node_sheZhi.h"
#include "ui/node_ui.h"
#include "ui/node_zhuYe.h"

namespace {

// The tests flip each setting through the panel's handlers and compare three things: the value in
// PlayerData, the picture set on the button, and the effect on sound, vibration, music or scene
// colours. The panel picks its pictures when it is shown, so a test that changes a value from
// outside must show it again. Day and night differ from the three switches: their state is taken
// from the scene, so those tests set the background colour first and let the colour change run its
// time.
constexpr const char* kPanel = "Canvas/node_ui/node_sheZhi";
constexpr const char* kMusic = "Canvas/node_ui/node_sheZhi/node_kuang/node_yinYue/btn_kaiGuan_music";
constexpr const char* kSound = "Canvas/node_ui/node_sheZhi/node_kuang/node_shengYin/btn_kaiGuan_sound";
constexpr const char* kVibrate = "Canvas/node_ui/node_sheZhi/node_kuang/node_zhenDong/btn_kaiGuan_vibrate";
constexpr const char* kDayNight = "Canvas/node_ui/node_sheZhi/node_kuang/node_riYe/btn_riYe";

class SettingsTest : public UiSceneTest {
 protected:
  node_sheZhi* panel() { return component<node_sheZhi>(kPanel); }
  void open() { component<node_ui>("Canvas/node_ui")->showNode_sheZhi(); }
  // Hiding the panel first makes the second call a real activation, on which the panel reads its
  // state again. It works whether the panel was open or closed before.
  void reopen() {
    node(kPanel)->setActive(false);
    node(kPanel)->setActive(true);
  }
  // Gives the path requested for the button, which can differ from the picture actually drawn; the
  // test with a stored 2 checks both.
  std::string shown(const char* button) { return component<engine::Image>(button)->overridePicture.path; }
  engine::Color background() { return component<engine::Image>("Canvas/img_beiJing")->color(); }
  engine::Label* caption() { return component<engine::Label>("Canvas/node_game/text_wenTi"); }
  // Taking the events removes them, so each call counts only the vibrations since the previous
  // take.
  int vibrations() { return static_cast<int>(takeEvents("vibrate").size()); }
  static std::string folder(const std::string& name) { return std::string(node_sheZhi::kPictureFolder) + name; }
};

TEST_F(SettingsTest, OpensOverWhateverIsShownAndClosesAgain) {
  open();
  EXPECT_TRUE(active(kPanel));
  EXPECT_TRUE(active("Canvas/node_ui/node_zhuYe")) << "home stays under the panel";
  takeRecord();
  EXPECT_TRUE(inOrder(designEvents(), {"sheZhiYe"}));
  component<node_ui>("Canvas/node_ui")->hideNode_sheZhi();
  EXPECT_FALSE(active(kPanel));

  // From the HUD: the level goes on under the panel.
  node("Canvas/node_ui/node_zhuYe")->setActive(false);
  // The game and HUD nodes are switched on by hand, without entering a level. The click then goes
  // through the button's own binding instead of calling showNode_sheZhi().
  node("Canvas/node_game")->setActive(true);
  node("Canvas/node_ui/node_guanQiaUI")->setActive(true);
  ASSERT_TRUE(node("Canvas/node_ui/node_guanQiaUI/btn_sheZhi"));
  component<engine::Button>("Canvas/node_ui/node_guanQiaUI/btn_sheZhi")->click();
  EXPECT_TRUE(active(kPanel));
  EXPECT_TRUE(active("Canvas/node_ui/node_guanQiaUI"));
}

TEST_F(SettingsTest, StoredSwitchesToggleAndShowTheValueReadBack) {
  // A row holds a button, its handler, the matching setter and getter, and the value before and
  // after. The vibration row starting at 2 shows that a value other than 0 and 1 turns on, not
  // off: 2 becomes 1.
  struct Case {
    const char* button;
    void (node_sheZhi::*toggle)();
    void (*store)(int32_t);
    int32_t (*read)();
    int before, after;
  } cases[] = {
      {kSound, &node_sheZhi::kaiGuan_sound, PlayerData::setShengYin, PlayerData::getShengYin, 1, 0},
      {kSound, &node_sheZhi::kaiGuan_sound, PlayerData::setShengYin, PlayerData::getShengYin, 0, 1},
      {kVibrate, &node_sheZhi::kaiGuan_vibrate, PlayerData::setZhenDong, PlayerData::getZhenDong, 1, 0},
      {kVibrate, &node_sheZhi::kaiGuan_vibrate, PlayerData::setZhenDong, PlayerData::getZhenDong, 2, 1},
      {kMusic, &node_sheZhi::kaiGuan_music, PlayerData::setYinYue, PlayerData::getYinYue, 0, 1},
      {kMusic, &node_sheZhi::kaiGuan_music, PlayerData::setYinYue, PlayerData::getYinYue, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.before));
    // The value is stored before the panel is shown again, so the first check proves that the
    // picture comes from storage, and the later ones that the toggle updates storage and picture
    // together.
    c.store(c.before);
    reopen();
    EXPECT_EQ(shown(c.button), folder(std::to_string(c.before)));
    auto toggle = c.toggle;
    (panel()->*toggle)();
    EXPECT_EQ(c.read(), c.after);
    EXPECT_EQ(shown(c.button), folder(std::to_string(c.after)));
  }
}

TEST_F(SettingsTest, AStoredValueThatIsNeitherOnNorOffShowsTheOffPicture) {
  PlayerData::setYinYue(2);
  open();
  auto* image = component<engine::Image>(kMusic);
  // The requested path still carries the stored 2, while the picture drawn is the one for 0.
  EXPECT_EQ(image->overridePicture.path, folder("2"));
  ASSERT_TRUE(image->shownPicture());
  EXPECT_EQ(image->shownPicture(), (engine::PictureRef{folder("0"), nullptr}.get()));
}

TEST_F(SettingsTest, FeedbackAlreadyObeysTheNewValue) {
  open();
  seconds(1);  // the opening click is over
  // Drops the events of opening the panel, which would otherwise be added to the vibration count
  // below.
  engine::events::take();
  panel()->kaiGuan_sound();  // on → off: silent
  EXPECT_EQ(playing("btn1"), 0);
  panel()->kaiGuan_sound();  // off → on: clicks
  EXPECT_EQ(playing("btn1"), 1);
  // Both sound toggles vibrated, including the silent one: the sound switch governs the click
  // only.
  EXPECT_EQ(vibrations(), 2);
  panel()->kaiGuan_vibrate();  // on → off: no buzz
  EXPECT_EQ(vibrations(), 0);
  panel()->kaiGuan_vibrate();  // off → on: buzzes
  EXPECT_EQ(vibrations(), 1);
}

TEST_F(SettingsTest, MusicStopsAndRestartsFromTheStartAtTheStoredVolume) {
  PlayerData::setYinYue(1);
  PlayerData::setYinLiang(0.8f);
  auto* audio = component<AudioController>("node_yinXiao");
  audio->PlayBgm(node_zhuYe::kMusic, node_zhuYe::kMusicVolume);
  // Lets playback move on to about one second. Music that resumed instead of restarting would then
  // fail the check for a position under 0.1 s.
  seconds(1);
  open();
  panel()->kaiGuan_music();
  EXPECT_FALSE(audio->bgmAudio->isPlaying());
  seconds(0.5);
  panel()->kaiGuan_music();
  ASSERT_TRUE(audio->bgmAudio->isPlaying());
  EXPECT_FLOAT_EQ(audio->bgmAudio->volume(), 0.8f);
  EXPECT_LT(audio->bgmAudio->time(), 0.1);
}

TEST_F(SettingsTest, DayNightRecoloursAndIsReadBackFromTheBackground) {
  // The panel recognises day by the background colour, so the day palette is put in place before
  // it opens.
  component<engine::Image>("Canvas/img_beiJing")->setColor(node_game::dayPalette().background);
  open();
  EXPECT_EQ(shown(kDayNight), folder(node_sheZhi::kDayPicture));

  // The button's picture changes at once, while the scene's colours take time to follow. Reopening
  // after 0.2 s therefore meets a colour in between.
  panel()->kaiGuan_riYe();
  EXPECT_EQ(shown(kDayNight), folder(node_sheZhi::kNightPicture));
  seconds(0.2);
  reopen();  // mid-tween: neither palette, so night
  EXPECT_EQ(shown(kDayNight), folder(node_sheZhi::kNightPicture));
  // 0.6 s after the toggle the colours have arrived; the way back to day is checked after 0.5 s.
  seconds(0.4);
  EXPECT_EQ(node_sheZhi::rgbHex(background()), "474747");
  EXPECT_EQ(node_sheZhi::rgbHex(caption()->color()), "FFFFFF");
  EXPECT_EQ(node_sheZhi::rgbHex(caption()->outlineColor), "000000");

  panel()->kaiGuan_riYe();
  seconds(0.5);
  EXPECT_EQ(node_sheZhi::rgbHex(background()), "F6F6F6");
  EXPECT_EQ(node_sheZhi::rgbHex(caption()->color()), "546866");
  EXPECT_EQ(node_sheZhi::rgbHex(caption()->outlineColor), "FFFFFF");
  reopen();
  EXPECT_EQ(shown(kDayNight), folder(node_sheZhi::kDayPicture));
}

TEST(SettingsRules, ColourHexRoundsEachChannelAndIgnoresAlpha) {
  // 0.965 × 255 = 246.08, which rounds to 246, or F6. Below, 0.5 × 255 = 127.5 rounds up to 128,
  // or 80; cutting off the fraction would give 7F.
  EXPECT_EQ(node_sheZhi::rgbHex({0.965f, 0.965f, 0.965f, 0.2f}), "F6F6F6");
  EXPECT_EQ(node_sheZhi::rgbHex({0, 1, 0.5f, 1}), "00FF80");
  EXPECT_EQ(node_sheZhi::toggled(1), 0);
  EXPECT_EQ(node_sheZhi::toggled(0), 1);
  // Of the values tried only 1 counts as on and turns off; a stray negative turns on just as 0
  // does.
  EXPECT_EQ(node_sheZhi::toggled(-3), 1);
}

}  // namespace
