// The level select on the game scene: one item per order-table entry, locked and unlocked looks,
// stars as stored (junk as none), entering unlocked levels at once and locked ones after a video,
// and the finger scrolling the grid (a tap is not a drag, inertia, both ends clamped).
#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/ui/button.h"
#include "tests/ui/ui_fixture.h"
#include "ui/node_guanQiaUI.h"
#include "ui/node_guanQiaXuanZe.h"
#include "ui/node_zhuYe.h"
#include "ui/widgets/ScrollView.h"

namespace {

constexpr const char* kScreen = "Canvas/node_ui/node_guanQiaXuanZe";
constexpr const char* kGrid = "Canvas/node_ui/node_guanQiaXuanZe/node_scroll/Content";

class LevelSelectTest : public UiSceneTest {
 protected:
  void open() {
    component<node_zhuYe>("Canvas/node_ui/node_zhuYe")->show_node_guanQiaXuanZe();
    seconds(0.3);  // the items have popped in
  }
  std::string item(const std::string& id) { return std::string(kGrid) + "/item_guanQia_" + id; }
  bool starLit(const std::string& id, int star) {
    return active(item(id) + "/node_xing/xing_" + std::to_string(star) + "/img");
  }
  ScrollView* scroll() { return component<ScrollView>(std::string(kScreen) + "/node_scroll"); }
  // The finger in canvas units (the headless screen is the canvas, y flipped).
  void press(float x, float y) { engine.input().pointerDown({540 + x, 960 - y}); }
  // Canvas (0, 0) is pointer (540, 960). Pointer y grows downwards, so y = 100 becomes 860;
  // press() and move() must map alike, or a still finger would seem to jump.
  void move(float x, float y) { engine.input().pointerMove({540 + x, 960 - y}); }
  void release() { engine.input().pointerUp(); }
  // The result is in the units press() and move() take, so it can be handed straight to them. It
  // goes stale once the list scrolls.
  engine::Vec2 centreOf(const std::string& path) {
    engine::Node* n = node(path);
    return engine::Camera::worldToCanvas(n->worldPosition().xy());
  }
};

TEST_F(LevelSelectTest, OneItemPerLevelInOrderWithLockedAndUnlockedLooks) {
  PlayerData::setYiJieSuoGuanQia("1015");
  PlayerData::setGuanQiaDeFen("0,0,0");
  open();
  ASSERT_EQ(node(kGrid)->childCount(), 3u);
  // The fixture's level order. The label counts places in it, not ids, so 1012 reads LV 2.
  const char* ids[] = {"1015", "1012", "99"};
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE(ids[p]);
    EXPECT_EQ(node(kGrid)->child(p)->name(), item(ids[p]).substr(std::string(kGrid).size() + 1));
    EXPECT_EQ(text(item(ids[p]) + "/text"), "LV " + std::to_string(p + 1));
    const bool unlocked = p == 0;
    EXPECT_EQ(component<engine::Label>(item(ids[p]) + "/text")->color().hex(), unlocked ? "#AE5918FF" : "#4B4B4BFF");
    EXPECT_EQ(node(item(ids[p]) + "/node_xing")->activeSelf(), unlocked);
    EXPECT_EQ(component<engine::Image>(item(ids[p]) + "/node_kk")->overridePicture.path,
              unlocked ? "" : node_guanQiaXuanZe::kLockedFrame);
  }
  EXPECT_FALSE(starLit("1015", 1));
  takeRecord();
  EXPECT_TRUE(inOrder(designEvents(), {"xuanGuanYe"}));

  // Opening again rebuilds from scratch.
  node(kScreen)->setActive(false);
  frames(1);
  EXPECT_EQ(node(kGrid)->childCount(), 0u) << "the grid goes with the screen";
  open();
  // Items left over from the first opening would make 6 here instead of 3.
  frames(1);
  EXPECT_EQ(node(kGrid)->childCount(), 3u);
}

TEST_F(LevelSelectTest, StarsAreShownAsStoredAndJunkAsNone) {
  // first and second are the stars expected on 1015 and 1012. "9,-1" is clamped to 3 and 0, "3"
  // has no second entry and so gives 0, and in " 2,2.5" neither the leading space nor the fraction
  // passes as a whole number.
  struct Case {
    const char* stored;
    int first, second;
  } cases[] = {{"3,2,1", 3, 2}, {"1,0,0", 1, 0}, {"x,2", 0, 2}, {"3", 3, 0}, {"", 0, 0}, {"9,-1", 3, 0}, {" 2,2.5", 0, 0}};
  PlayerData::setYiJieSuoGuanQia("1015,1012");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    PlayerData::setGuanQiaDeFen(c.stored);
    // Emptied for each case, so the check after the loop sees only what the last case, " 2,2.5",
    // logged.
    engine::log::takeRecent();
    node(kScreen)->setActive(false);
    open();
    for (int star = 1; star <= 3; ++star) {
      EXPECT_EQ(starLit("1015", star), star <= c.first) << star;
      EXPECT_EQ(starLit("1012", star), star <= c.second) << star;
    }
  }
  // The unreadable entries are reported, once per opening.
  bool reported = false;
  for (auto& line : engine::log::takeRecent()) reported |= line.find("not numbers") != std::string::npos;
  EXPECT_TRUE(reported);
}

TEST_F(LevelSelectTest, AnUnlockedLevelIsEnteredAtOnceWithoutTouchingTheCurrentLevel) {
  PlayerData::setYiJieSuoGuanQia("1015,1012");
  open();
  component<engine::Button>(item("1012"))->click();
  seconds(0.1);
  EXPECT_EQ(levelName(), "level_1012");
  EXPECT_FALSE(active(kScreen));
  EXPECT_TRUE(active("Canvas/node_ui/node_guanQiaUI"));
  // This is a place in the order counted from 1, not an id. 1012 stands second, so a select that
  // moved the current level would leave 2 here.
  EXPECT_EQ(PlayerData::getNowGuanQiaID(), 1);
}

TEST_F(LevelSelectTest, ALockedLevelIsEnteredWhenTheVideoCloses) {
  PlayerData::setYiJieSuoGuanQia("1015");
  open();
  // Takes away what opening the screen recorded, so the exact list of ad calls below holds the
  // click's alone.
  takeRecord();
  component<engine::Button>(item("99"))->click();
  takeRecord();
  EXPECT_EQ(adCalls(), std::vector<std::string>{"ShowRewardedAd"});
  EXPECT_TRUE(inOrder(designEvents(), {"videoAdShow_guanQiaXuanZe"}));
  seconds(0.1);
  EXPECT_TRUE(active(kScreen)) << "nothing happens until the video closes";
  // The test plays the video's end itself by calling this callback, so it has to be set before the
  // next line.
  ASSERT_TRUE(Common::get().callback_videoAdClosed);
  Common::get().callback_videoAdClosed(adInfo("b71e04a9c3d25f68", "REWARDED"));
  seconds(0.1);
  EXPECT_EQ(levelName(), "level_99");
  takeRecord();
  EXPECT_EQ(adClicks(1), 1);
  EXPECT_TRUE(inOrder(designEvents(), {"videoAdClosed_guanQiaXuanZe"}));
  EXPECT_TRUE(PlayerData::listContains(PlayerData::getYiJieSuoGuanQia(), "99")) << "entered, so unlocked for good";
}

TEST_F(LevelSelectTest, WithoutVideosALockedLevelIsEnteredAtOnce) {
  // Either condition alone skips the video: the editor even with rewarded on, and rewarded off
  // even outside the editor.
  struct Case {
    bool editor, rewarded;
  } cases[] = {{true, true}, {false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.editor);
    engine::platform::setEditor(c.editor);
    Common::get().rewarded = c.rewarded;
    // The first pass ends inside level_1012 with that level unlocked, so the second has to lock it
    // again and bring home back before opening.
    PlayerData::setYiJieSuoGuanQia("1015");
    node("Canvas/node_ui/node_zhuYe")->setActive(true);
    open();
    engine::log::takeRecent();
    takeRecord();
    component<engine::Button>(item("1012"))->click();
    takeRecord();
    const std::vector<std::string> calls = adCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ShowRewardedAd"), 0);
    seconds(0.1);
    EXPECT_EQ(levelName(), "level_1012");
    bool toasted = false;
    for (auto& line : engine::log::takeRecent()) toasted |= line.find(node_guanQiaXuanZe::kUnlockedToast) != std::string::npos;
    EXPECT_TRUE(toasted);
  }
}

TEST_F(LevelSelectTest, ATapIsNotADragAndADragIsNotATap) {
  // The fixture's three levels fill a single row of four; the full order of 166 gives a list long
  // enough to scroll.
  Common::get().guanQiaPaiXu = Common::defaultLevelOrder();
  PlayerData::setYiJieSuoGuanQia("1015,1012");
  open();
  ASSERT_EQ(node(kGrid)->childCount(), 166u);
  const engine::Vec2 at = centreOf(item("1012"));
  // A finger that wobbles a little is still a tap.
  press(at.x, at.y);
  frames(1);
  // About 12 units from the press, well under the drag threshold of 40.
  move(at.x + 6, at.y + 10);
  frames(1);
  EXPECT_FLOAT_EQ(scroll()->scroll(), 0.f);
  release();
  frames(1);
  seconds(0.1);
  EXPECT_EQ(levelName(), "level_1012");

  component<node_guanQiaUI>("Canvas/node_ui/node_guanQiaUI")->zhuYe();
  frames(1);
  open();
  press(at.x, at.y);
  frames(1);
  // An upward finger makes scroll() grow. The steps come one per frame, so the view follows the
  // finger across the threshold instead of seeing one jump.
  for (float dy : {20.f, 40.f, 60.f, 80.f}) {
    move(at.x, at.y + dy);
    frames(1);
  }
  EXPECT_TRUE(scroll()->dragging());
  // Taken up where the finger crossed the threshold (40), so the list moved by the rest of it.
  EXPECT_FLOAT_EQ(scroll()->scroll(), 40.f);
  EXPECT_FALSE(component<engine::Button>(item("1012"))->isPressed()) << "the press was taken from the item";
  release();
  frames(1);
  seconds(0.1);
  EXPECT_TRUE(active(kScreen)) << "the drag entered no level";
  EXPECT_EQ(levelName(), "");
}

TEST_F(LevelSelectTest, AFlingCoastsSlowsDownAndStopsAtTheEnds) {
  Common::get().guanQiaPaiXu = Common::defaultLevelOrder();
  open();
  const float end = scroll()->maxScroll();
  // Enough room that the fling below slows down by itself and is not cut short by the end of the
  // list.
  ASSERT_GT(end, 10000.f);
  press(0, -500);
  frames(1);
  // 120 units a frame up to the release, with no pause before it, since the coasting starts from
  // the finger's last speed.
  for (int i = 1; i <= 4; ++i) {
    move(0, -500 + i * 120.f);
    frames(1);
  }
  release();
  frames(1);
  const float letGo = scroll()->scroll();
  const float speed = scroll()->speed();
  EXPECT_GT(speed, 1000.f);
  seconds(0.2);
  EXPECT_GT(scroll()->scroll(), letGo + 100) << "it keeps moving after the finger left";
  EXPECT_LT(scroll()->speed(), speed) << "and slows down";
  seconds(5);
  EXPECT_EQ(scroll()->speed(), 0.f);

  // Dragging far past either end stops at the end.
  scroll()->setScroll(end - 50);
  press(0, -600);
  frames(1);
  for (int i = 1; i <= 10; ++i) {
    move(0, -600 + i * 100.f);
    frames(1);
  }
  EXPECT_FLOAT_EQ(scroll()->scroll(), end);
  release();
  seconds(1);
  EXPECT_FLOAT_EQ(scroll()->scroll(), end);
  scroll()->setScroll(30);
  press(0, 600);
  frames(1);
  for (int i = 1; i <= 10; ++i) {
    move(0, 600 - i * 100.f);
    frames(1);
  }
  release();
  seconds(1);
  EXPECT_FLOAT_EQ(scroll()->scroll(), 0.f);
}

TEST_F(LevelSelectTest, OpensScrolledToTheCurrentLevel) {
  Common::get().guanQiaPaiXu = Common::defaultLevelOrder();
  PlayerData::setNowGuanQiaID(100);
  open();
  // The current level counts from 1 and the order from 0, so level 100 is index 99.
  const engine::Vec2 at = centreOf(item(Common::get().guanQiaPaiXu[99]));
  // The tolerance of 200 is less than the 300 between rows, so being a whole row off fails.
  EXPECT_NEAR(at.y, node(std::string(kScreen) + "/node_scroll")->localPosition().y, 200.f) << "in the middle of the list";
  PlayerData::setNowGuanQiaID(166);
  node(kScreen)->setActive(false);
  open();
  EXPECT_FLOAT_EQ(scroll()->scroll(), scroll()->maxScroll()) << "the last row cannot come to the middle";
  PlayerData::setNowGuanQiaID(1);
  node(kScreen)->setActive(false);
  open();
  EXPECT_FLOAT_EQ(scroll()->scroll(), 0.f);
}

TEST(LevelSelectLayout, FourColumnsRowsFromTheTop) {
  // 166 levels in four columns need 42 rows, the last with two items: margins 80, rows 10920 and
  // 41 gaps 1640 make 12640.
  EXPECT_FLOAT_EQ(node_guanQiaXuanZe::contentHeight(166), 2 * 40 + 42 * 260 + 41 * 40);
  EXPECT_FLOAT_EQ(node_guanQiaXuanZe::contentHeight(4), 80 + 260);
  const engine::Vec2 first = node_guanQiaXuanZe::itemPosition(1, 8), fifth = node_guanQiaXuanZe::itemPosition(5, 8);
  EXPECT_FLOAT_EQ(first.x, -354);
  EXPECT_FLOAT_EQ(node_guanQiaXuanZe::itemPosition(4, 8).x, 354);
  // y is measured from the middle of the content. Eight items are 640 high, so the first row's
  // centre is 320 - 40 - 130 = 150 and the second's is -150.
  EXPECT_FLOAT_EQ(first.y, node_guanQiaXuanZe::contentHeight(8) / 2 - 40 - 130);
  EXPECT_FLOAT_EQ(fifth.x, first.x);
  EXPECT_FLOAT_EQ(first.y - fifth.y, 300);
}

TEST(StoredListNumbers, WholeDecimalNumbersOnly) {
  EXPECT_EQ(PlayerData::listNumber("3"), 3);
  EXPECT_EQ(PlayerData::listNumber("0"), 0);
  EXPECT_EQ(PlayerData::listNumber("-1"), -1);
  EXPECT_EQ(PlayerData::listNumber("+2"), 2);
  EXPECT_EQ(PlayerData::listNumber("2147483647"), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
  // would compare a wider type.
  EXPECT_EQ(PlayerData::listNumber("-2147483648"), -2147483647 - 1);
  // Signs alone, blanks on either side and trailing letters are refused, and so is the int maximum
  // plus one, which must not wrap to a negative number.
  for (const char* junk : {"", "x", " 2", "2 ", "2a", "1.5", "-", "+", "2147483648", "99999999999999999999"})
    EXPECT_FALSE(PlayerData::listNumber(junk)) << junk;
}

}  // namespace
