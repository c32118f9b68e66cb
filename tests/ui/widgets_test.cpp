// The small widgets on nodes made for each case: the energy countdown, the creeping gauge, the
// pressed looks, both breathings, the finger hint and its re-show timer, reward icons, the
// template-set rectangle, the on-screen log and its feed on the development host.
#include "engine/content/template.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/render/slider.h"
#include "engine/render/sprite.h"
#include "tests/ui/ui_fixture.h"
#include "ui/widgets/ButtonBreath.h"
#include "ui/widgets/ButtonSprite.h"
#include "ui/widgets/DevLogFeed.h"
#include "ui/widgets/FingerSwipe.h"
#include "ui/widgets/FingerTips.h"
#include "ui/widgets/btn_buManNengLiang.h"
#include "ui/widgets/node_log.h"
#include "ui/widgets/node_xiaoHongBao.h"
#include "ui/widgets/node_xiaoShiCai.h"
#include "ui/widgets/slider_huanDong.h"

namespace {

class WidgetsTest : public FoundationTest {
 protected:
  // The engine creates the node and the test only borrows the pointer. The 100 by 100 size is a
  // starting value that a test may replace.
  engine::Node* make(const char* name, engine::Node* parent = nullptr, bool active = true) {
    engine::Node* n = engine.createNode(name, parent, active);
    n->rect().size = {100, 100};
    return n;
  }
  // Counts 60 frames to the second. The added 0.5 rounds to the nearest frame, because the cast
  // alone would drop one whenever the product lands just under a whole number.
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
};

TEST_F(WidgetsTest, EnergyCountdownHidesTheButtonWhileItRunsAndRestartsFull) {
  engine::Node* energy = make("btn_nengLiang");
  // The bar is made inactive so that the countdown has its gauge, its button and its duration
  // before it is switched on.
  engine::Node* bar = make("bar", nullptr, false);
  engine::Node* gauge = make("slider", bar);
  auto* slider = gauge->addComponent<engine::Slider>();
  auto* countdown = bar->addComponent<btn_buManNengLiang>();
  countdown->slider_buManNengLiang = gauge;
  countdown->btn_nengLiang = energy;
  countdown->duration = 2;
  bar->setActive(true);
  EXPECT_FALSE(energy->activeSelf());
  seconds(1);
  const float halfway = slider->value();
  EXPECT_GT(halfway, 0.f);
  EXPECT_LT(halfway, 1.f);
  bar->setActive(false);
  EXPECT_TRUE(energy->activeSelf()) << "hidden half-way: the energy button at once";
  // A full second passes with the bar hidden; a countdown that still ran would have moved the
  // gauge away from its half-way value.
  seconds(1);
  EXPECT_FLOAT_EQ(slider->value(), halfway) << "the countdown stopped with its node";
  bar->setActive(true);
  // No frame runs after the bar is switched on, so the gauge has to be refilled by the activation
  // itself.
  EXPECT_FLOAT_EQ(slider->value(), 1.f);
  // 126 frames, six more than the 120 that the 2 s duration takes.
  seconds(2.1);
  EXPECT_FALSE(bar->activeSelf()) << "run out: the bar goes";
  EXPECT_TRUE(energy->activeSelf());
}

TEST_F(WidgetsTest, GaugeCreepsTowardsItsTargetByOneStepAFrame) {
  // The step is 0.008 and the target 0.5. From above, the gauge steps down even when that carries
  // it past the target: 0.51, 0.502, 0.494. Just below the target it rests, as 0.494 and 0.497 do,
  // so it does not swing to and fro. From 0.4 it climbs by whole steps.
  struct Case {
    float start;
    std::vector<float> after;
  } cases[] = {{0.497f, {0.497f, 0.497f}}, {0.51f, {0.502f, 0.494f, 0.494f}}, {0.4f, {0.408f, 0.416f}}};
  for (const Case& c : cases) {
    engine::Node* n = make("gauge");
    auto* slider = n->addComponent<engine::Slider>();
    slider->setValue(c.start);
    auto* creep = n->addComponent<slider_huanDong>();
    frames(1);  // the first frame takes the slider's value as the target
    // Has to follow the first frame, which would overwrite an earlier target with the slider's own
    // value.
    creep->value = 0.5f;
    for (float expected : c.after) {
      frames(1);
      EXPECT_NEAR(slider->value(), expected, 1e-5) << c.start;
    }
    n->destroy();
  }
}

TEST_F(WidgetsTest, PressedLooksTintOrSwapButNeverBoth) {
  engine::Node* tinted = make("tinted");
  auto* image = tinted->addComponent<engine::Image>();
  image->setPicture("Img/ui/btn_home");
  auto* tint = tinted->addComponent<ButtonSprite>();
  engine::Node* swapped = make("swapped");
  auto* sprite = swapped->addComponent<engine::Sprite>();
  sprite->setPicture("Img/ui/btn_home");
  auto* swap = swapped->addComponent<ButtonSprite>();
  // NORMAL selects the swap to clickedSprite. The other button keeps the default type, which
  // tints.
  swap->btnType = ButtonSprite::NORMAL;
  swap->clickedSprite = engine::PictureRef{"Img/ui/btn_next", nullptr};
  frames(1);
  engine::PointerEvent press{};
  // The handlers are called directly, so neither hit testing nor the nodes' positions play a part
  // here.
  tint->onPointerDown(press);
  swap->onPointerDown(press);
  EXPECT_EQ(image->color(), ButtonSprite::kPressedTint);
  EXPECT_EQ(image->picture.path, "Img/ui/btn_home");
  EXPECT_EQ(sprite->picture.path, "Img/ui/btn_next");
  EXPECT_EQ(sprite->color(), engine::Color::white());
  tint->onPointerUp(press);
  swap->onPointerUp(press);
  EXPECT_EQ(image->color(), engine::Color::white());
  EXPECT_EQ(sprite->picture.path, "Img/ui/btn_home");
}

TEST_F(WidgetsTest, ButtonBreathShrinksBy008AndBackForever) {
  engine::Node* button = make("button");
  button->setLocalScale(engine::Vec2{1, 1});
  button->addComponent<ButtonBreath>();
  float smallest = 1, largest = 0;
  for (int i = 0; i < 60 * 5; ++i) {
    frames(1);
    smallest = std::min(smallest, button->localScale().x);
    // The scale starts at 1, so the largest value is gathered only after the first two seconds.
    // Otherwise the resting scale at the start would pass for a button that had grown back.
    if (i > 60 * 2) largest = std::max(largest, button->localScale().x);
  }
  EXPECT_NEAR(smallest, 0.92f, 0.005f);
  EXPECT_NEAR(largest, 1.f, 0.005f) << "and grows back after the first shrink";
}

TEST_F(WidgetsTest, TheFingerComesBackTenSecondsAfterItWasHidden) {
  engine::Node* finger = make("finger");
  finger->addComponent<FingerTips>();
  frames(1);
  finger->setActive(false);
  // 594 frames, just short of ten seconds; the next 12 carry the count past 600. The node is
  // inactive all this time, so the timer cannot depend on the node's own updates.
  seconds(9.9);
  EXPECT_FALSE(finger->activeSelf());
  seconds(0.2);
  EXPECT_TRUE(finger->activeSelf());
  // Shown earlier by someone else: the pending timer still runs out (and shows it again).
  finger->setActive(false);
  seconds(5);
  finger->setActive(true);
  finger->setActive(true);
  // 5 s and 5.1 s together pass the ten seconds counted from the hiding, so the timer runs out on
  // a finger that is already shown and must leave it shown.
  seconds(5.1);
  EXPECT_TRUE(finger->activeSelf());
}

TEST_F(WidgetsTest, TheFingerSwipesAndTheFirstTouchHidesIt) {
  engine::Node* finger = make("finger");
  auto* swipe = finger->addComponent<FingerSwipe>();
  swipe->from = {-100, 0};
  swipe->to = {100, 0};
  finger->addComponent<FingerTips>();
  // Switched off and on again once both ends are set, so that the swipe under test begins with
  // these values.
  finger->setActive(false);
  finger->setActive(true);
  seconds(0.6);
  const float halfway = finger->localPosition().x;
  EXPECT_GT(halfway, -100.f);
  EXPECT_LT(halfway, 100.f);
  engine.input().pointerDown({540, 960});
  // The touch is only queued as input until a frame runs, and the finger is hidden within that one
  // frame.
  frames(1);
  EXPECT_FALSE(finger->activeSelf());
  engine.input().pointerUp();
  seconds(10.1);
  EXPECT_TRUE(finger->activeSelf()) << "back for a player who is still stuck";
  // The finger has been back for only about a tenth of a second, so a swipe begun anew is still
  // within 10 units of its start at -100. One resumed from where the touch stopped it would be
  // further along.
  EXPECT_LT(finger->localPosition().x, -90.f) << "the swipe starts over";
}

TEST_F(WidgetsTest, RewardIconPopsFliesToTheCounterAndGoes) {
  // Odd numbers keep their sign and even ones turn negative, so 7 stays 7 and 60 becomes -60. One
  // draw from 0 to 60 can thus place the icon on either side.
  EXPECT_EQ(node_xiaoHongBao::offsetFor(0), 0);
  EXPECT_EQ(node_xiaoHongBao::offsetFor(1), 1);
  EXPECT_EQ(node_xiaoHongBao::offsetFor(60), -60);
  EXPECT_EQ(node_xiaoHongBao::offsetFor(7), 7);
  // Nothing hands the icon its target, so these node names and their nesting are what lead it to
  // the counter.
  engine::Node* canvas = make("Canvas");
  engine::Node* top = make("node_menu_top", canvas);
  engine::Node* counter = make("node_rmb", top);
  counter->setLocalPosition(engine::Vec2{300, 800});
  engine::Node* icon = make("icon", canvas);
  icon->addComponent<node_xiaoHongBao>();
  // Turns false once the node is destroyed, which lets the loop below notice the end without
  // touching a dangling pointer.
  engine::NodeRef watched(icon);
  frames(1);
  const engine::Vec2 offset = icon->anchoredPosition();
  EXPECT_LE(std::fabs(offset.x), 60.f);
  EXPECT_LE(std::fabs(offset.y), 60.f);
  seconds(0.2);
  EXPECT_NEAR(icon->localScale().x, 1.2f, 0.05f);
  engine::Vec3 last{};
  // Ends the wait after 120 frames, or 2 s, should the icon never arrive.
  int framesLeft = 120;
  for (; watched && framesLeft > 0; --framesLeft) {
    // Read before the frame runs, because that frame may destroy the icon. The last value kept is
    // therefore from just before arrival.
    last = icon->worldPosition();
    frames(1);
  }
  EXPECT_FALSE(watched) << "gone on arrival";
  EXPECT_NEAR(last.x, counter->worldPosition().x, 1.f) << "a frame before it arrives";
  EXPECT_NEAR(last.y, counter->worldPosition().y, 1.f);
}

TEST_F(WidgetsTest, TemplateRectangleIsAppliedAtTheFirstFrame) {
  engine::Node* n = make("panel");
  auto* apply = n->addComponent<node_xiaoShiCai>();
  // The third number has no place in a two-part size or position; the 9 shows that it is dropped.
  apply->sizeDelta = {320, 140, 9};
  apply->anchoredPosition = {12, -30, 9};
  frames(1);
  EXPECT_EQ(n->rect().size, (engine::Vec2{320, 140}));
  EXPECT_EQ(n->anchoredPosition(), (engine::Vec2{12, -30}));
}

TEST_F(WidgetsTest, OnScreenLogPutsNewLinesOnTopAndKeepsTheNewest) {
  engine::Node* n = make("log");
  auto* label = n->addComponent<engine::Label>();
  label->setText("old");
  auto* log = n->addComponent<node_log>();
  // The log is given the node that carries the label, not the label itself.
  log->text = n;
  log->addLog("a");
  log->addLog("b");
  EXPECT_EQ(label->text, "b\na\nold");
  // The limit takes effect with the next line added: c, b, a and old would make four, so the
  // oldest one falls off the bottom.
  log->maxLines = 3;
  log->addLog("c");
  EXPECT_EQ(label->text, "c\nb\na");
}

TEST_F(WidgetsTest, DevelopmentHostFeedsWarningsToTheLogAndHidesItElsewhere) {
  // Set before the node is first switched on, since the feed goes by the host when it is
  // activated.
  engine::platform::setEditor(true);
  engine::Node* n = make("node_log", nullptr, false);
  auto* label = n->addComponent<engine::Label>();
  n->addComponent<node_log>()->text = n;
  n->addComponent<DevLogFeed>();
  n->setActive(true);
  engine::log::warning("menus.test: something odd");
  engine::log::info("menus.test: nothing to see");
  // Only the warning arrives. The trailing newline is the separator that addLog puts before the
  // older text, of which there was none.
  EXPECT_EQ(label->text, "menus.test: something odd\n");
  n->setActive(false);
  engine::log::warning("menus.test: not shown");
  EXPECT_EQ(label->text, "menus.test: something odd\n");

  engine::platform::setEditor(false);
  n->setActive(true);
  // Checked without running a frame: the feed switches its own node off again during the
  // activation.
  EXPECT_FALSE(n->activeSelf()) << "players never see it";
  engine::log::warning("menus.test: not shown either");
  EXPECT_EQ(label->text, "menus.test: something odd\n");
}

}  // namespace
