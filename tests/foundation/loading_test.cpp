// Boot: first-run defaults once per installation, the bar's every percentage one per frame,
// vibration and analytics at start-up, and the switch to the game scene.
#include <functional>

#include "app/front_end.h"
#include "engine/core/node.h"
#include "engine/render/label.h"
#include "engine/render/slider.h"
#include "foundation/loading.h"
#include "foundation/player_data.h"
#include "tests/foundation/foundation_fixture.h"

namespace {

using nlohmann::json;

// Runs the boot scene frame by frame until the game scene replaces it, and checks what the bar
// showed, what was stored and which events were recorded on the way. The usual path is boot(),
// which starts the scene and finds its controller, then runBoot(), which steps the frames and
// collects the bar's texts. Player data lives in the store and outlasts an Engine, so a second
// Engine within one test stands for a second start. Tests that do this clear the events or the log
// in between, so that they see the later start alone.
class LoadingTest : public FoundationTest {
 protected:
  // Returns null when the scene has no canvas or controller. It uses EXPECT because gtest's ASSERT
  // macros cannot be used in a function that returns a value.
  loading* boot(engine::Engine& e) {
    EXPECT_TRUE(app::startScene(e, "scenes/boot"));
    engine::Node* canvas = e.find("Canvas");
    return canvas ? canvas->getComponent<loading>() : nullptr;
  }
  // The boot scene has its own Canvas but not this child, so finding it marks the switch.
  static bool gameActive(engine::Engine& e) { return e.find("Canvas/node_game") != nullptr; }
  // Frames until the game scene is active; the bar's text after each frame while on the boot scene.
  std::vector<std::string> runBoot(engine::Engine& e, loading* controller, bool instantLoad) {
    std::vector<std::string> shown;
    engine::Label* percent = e.find("Canvas/text_jinDu")->getComponent<engine::Label>();
    e.frame(1.0 / 60);
    if (instantLoad) controller->op->advance();  // the load is held at 0.9 before the bar moves
    // The scene is checked after every frame and before the label is read, since the label belongs
    // to the boot scene and must not be touched after the switch. The limit of 400 frames ends a
    // stuck boot; callers then check gameActive themselves.
    for (int i = 0; i < 400 && !gameActive(e); ++i) {
      shown.push_back(percent->text);
      e.frame(1.0 / 60);
    }
    return shown;
  }
};

TEST_F(LoadingTest, BarShowsEveryPercentageOncePerFrame) {
  // The load is tried both finished at once and at its own pace, because the bar must climb one by
  // one however early the load is ready.
  for (bool instant : {true, false}) {
    engine::Engine e;
    loading* controller = boot(e);
    ASSERT_NE(controller, nullptr);
    auto shown = runBoot(e, controller, instant);
    ASSERT_TRUE(gameActive(e)) << instant;
    // Repeated neighbours are folded into one, so a bar that waits on a value passes, while a jump
    // from 89 to 91 fails for want of "90%".
    std::vector<std::string> distinct;
    for (auto& text : shown)
      if (distinct.empty() || distinct.back() != text) distinct.push_back(text);
    std::vector<std::string> expected;
    // Whether 0% is seen depends on whether the first frame already moved the bar, so both are
    // accepted.
    if (shown.front() == "0%") expected.push_back("0%");
    for (int p = 1; p <= 100; ++p) expected.push_back(std::to_string(p) + "%");
    EXPECT_EQ(distinct, expected) << "instant " << instant;
    // One hundred steps leave room for six other frames.
    EXPECT_LE(shown.size(), 106u) << "one step per frame, a few frames of start and switch";
  }
}

TEST_F(LoadingTest, PercentageMovesBarLabelAndMarker) {
  loading* controller = boot(engine);
  ASSERT_NE(controller, nullptr);
  engine::Node* marker = engine.find("Canvas/bar/img_mao");
  const float y = marker->localPosition().y;
  // The marker runs over 720 units centred on 0: x = -360 + 7.2 * p, so 57 gives -360 + 410.4 =
  // 50.4. Its height must not change.
  struct Case {
    int p;
    float x;
    const char* text;
  } cases[] = {{0, -360, "0%"}, {57, 50.4f, "57%"}, {100, 360, "100%"}};
  for (const Case& c : cases) {
    controller->SetLoadingPercentage(c.p);
    EXPECT_NEAR(engine.find("Canvas/bar")->getComponent<engine::Slider>()->value(), c.p * 0.01f, 1e-6);
    EXPECT_EQ(engine.find("Canvas/text_jinDu")->getComponent<engine::Label>()->text, c.text);
    EXPECT_NEAR(marker->localPosition().x, c.x, 1e-3);
    EXPECT_FLOAT_EQ(marker->localPosition().y, y);
  }
}

TEST_F(LoadingTest, FirstStartWritesDefaultsAndSecondStartWritesNothing) {
  // With nothing stored the getters answer 0 and an empty text, which is the state of a new
  // installation.
  EXPECT_EQ(PlayerData::getNewGame(), 0);
  EXPECT_EQ(PlayerData::getDangQianXuanZePiFu(), "");
  loading* controller = boot(engine);
  frames(1);
  EXPECT_EQ(engine.find("Canvas/text_ver")->getComponent<engine::Label>()->text, "VER:1.0.2");
  runBoot(engine, controller, false);
  ASSERT_TRUE(gameActive(engine));
  EXPECT_FLOAT_EQ(PlayerData::getYinLiang(), 1.0f);
  EXPECT_EQ(PlayerData::getYinYue(), 1);
  EXPECT_EQ(PlayerData::getShengYin(), 1);
  EXPECT_EQ(PlayerData::getZhenDong(), 1);
  EXPECT_EQ(PlayerData::getYiJieSuoGuanQia(), "1015");
  EXPECT_EQ(PlayerData::getYiJieSuoPiFu(), "ndog_1");
  EXPECT_EQ(PlayerData::getDangQianXuanZePiFu(), "ndog_1");
  std::string stars = PlayerData::getGuanQiaDeFen();
  // 166 one-digit entries and the 165 commas between them make 331 characters.
  EXPECT_EQ(stars.size(), 331u);
  auto entries = PlayerData::splitList(stars);
  EXPECT_EQ(entries.size(), 166u);
  EXPECT_EQ(std::count(entries.begin(), entries.end(), "0"), 166);
  EXPECT_EQ(PlayerData::getNewGame(), 1);
  // Keys the boot leaves alone; the game area, shown as the game scene starts, makes the current
  // level number 1.
  EXPECT_EQ(PlayerData::getNowGuanQiaID(), 1);
  EXPECT_EQ(PlayerData::getJinBi(), 0);
  EXPECT_EQ(PlayerData::getCode(), "");
  EXPECT_EQ(PlayerData::getToken(), "");

  // The player changes things; a second start must keep them.
  PlayerData::setYinLiang(0.25f);
  PlayerData::setZhenDong(0);
  PlayerData::setYiJieSuoGuanQia("1015,1012");
  // A list of one entry, which a boot that filled in defaults again would replace with the 166
  // zeros.
  PlayerData::setGuanQiaDeFen("3");
  PlayerData::setYiJieSuoPiFu("ndog_1,ndog_2");  // a worn skin is an owned one (home repairs any other)
  PlayerData::setDangQianXuanZePiFu("ndog_2");
  // Drops the first start's events, among them its vibration, so the last check of this test sees
  // the second start only.
  engine::events::take();
  {
    engine::Engine second;
    runBoot(second, boot(second), false);
    EXPECT_TRUE(gameActive(second));
  }
  EXPECT_FLOAT_EQ(PlayerData::getYinLiang(), 0.25f);
  EXPECT_EQ(PlayerData::getZhenDong(), 0);
  EXPECT_EQ(PlayerData::getYiJieSuoGuanQia(), "1015,1012");
  EXPECT_EQ(PlayerData::getGuanQiaDeFen(), "3");
  EXPECT_EQ(PlayerData::getYiJieSuoPiFu(), "ndog_1,ndog_2");
  EXPECT_EQ(PlayerData::getDangQianXuanZePiFu(), "ndog_2");
  EXPECT_TRUE(takeEvents("vibrate").empty()) << "vibration is switched off now";
}

TEST_F(LoadingTest, AMarkerStoredInAnyOtherFormIsASecondStart) {
  auto& store = engine::Store::instance();
  // The marker is present in each case but is not the integer 1. An integer 0 reads the same
  // through getNewGame as no marker at all, so a first run has to be told by the key's absence and
  // not by its value.
  const std::function<void()> odd[] = {
      [&] { store.setString("pp_newGame", "1"); }, [&] { store.setString("pp_newGame", ""); },
      [&] { store.setFloat("pp_newGame", 1.0f); }, [&] { store.setInt("pp_newGame", 0); },
      [&] { store.setInt("pp_newGame", 7); },
  };
  for (size_t i = 0; i < std::size(odd); ++i) {
    // The previous case's boot left the marker at 1, so the store is emptied before the player's
    // values and then the odd marker are written.
    store.deleteAll();
    PlayerData::setYiJieSuoGuanQia("1015,1012,1003");
    PlayerData::setGuanQiaDeFen("3,2,1");
    PlayerData::setYiJieSuoPiFu("ndog_1,ndog_3");
    PlayerData::setDangQianXuanZePiFu("ndog_3");
    PlayerData::setYinYue(0);
    odd[i]();
    engine::log::takeRecent();
    {
      engine::Engine e;
      runBoot(e, boot(e), false);
      EXPECT_TRUE(gameActive(e)) << i;
    }
    EXPECT_EQ(PlayerData::getYiJieSuoGuanQia(), "1015,1012,1003") << i;
    EXPECT_EQ(PlayerData::getGuanQiaDeFen(), "3,2,1") << i;
    EXPECT_EQ(PlayerData::getYiJieSuoPiFu(), "ndog_1,ndog_3") << i;
    EXPECT_EQ(PlayerData::getDangQianXuanZePiFu(), "ndog_3") << i;
    // Music that the player switched off stays off; a run of the defaults would have put it back
    // to 1.
    EXPECT_EQ(PlayerData::getYinYue(), 0) << i;
    EXPECT_TRUE(logHas("loading.firstRun: the first-run marker")) << i;
    EXPECT_EQ(PlayerData::getNewGame(), 1) << i << ": set right, so the next start is quiet";
  }
  // This start uses the store as the last case left it, with the marker already repaired, and so
  // must log nothing about it.
  engine::log::takeRecent();
  {
    engine::Engine e;
    runBoot(e, boot(e), false);
  }
  EXPECT_FALSE(logHas("loading.firstRun"));
}

TEST_F(LoadingTest, StartUpReportsOnDeviceAndStaysQuietOnTheDevelopmentHost) {
  for (bool editor : {false, true}) {
    engine::platform::setEditor(editor);
    engine::events::take();
    engine::Engine e;
    runBoot(e, boot(e), true);
    std::vector<std::string> calls;
    for (auto& ev : engine::events::take()) {
      // Each event becomes one text so that order and content compare together: a vibrate event
      // with ms 80 turns into "vibrate:80".
      std::string what = ev["kind"].get<std::string>();
      if (ev.contains("call")) what += ":" + ev["call"].get<std::string>();
      if (ev.contains("name")) what += ":" + ev["name"].get<std::string>();
      if (ev.contains("ms")) what += ":" + ev["ms"].dump();
      calls.push_back(what);
    }
    // The boot's own calls come first; what the home screen then does is its own business.
    std::vector<std::string> boot;
    for (auto& c : calls) {
      // The event is added before the test for the last one, so loading_end itself is part of the
      // list.
      boot.push_back(c);
      if (c == "analytics:designEvent:loading_end") break;
    }
    if (editor) {
      // In the editor the whole record must be empty, the home screen's part included. The message
      // reads front() only when the check fails, and then the list has an element.
      EXPECT_TRUE(calls.empty()) << calls.front();
    } else {
      EXPECT_EQ(boot, (std::vector<std::string>{"vibrate:80", "analytics:initialize", "analytics:start",
                                                "analytics:designEvent:loading_start",
                                                "analytics:designEvent:loading_end"}));
    }
  }
}

TEST_F(LoadingTest, MissingGameSceneIsLoggedAndTheBootSceneStays) {
  ASSERT_TRUE(app::startScene(engine, "scenes/boot"));
  // The name is changed before the first frame runs, so the boot already asks for the missing
  // scene when it starts loading.
  engine.find("Canvas")->getComponent<loading>()->sceneName = "no_such_scene";
  frames(10);
  EXPECT_TRUE(logHas("loading.StartLoading: the scene \"no_such_scene\" cannot be loaded"));
  EXPECT_NE(engine.find("Canvas/text_ver"), nullptr);
}

}  // namespace
