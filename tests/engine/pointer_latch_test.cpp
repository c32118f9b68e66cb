// Frame latching of raw pointer events: the frame sequence the game reads, whatever arrives between frames.
#include "engine/input/pointer_latch.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

struct Raw {
  char kind;  // 'd' down, 'm' move, 'u' up
  Vec2 at;
};

struct LatchCase {
  const char* name;
  std::vector<std::vector<Raw>> beforeFrame;  // raw events arriving before each frame
  std::vector<std::string> expected;          // per frame: "D" wentDown, "H" held, "U" wentUp
};

std::string frameState(const PointerLatch& latch) {
  std::string s;
  if (latch.wentDown()) s += 'D';
  if (latch.held()) s += 'H';
  if (latch.wentUp()) s += 'U';
  return s;
}

void PrintTo(const LatchCase& c, std::ostream* os) { *os << c.name; }

class InputLatchSequence : public ::testing::TestWithParam<LatchCase> {};

TEST_P(InputLatchSequence, GivesOneFrameOfEachTransition) {
  const LatchCase& c = GetParam();
  PointerLatch latch;
  std::vector<std::string> seen;
  for (size_t frame = 0; frame < c.expected.size(); ++frame) {
    if (frame < c.beforeFrame.size())
      for (const Raw& raw : c.beforeFrame[frame]) {
        if (raw.kind == 'd') latch.down(raw.at);
        if (raw.kind == 'm') latch.move(raw.at);
        if (raw.kind == 'u') latch.up();
      }
    latch.latch();
    seen.push_back(frameState(latch));
  }
  EXPECT_EQ(seen, c.expected);
}

const Vec2 p{10, 20};

INSTANTIATE_TEST_SUITE_P(
    InputLatch, InputLatchSequence,
    ::testing::Values(
        LatchCase{"PressHoldRelease", {{{'d', p}}, {}, {{'u', p}}}, {"DH", "H", "U", ""}},
        LatchCase{"DownUpBetweenFrames", {{{'d', p}, {'u', p}}}, {"DH", "U", ""}},
        LatchCase{"TwoTapsBetweenFrames", {{{'d', p}, {'u', p}, {'d', p}, {'u', p}}}, {"DH", "U", "DH", "U", ""}},
        LatchCase{"ReleaseWithoutPress", {{{'u', p}}, {{'m', p}}}, {"", ""}},
        LatchCase{"SecondPressWhileHeldIsAMove", {{{'d', p}}, {{'d', p}}, {{'u', p}}}, {"DH", "H", "U"}},
        LatchCase{"HoverOnly", {{{'m', p}}, {{'m', p}}}, {"", ""}}),
    [](const ::testing::TestParamInfo<LatchCase>& info) { return std::string(info.param.name); });

TEST(InputLatch, PositionsOfPressReleaseAndMovesBetweenThem) {
  PointerLatch latch;
  EXPECT_FALSE(latch.hasPosition());
  latch.down({1, 1});
  latch.move({5, 5});
  latch.up();
  latch.move({9, 9});

  latch.latch();  // the press and the moves up to the release
  EXPECT_TRUE(latch.wentDown());
  EXPECT_EQ(latch.transitionPosition(), Vec2(1, 1));
  EXPECT_EQ(latch.position(), Vec2(5, 5));
  EXPECT_TRUE(latch.hasPosition());

  latch.latch();  // the release where the pointer last was, then the hover after it
  EXPECT_TRUE(latch.wentUp());
  EXPECT_EQ(latch.transitionPosition(), Vec2(5, 5));
  EXPECT_EQ(latch.position(), Vec2(9, 9));
}

}  // namespace
}  // namespace engine
