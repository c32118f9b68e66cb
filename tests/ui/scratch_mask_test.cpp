// The scratch-off cover on pictures made for each case: round stamps that count each pixel once,
// presses outside that do nothing, drag steps and their curves, the share measured five times a
// second, finishing at the threshold with both hooks, and no input taken after.
#include <filesystem>
#include <fstream>

#include "engine/core/paths.h"
#include "engine/input/pointer_events.h"
#include "engine/render/raw_image.h"
#include "tests/foundation/foundation_fixture.h"
#include "ui/widgets/EraseMask.h"

namespace {

namespace fs = std::filesystem;

class ScratchMaskTest : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    previousContent_ = engine::contentRoot();
    fs::create_directories(dataDir_ / "content" / "Img");
    // 100 × 100 fully opaque, and the same with its right half transparent.
    std::ofstream(dataDir_ / "content/Img/opaque.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'><rect width='100' height='100' "
           "fill='#ff0000'/></svg>";
    std::ofstream(dataDir_ / "content/Img/half.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'><rect width='50' height='100' "
           "fill='#ff0000'/></svg>";
    engine::setContentRoot((dataDir_ / "content").string());
    canvas = engine.createNode("Canvas");
    canvas->setLocalScale({0.01f, 0.01f});
  }
  void TearDown() override {
    engine::setContentRoot(previousContent_);
    FoundationTest::TearDown();
  }
  EraseMask* cover(const char* picture, int brush = 50) {
    engine::Node* n = engine.createNode("cover", canvas, false);
    n->rect().size = {100, 100};
    n->addComponent<engine::RawImage>()->texture = engine::PictureRef{picture, nullptr};
    auto* mask = n->addComponent<EraseMask>();
    mask->brushSize = brush;
    n->setActive(true);
    return mask;
  }
  // The screen pixel over the cover's local point (the headless screen is the canvas, y flipped).
  static engine::Vec2 at(float x, float y) { return {540 + x, 960 - y}; }
  static engine::PointerEvent pointer(engine::Vec2 screen) {
    engine::PointerEvent e{};
    e.screenPosition = screen;
    return e;
  }
  // How many cells of a radius-r disc around local (x, y) fall on a w × h picture.
  static int discCells(float x, float y, int r, int w, int h) {
    int n = 0;
    for (int i = int(x) - r; i < int(x) + r; ++i)
      for (int j = int(y) - r; j < int(y) + r; ++j) {
        const float dx = float(i) - x, dy = float(j) - y;
        n += dx * dx + dy * dy <= float(r * r) && i + w / 2 >= 0 && i + w / 2 < w && j + h / 2 >= 0 && j + h / 2 < h;
      }
    return n;
  }
  static uint32_t alphaAt(EraseMask* mask, int column, int rowFromTop) {
    auto* image = mask->node().getComponent<engine::RawImage>();
    return image->pixels()[rowFromTop * image->rowPixels() + column] >> 24;
  }

  engine::Node* canvas = nullptr;
  std::string previousContent_;
};

TEST_F(ScratchMaskTest, APressOutsideDoesNothingAtAll) {
  EraseMask* mask = cover("Img/opaque");
  for (engine::Vec2 outside : {at(-50, 0), at(50, 0), at(0, 70), at(-200, -200)}) mask->OPD(outside);
  EXPECT_EQ(mask->clearedPixels(), 0.f);
  EXPECT_FALSE(mask->isStartEraser);
  EXPECT_EQ(mask->uploads(), 0);
  frames(30);
  EXPECT_EQ(mask->fate, 0.0) << "no measurement without a stamp";
}

TEST_F(ScratchMaskTest, AStampClearsARoundPatchAndCountsEachPixelOnce) {
  EraseMask* mask = cover("Img/opaque", 20);
  int starts = 0;
  mask->eraserStartEvent = [&starts] { ++starts; };
  mask->OPD(at(0.3f, -0.2f));
  EXPECT_EQ(mask->clearedPixels(), float(discCells(0.3f, -0.2f, 20, 100, 100)));
  EXPECT_TRUE(mask->isStartEraser);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(mask->uploads(), 1);
  // The centre is clear, a corner is not; rows run top down in memory and local y up.
  EXPECT_EQ(alphaAt(mask, 50, 50), 0u);
  EXPECT_EQ(alphaAt(mask, 0, 0), 255u);
  mask->OPU({});
  mask->OPD(at(0.3f, -0.2f));
  EXPECT_EQ(mask->clearedPixels(), float(discCells(0.3f, -0.2f, 20, 100, 100))) << "the same area twice counts once";
  EXPECT_EQ(starts, 1);

  // Near an edge fewer pixels are cleared; only the rows above the centre in local y are the top rows.
  mask->OPD(at(40, 40));
  EXPECT_EQ(alphaAt(mask, 95, 5), 0u) << "local (45, 45) is near the top right";
  EXPECT_EQ(alphaAt(mask, 95, 95), 255u);
}

TEST_F(ScratchMaskTest, DragStepsFollowTheFingerWithCurves) {
  EraseMask* mask = cover("Img/opaque", 5);
  mask->OPD(at(-30, 0));
  const float afterPress = mask->clearedPixels();
  mask->OD(at(-30, 0));  // the first drag event only records where the finger is
  EXPECT_EQ(mask->clearedPixels(), afterPress);
  mask->OD(at(-29.5f, 0));  // 0.5 pixels: nothing
  EXPECT_EQ(mask->clearedPixels(), afterPress);
  // 29.5 pixels: a stamp there, then the curve from the last position (-29.5) to it, bent by the
  // press point (-30): two segments, so its middle point lies at -22.4.
  mask->OD(at(0, 0));
  EXPECT_GT(mask->clearedPixels(), afterPress + discCells(0, 0, 5, 100, 100)) << "the new disc and part of the curve's";
  EXPECT_EQ(alphaAt(mask, 50, 50), 0u);
  EXPECT_EQ(alphaAt(mask, 28, 50), 0u) << "the curve's middle stamp";
  EXPECT_EQ(alphaAt(mask, 38, 50), 255u) << "between stamps nothing is cleared";

  const auto two = EraseMask::Beizier({0, 0}, {0, 0}, {30, 0}, 2);
  ASSERT_EQ(two.size(), 3u);
  EXPECT_EQ(two.front(), (engine::Vec2{0, 0}));
  EXPECT_FLOAT_EQ(two[1].x, 7.5f) << "(1-t)² mid + 2t(1-t) start + t² end at t = 1/2";
  EXPECT_EQ(two.back(), (engine::Vec2{30, 0}));
  EXPECT_EQ(EraseMask::Beizier({1, 2}, {3, 4}, {5, 6}, 1), (std::vector<engine::Vec2>{{3, 4}, {5, 6}}));
  EXPECT_EQ(EraseMask::Beizier({0, 0}, {0, 0}, {500, 0}, 10).size(), 11u);
}

TEST_F(ScratchMaskTest, FinishesAtTheFirstMeasurementOverTheRateAndThenIgnoresInput) {
  EraseMask* mask = cover("Img/opaque", 8);
  int ends = 0;
  mask->eraserEndEvent = [&ends] { ++ends; };
  // Row by row from the top, measuring between rows.
  float before = 0;
  for (int row = 45; row >= -45 && !mask->isEndEraser; row -= 10) {
    mask->OPD(at(-45, float(row)));
    for (int x = -40; x <= 45; x += 5) mask->OD(at(float(x), float(row)));
    mask->OPU({});
    before = static_cast<float>(mask->fate);
    frames(13);  // a measurement (every 0.2 s) has run
    if (!mask->isEndEraser) {
      EXPECT_LT(mask->fate, 90.0);
    }
  }
  ASSERT_TRUE(mask->isEndEraser);
  EXPECT_GE(mask->fate, 90.0);
  EXPECT_LT(before, 90.f);
  EXPECT_EQ(mask->fate, EraseMask::shareOf(mask->clearedPixels(), 10000));
  EXPECT_FALSE(mask->node().activeSelf());
  EXPECT_EQ(ends, 1);
  const float cleared = mask->clearedPixels();
  mask->onPointerDown(pointer(at(0, 0)));
  mask->onDrag(pointer(at(20, 20)));
  mask->onPointerUp(pointer(at(20, 20)));
  EXPECT_EQ(mask->clearedPixels(), cleared) << "finished: the finger is ignored";
  frames(30);
  EXPECT_EQ(ends, 1);

  // Shown again it starts afresh on the picture as scratched.
  mask->node().setActive(true);
  EXPECT_FALSE(mask->isEndEraser);
  EXPECT_EQ(mask->clearedPixels(), 0.f);
  EXPECT_EQ(alphaAt(mask, 50, 50), 0u);
}

TEST_F(ScratchMaskTest, APictureHalfTransparentFromTheStartNeverFinishes) {
  EraseMask* mask = cover("Img/half", 80);
  mask->OPD(at(0, 0));
  mask->OPD(at(-30, 30));
  mask->OPD(at(-30, -30));
  frames(30);
  EXPECT_NEAR(mask->fate, 50.0, 0.01) << "only the opaque half can be cleared";
  EXPECT_FALSE(mask->isEndEraser);
  EXPECT_TRUE(mask->node().activeSelf());
}

TEST(ScratchShare, PercentRoundedToTwoDecimals) {
  EXPECT_EQ(EraseMask::shareOf(9000, 10000), 90.0);
  EXPECT_EQ(EraseMask::shareOf(1, 3), static_cast<double>(33.33f));
  EXPECT_EQ(EraseMask::shareOf(2, 3), static_cast<double>(66.67f));
  EXPECT_EQ(EraseMask::shareOf(0, 10000), 0.0);
}

}  // namespace
