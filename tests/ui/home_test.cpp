// The UI root and the home screen on the game scene: the ad node kept working but invisible, the
// debug button, and what the home screen does each time it is shown.
#include "engine/core/platform.h"
#include "tests/ui/ui_fixture.h"
#include "ui/node_guanQiaUI.h"
#include "ui/node_ui.h"

namespace {

// Each test here changes stored data or a global switch and then hides and shows a node, because
// the checks look at the state the node takes when it is shown.
class HomeTest : public UiSceneTest {
 protected:
  // Switched off first, so that switching on is a real change from inactive to active.
  void reshowRoot() {
    node("Canvas/node_ui")->setActive(false);
    node("Canvas/node_ui")->setActive(true);
  }
};

// The cases pin two rules: the button needs ads and debug, the ad node needs ads and no editor.
// With all three on, the button shows while the ad node is off. The scale is 0 in every case.
TEST_F(HomeTest, AdNodeIsActiveButScaledAwayAndTheDebugButtonFollowsTheSwitches) {
  struct Case {
    bool ads, debug, editor;
    bool button, bridge;
  } cases[] = {{true, false, false, false, true},
               {true, true, false, true, true},
               {false, true, false, false, false},
               {true, true, true, true, false}};
  for (const Case& c : cases) {
    Common::get().KestradAD = c.ads;
    Common::get().debug = c.debug;
    engine::platform::setEditor(c.editor);
    // The three switches must be set before this, as the show is what applies them.
    reshowRoot();
    EXPECT_EQ(node("Canvas/node_ui/btn_Kestrad")->activeSelf(), c.button) << c.ads << c.debug << c.editor;
    EXPECT_EQ(node("Canvas/node_Kestrad")->activeSelf(), c.bridge) << c.ads << c.debug << c.editor;
    EXPECT_FLOAT_EQ(node("Canvas/node_Kestrad")->localScale().x, 0.f);
  }
}

TEST_F(HomeTest, AdTestPanelButtonTogglesTheScale) {
  auto* root = component<node_ui>("Canvas/node_ui");
  // The first press takes the scale from 0 to 0.8 and the second back to 0, each checked 0.2 s
  // later.
  root->showNode_Kestrad();
  seconds(0.2);
  EXPECT_FLOAT_EQ(node("Canvas/node_Kestrad")->localScale().x, 0.8f);
  root->showNode_Kestrad();
  seconds(0.2);
  EXPECT_FLOAT_EQ(node("Canvas/node_Kestrad")->localScale().x, 0.f);
}

TEST_F(HomeTest, ReturningHomeRefreshesCoinsRequestsTheBannerAndReports) {
  node("Canvas/node_ui/node_zhuYe")->setActive(false);
  PlayerData::setJinBi(123);
  // Drops the events recorded so far, so that the checks below see only the return home.
  engine::events::take();
  component<node_guanQiaUI>("Canvas/node_ui/node_guanQiaUI")->zhuYe();  // the HUD is already hidden
  takeRecord();
  EXPECT_EQ(text("Canvas/node_ui/node_zhuYe/node_jinBi/text_zongJinBi"), "123");
  EXPECT_EQ(adCalls(), std::vector<std::string>{"ShowBanner"});
  EXPECT_TRUE(inOrder(designEvents(), {"zhuYe"}));
  EXPECT_FALSE(node("Canvas/node_ui/node_guanQiaUI/LineError")->activeSelf());
  EXPECT_FALSE(active("Canvas/node_game"));

  // The same hide and show in the editor must leave both the ad calls and the design events empty.
  engine::platform::setEditor(true);
  node("Canvas/node_ui/node_zhuYe")->setActive(false);
  node("Canvas/node_ui/node_zhuYe")->setActive(true);
  takeRecord();
  EXPECT_TRUE(adCalls().empty());
  EXPECT_TRUE(designEvents().empty());
}

TEST_F(HomeTest, StartButtonBreathesAndNoMusicPlaysWithTheSwitchOff) {
  engine::Node* start = node("Canvas/node_ui/node_zhuYe/btn_kaiShiYouXi");
  // The frame of the peak is not known, so 60 frames are sampled and the largest scale kept; 1.08
  // to 1.12 passes.
  float largest = 0;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    largest = std::max(largest, start->localScale().x);
  }
  EXPECT_NEAR(largest, 1.1f, 0.02f);
  auto* audio = component<AudioController>("node_yinXiao");
  // The fixture's store has the music switch off (never written), so nothing plays.
  EXPECT_FALSE(audio->bgmAudio);
}

}  // namespace
