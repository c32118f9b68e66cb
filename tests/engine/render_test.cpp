// Rendering: what a headless frame shows (read back from its PNG), hierarchy draw order, override
// pictures, the label cache, gauges, animation states, the thick-line geometry and font coverage.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/render/animator.h"
#include "engine/render/font.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/render/line_geometry.h"
#include "engine/render/line_renderer.h"
#include "engine/render/picture.h"
#include "engine/render/rect_mask.h"
#include "engine/render/renderer.h"
#include "engine/render/slider.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
};

// True when the pixel is within `tolerance` of the colour on every channel.
bool near(Rgb p, Rgb c, int tolerance = 12) {
  return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance;
}

constexpr Rgb kBackground{246, 246, 246};  // the camera's default day background
constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0};

void writePicture(const fs::path& file, Rgb colour, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, Uint8(colour.r), Uint8(colour.g), Uint8(colour.b), 255));
  fs::create_directories(file.parent_path());
  ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

// An engine drawing into a 540 × 960 headless canvas (50 pixels per world unit), over a resource
// folder of its own holding the game's fonts (and the settings naming them) and a few solid pictures.
class RenderTest : public ::testing::Test {
 protected:
  static constexpr int kW = 540, kH = 960;

  RenderTest() : savedRoot_(contentRoot()) {
    root_ = fs::temp_directory_path() / ("buzzpaw-render-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "font");
    for (const char* f : {"buzzpaw.ttf", "buzzpaw-bold.ttf"})
      fs::copy_file(fs::path(savedRoot_) / "font" / f, root_ / "font" / f, fs::copy_options::overwrite_existing);
    fs::create_directories(root_ / "settings");
    fs::copy_file(fs::path(savedRoot_) / "settings/fonts.json", root_ / "settings/fonts.json",
                  fs::copy_options::overwrite_existing);
    writePicture(root_ / "pic/red.png", kRed, 100, 100);
    writePicture(root_ / "pic/blue.png", kBlue, 100, 100);
    std::ofstream(root_ / "pic/green.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='50' height='20'><rect width='50' height='20' "
           "fill='#00ff00'/></svg>";
    // Green over blue, like the ground's grass over its earth.
    std::ofstream(root_ / "pic/halves.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'><rect width='40' height='20' "
           "fill='#00ff00'/><rect y='20' width='40' height='20' fill='#0000ff'/></svg>";
    // Green over blue with a red corner, which shows which way it was turned or mirrored; several
    // alike, so that each starts with no copies made.
    for (int i = 0; i < 6; ++i)
      std::ofstream(root_ / ("pic/corner" + std::to_string(i) + ".svg"))
          << "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'><rect width='40' height='20' "
             "fill='#00ff00'/><rect y='20' width='40' height='20' fill='#0000ff'/><rect width='10' height='10' "
             "fill='#ff0000'/></svg>";
    setContentRoot(root_.string());
    engine.setRenderer(makeHeadlessRenderer(kW, kH));
  }
  ~RenderTest() override {
    if (shot_) SDL_FreeSurface(shot_);
    setContentRoot(savedRoot_);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // One frame, saved and read back as the PNG a player-facing screenshot would be.
  void shoot() {
    engine.frame(1.0 / 60);
    std::string png = (root_ / "shot.png").string();
    ASSERT_TRUE(engine.renderer()->screenshot(png));
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    if (shot_) SDL_FreeSurface(shot_);
    shot_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(shot_->w, engine.camera().screenWidth);
    ASSERT_EQ(shot_->h, engine.camera().screenHeight);
  }
  Rgb pixel(int x, int y) const {
    Uint32 v = static_cast<const Uint32*>(shot_->pixels)[y * (shot_->pitch / 4) + x];
    return {int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)};
  }
  Rgb at(Vec2 world) {
    Vec2 s = engine.camera().worldToScreen(world);
    return pixel(int(s.x), int(s.y));
  }
  // Pixels of the screen box [x0, x1) × [y0, y1) for which `test` holds.
  int count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(pixel(x, y));
    return n;
  }
  static bool dark(Rgb p) { return p.r < 100 && p.g < 100 && p.b < 100; }

  Image* addImage(const std::string& name, Node* parent, Vec2 size, Color colour) {
    Node* n = engine.createNode(name, parent);
    n->rect().size = size;
    auto* image = n->addComponent<Image>();
    image->setColor(colour);
    return image;
  }
  Label* addLabel(const std::string& text, Vec2 world, float fontSize) {
    Node* n = engine.createNode("label", nullptr);
    n->setLocalPosition(world);
    auto* label = n->addComponent<Label>();
    label->setText(text);
    label->fontSize = fontSize;
    label->setColor(Color::black());
    return label;
  }

  Engine engine;

 private:
  SDL_Surface* shot_ = nullptr;
  std::string savedRoot_;
  fs::path root_;
};

TEST_F(RenderTest, ScreenshotShowsSpriteGradientLineAndChineseLabelInPlace) {
  Node* spriteNode = engine.createNode("sprite");
  spriteNode->setLocalPosition(Vec2{-3, 6});
  spriteNode->addComponent<Sprite>()->setPicture("pic/red");  // 100 px at 100 per unit: 1 unit, 50 px

  auto* line = engine.createNode("line")->addComponent<LineRenderer>();
  line->points = {{-4, 0}, {0, 0}, {4, 0}};
  line->width = 0.4f;  // 20 px
  line->startColor = {0, 0, 1, 1};
  line->endColor = {0, 1, 0, 1};

  Label* label = addLabel("访客ID：", {0, -5}, 0.8f);  // 40 px per em
  shoot();

  EXPECT_EQ(engine.camera().screenWidth, kW);
  EXPECT_EQ(engine.camera().screenHeight, kH);
  // Sprite: a 50 px red square centred at screen (120, 180).
  EXPECT_TRUE(near(pixel(120, 180), kRed));
  EXPECT_TRUE(near(pixel(97, 157), kRed));
  EXPECT_TRUE(near(pixel(90, 180), kBackground));
  EXPECT_TRUE(near(pixel(120, 210), kBackground));
  // Line along screen y = 480 from x = 70 to 470, blue turning green, 20 px thick, round caps.
  EXPECT_TRUE(near(pixel(75, 480), kBlue, 20));
  EXPECT_TRUE(near(pixel(465, 480), kGreen, 20));
  Rgb middle = pixel(270, 480);
  EXPECT_TRUE(middle.r < 20 && middle.g > 100 && middle.b > 100) << middle.g << " " << middle.b;
  EXPECT_TRUE(near(pixel(270, 472), pixel(270, 480), 4)) << "solid across its width";
  EXPECT_TRUE(near(pixel(270, 494), kBackground));
  EXPECT_TRUE(near(pixel(270, 466), kBackground));
  EXPECT_FALSE(near(pixel(63, 480), kBackground)) << "round cap beyond the first point";
  EXPECT_TRUE(near(pixel(55, 480), kBackground));
  // Label: dark glyphs around screen (270, 730), nothing dark elsewhere below the line.
  Vec2 size = label->renderedSize() * 50.f;
  EXPECT_GT(size.x, 120);
  EXPECT_LT(size.x, 200);
  int inside = count(270 - int(size.x / 2), 730 - int(size.y / 2), 270 + int(size.x / 2), 730 + int(size.y / 2), dark);
  EXPECT_GT(inside, 300);
  EXPECT_EQ(count(0, 500, kW, kH, dark), inside);
}

// On a screen of another aspect the letterbox leaves bars; a backdrop and a ground marked
// fillScreen continue into them (the ground by its outermost rows and columns), others do not.
TEST_F(RenderTest, ScreenFillingPicturesContinueIntoTheLetterboxBars) {
  constexpr Rgb kBackdrop{240, 192, 48};
  Node* canvas = engine.createNode("Canvas");
  Image* backdrop = addImage("backdrop", canvas, {10.8f, 19.2f}, Color{240 / 255.f, 192 / 255.f, 48 / 255.f, 1});
  backdrop->fillScreen = true;
  Node* groundNode = engine.createNode("ground", canvas);
  groundNode->setLocalPosition(Vec2{0, -8.6f});  // its bottom and sides on the canvas's edges
  auto* ground = groundNode->addComponent<Sprite>();
  ground->setPicture("pic/halves");
  ground->size = {10.8f, 2.f};
  Node* middle = engine.createNode("middle", canvas);  // a picture inside the canvas stays as it is
  middle->addComponent<Sprite>()->setPicture("pic/red");
  middle->getComponent<Sprite>()->fillScreen = true;
  struct Case {
    int w, h;
    bool fill;
    std::vector<std::pair<Vec2, Rgb>> expected;  // screen pixel, colour
  };
  // 540 × 1170: bars of 105 px above and below a 960 px canvas; the ground is screen y 965…1065.
  // 720 × 960: bars of 90 px left and right; the ground is screen y 860…960, green above 910.
  const Case cases[] = {
      {540, 1170, true, {{{270, 50}, kBackdrop}, {{5, 2}, kBackdrop}, {{270, 1120}, kBlue}, {{3, 1167}, kBlue},
                         {{537, 1167}, kBlue}, {{270, 585}, kRed}, {{270, 620}, kBackdrop}}},
      {540, 1170, false, {{{270, 50}, kBackdrop}, {{270, 1120}, kBackdrop}}},  // the ground stops at the canvas
      {720, 960, true, {{{45, 100}, kBackdrop}, {{45, 880}, kGreen}, {{45, 940}, kBlue}, {{675, 940}, kBlue},
                        {{675, 880}, kGreen}, {{360, 480}, kRed}, {{360, 520}, kBackdrop}}},
      {540, 960, true, {{{270, 100}, kBackdrop}, {{270, 950}, kBlue}, {{270, 870}, kGreen}}},
  };
  for (const Case& c : cases) {
    engine.setRenderer(makeHeadlessRenderer(c.w, c.h));
    ground->fillScreen = c.fill;
    shoot();
    for (const auto& [at, colour] : c.expected) {
      const Rgb p = pixel(int(at.x), int(at.y));
      EXPECT_TRUE(near(p, colour)) << c.w << "x" << c.h << " fill " << c.fill << " at " << at.x << "," << at.y
                                   << ": " << p.r << " " << p.g << " " << p.b;
    }
  }
}

// A drawn stroke bends a little at every point; no pixel inside it may show the background.
TEST_F(RenderTest, GentlyCurvingLineHasNoCracks) {
  auto* line = engine.createNode("stroke")->addComponent<LineRenderer>();
  for (int i = 0; i < 80; ++i) line->addPoint({-4 + i * 0.1f, 2 * std::sin(i * 0.15f) + 0.01f * i * i * 0.1f});
  line->width = 0.3f;  // 15 px
  line->setColor({0.17f, 0.17f, 0.17f, 1});
  shoot();
  std::vector<Vec2> screen;
  for (Vec2 p : line->points) screen.push_back(engine.camera().worldToScreen(p));
  float top = kH, bottom = 0;
  for (Vec2 p : screen) top = std::fmin(top, p.y), bottom = std::fmax(bottom, p.y);
  int inside = 0, holes = 0;
  for (int y = std::max(0, int(top) - 8); y < std::min(kH, int(bottom) + 8); ++y)
    for (int x = 0; x < kW; ++x) {
      Vec2 c{x + 0.5f, y + 0.5f};
      float best = 1e9f;
      for (size_t i = 0; i + 1 < screen.size(); ++i) {
        Vec2 d = screen[i + 1] - screen[i];
        float t = std::fmin(1.f, std::fmax(0.f, dot(c - screen[i], d) / d.lengthSquared()));
        best = std::fmin(best, distance(c, screen[i] + d * t));
      }
      if (best > 6) continue;  // well inside the 7.5 px half width
      ++inside;
      holes += !dark(pixel(x, y));
    }
  EXPECT_GT(inside, 4000);
  EXPECT_EQ(holes, 0);
}

TEST_F(RenderTest, TextsRenderNonEmpty) {
  for (const char* text : {"是否升级到 1.0.3 ?", "Level 12"}) {
    SCOPED_TRACE(text);
    Label* label = addLabel(text, {0, 0}, 0.8f);
    shoot();
    EXPECT_GT(label->renderedSize().x * 50, 100);
    EXPECT_GT(count(0, 430, kW, 530, dark), 200);
    label->node().destroy();
  }
}

TEST_F(RenderTest, ChildrenDrawOverParentsLaterRootsOverEarlierOnesHiddenPartsNot) {
  Image* parent = addImage("parent", nullptr, {4, 4}, {1, 0, 0, 1});
  addImage("child", &parent->node(), {2, 2}, {0, 0, 1, 1});
  Image* hiddenNode = addImage("hidden", &parent->node(), {3, 3}, {0, 1, 0, 1});
  hiddenNode->node().setActive(false);
  Image* disabled = addImage("disabled", &parent->node(), {3, 3}, {0, 1, 0, 1});
  disabled->setEnabled(false);
  Image* later = addImage("later", nullptr, {1, 1}, {0, 1, 0, 1});
  later->node().setLocalPosition(Vec2{1.75f, 1.75f});
  shoot();
  EXPECT_TRUE(near(at({0, 0}), kBlue));
  EXPECT_TRUE(near(at({1.25f, 0}), kRed));
  EXPECT_TRUE(near(at({1.75f, 1.75f}), kGreen));
  EXPECT_TRUE(near(at({2.5f, 0}), kBackground));
}

TEST_F(RenderTest, RotatedAndMirroredSpritesKeepTheirFootprint) {
  Node* n = engine.createNode("svg");
  n->setLocalRotation(90);  // a 1 × 0.4 unit picture standing upright
  auto* sprite = n->addComponent<Sprite>();
  sprite->setPicture("pic/green");  // SVG, 50 × 20 px: 0.5 × 0.2 units at 100 per unit
  sprite->pixelsPerUnit = 50;
  sprite->flipX = true;
  shoot();
  EXPECT_TRUE(near(at({0, 0.45f}), kGreen));
  EXPECT_TRUE(near(at({0, -0.45f}), kGreen));
  EXPECT_TRUE(near(at({0.3f, 0}), kBackground));
  EXPECT_TRUE(near(at({0, 0.6f}), kBackground));
}

// A picture drawn turned at the same size in two frames running is drawn from a copy turned once
// (to the nearest 2 degrees) instead of being turned again for the frame: the second frame must
// show what the first did, up to the antialiased edge, and each corner where it belongs.
TEST_F(RenderTest, TurnedPicturesLookTheSameFromTheirTurnedCopies) {
  struct Case {
    float degrees;
    bool flipX;
  };
  const Case cases[] = {{30, false}, {-75, false}, {133, false}, {0, true}, {30, true}, {-151, true}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case c = cases[i];
    SCOPED_TRACE(std::to_string(c.degrees) + (c.flipX ? " mirrored" : ""));
    Node* n = engine.createNode("turned");
    n->setLocalPosition(Vec2{0.3f, -0.2f});
    n->setLocalRotation(c.degrees);
    auto* sprite = n->addComponent<Sprite>();
    // 40 × 40 px drawn over 2 × 2 units: 100 × 100 screen pixels.
    sprite->setPicture("pic/corner" + std::to_string(i));
    sprite->size = {2, 2};
    sprite->flipX = c.flipX;
    const Affine world = n->worldMatrix();
    auto colourAt = [&](Vec2 local) { return at(world.apply(local)); };
    // The red corner is the picture's top left, on the other side when mirrored.
    const Vec2 red{c.flipX ? 0.75f : -0.75f, 0.75f};
    shoot();  // the first frame at this size: turned by SDL
    std::vector<Rgb> first;
    for (int y = 380; y < 580; ++y)
      for (int x = 170; x < 370; ++x) first.push_back(pixel(x, y));
    EXPECT_TRUE(near(colourAt(red), kRed));
    EXPECT_EQ(sprite->picture.get()->textures().turnedCount(), 0u);
    shoot();  // the second: from the turned copy
    EXPECT_EQ(sprite->picture.get()->textures().turnedCount(), 1u);
    EXPECT_TRUE(near(colourAt(red), kRed));
    EXPECT_TRUE(near(colourAt({0, 0.25f}), kGreen));
    EXPECT_TRUE(near(colourAt({0, -0.5f}), kBlue));
    int unlike = 0, coloured = 0;
    for (int y = 380, i = 0; y < 580; ++y)
      for (int x = 170; x < 370; ++x, ++i) {
        const Rgb p = pixel(x, y);
        unlike += !near(p, first[size_t(i)], 60);
        coloured += !near(p, kBackground);
      }
    EXPECT_GT(coloured, 9000);  // the picture covers about 100 × 100 pixels
    // SDL places a turned picture on whole pixels by truncating, the copy by rounding: the edges
    // (about 600 pixels of them) may move by a pixel. A copy turned wrongly differs over 6,000.
    EXPECT_LT(unlike, 1500);
    n->destroy();
  }
}

// A turned child of a stretched parent is a skewed quad on screen: drawn as textured triangles,
// still tinted and faded.
TEST_F(RenderTest, SkewedSpriteIsDrawnTintedAndFaded) {
  Node* parent = engine.createNode("stretched");
  parent->setLocalScale({3, 1});
  Node* child = engine.createNode("turned", parent);
  child->setLocalRotation(45);
  auto* sprite = child->addComponent<Sprite>();
  sprite->setPicture("pic/blue");
  sprite->setColor({1, 1, 1, 0.5f});
  shoot();
  EXPECT_TRUE(near(at({0, 0}), {123, 123, 250}, 6));
  // A rhombus with corners at (±2.12, 0) and (0, ±0.71).
  EXPECT_TRUE(near(at({1.5f, 0}), {123, 123, 250}, 6)) << "stretched along the parent's x";
  EXPECT_TRUE(near(at({0, 0.8f}), kBackground)) << "sheared, not a rotated square";
  EXPECT_TRUE(near(at({1.2f, 0.5f}), kBackground));
}

TEST_F(RenderTest, OverridePictureIsShownInsteadWhileItLoads) {
  Image* image = addImage("img", nullptr, {2, 2}, Color::white());
  image->setPicture("pic/red");
  shoot();
  EXPECT_TRUE(near(at({0, 0}), kRed));

  image->setOverridePicture("pic/blue");
  shoot();
  EXPECT_TRUE(near(at({0, 0}), kBlue));
  EXPECT_TRUE(near(at({0.9f, 0.9f}), kBlue)) << "fills the rectangle";

  size_t lines = log::lineCount();
  image->setOverridePicture("pic/none");
  shoot();
  shoot();
  EXPECT_TRUE(near(at({0, 0}), kRed));
  EXPECT_EQ(log::lineCount(), lines + 1) << "one warning for the missing picture, not one per frame";
}

TEST_F(RenderTest, LabelRendersItsTextOnlyWhenItChanges) {
  Label* label = addLabel("Level 12", {0, 0}, 0.8f);
  shoot();
  shoot();
  EXPECT_EQ(label->renderCount(), 1);
  label->setColor({0, 0, 0, 0.5f});  // alpha is applied at draw time
  label->node().setLocalScale({0.95f, 0.95f});  // a small shrink stays on the same size step
  shoot();
  EXPECT_EQ(label->renderCount(), 1);
  label->setText("Level 13");
  shoot();
  EXPECT_EQ(label->renderCount(), 2);
  label->setColor({1, 0, 0, 1});
  shoot();
  EXPECT_EQ(label->renderCount(), 3);
  EXPECT_GT(count(0, 430, kW, 530, [](Rgb p) { return p.r > 200 && p.g < 60; }), 100);
}

TEST_F(RenderTest, LabelAlignsInsideItsRectangle) {
  struct Case {
    Label::Align alignment;
    int darkLeft, darkRight;  // whether dark pixels are expected left / right of the centre
  };
  for (Case c : {Case{Label::Align::Left, 1, 0}, Case{Label::Align::Right, 0, 1}, Case{Label::Align::Centre, 1, 1}}) {
    SCOPED_TRACE(int(c.alignment));
    Label* label = addLabel("Level 12", {0, 0}, 0.8f);
    label->node().rect().size = {8, 1};
    label->alignment = c.alignment;
    shoot();
    EXPECT_EQ(count(0, 460, 250, 500, dark) > 50, bool(c.darkLeft));
    EXPECT_EQ(count(290, 460, kW, 500, dark) > 50, bool(c.darkRight));
    label->node().destroy();
  }
}

TEST_F(RenderTest, SliderFillsTheLeftShareOfItsRectangle) {
  Node* n = engine.createNode("gauge");
  n->rect().size = {4, 1};
  auto* slider = n->addComponent<Slider>();
  slider->backgroundColor = {1, 0, 0, 1};
  slider->setColor({0, 0, 1, 1});
  slider->setValue(0.25f);
  shoot();
  EXPECT_TRUE(near(at({-1.6f, 0}), kBlue));
  EXPECT_TRUE(near(at({-0.5f, 0}), kRed));
  EXPECT_TRUE(near(at({1.9f, 0}), kRed));
  slider->setValue(7);
  EXPECT_EQ(slider->value(), 1);
}

TEST_F(RenderTest, AnimatorLoopsFramesOnItsSpriteAndRefusesUnknownStates) {
  Node* n = engine.createNode("dog");
  auto* sprite = n->addComponent<Sprite>();
  auto* animator = n->addComponent<Animator>();
  animator->states = {"still", "blink"};
  animator->frames = {"pic/red", "pic/red pic/blue"};
  animator->fps = {10, 10};
  animator->initialState = "blink";
  shoot();
  EXPECT_EQ(animator->currentState(), "blink");
  EXPECT_EQ(sprite->picture.path, "pic/red");
  for (int i = 0; i < 6; ++i) engine.frame(1.0 / 60);  // 0.1 s later: the second frame
  shoot();
  EXPECT_EQ(sprite->picture.path, "pic/blue");
  EXPECT_TRUE(near(at({0, 0}), kBlue));
  for (int i = 0; i < 5; ++i) engine.frame(1.0 / 60);  // and round again
  EXPECT_EQ(sprite->picture.path, "pic/red");
  shoot();
  EXPECT_TRUE(near(at({0, 0}), kRed)) << "a frame that comes round again shows its own picture";

  size_t lines = log::lineCount();
  EXPECT_FALSE(animator->play("run"));
  EXPECT_EQ(log::lineCount(), lines + 1);
  EXPECT_EQ(animator->currentState(), "blink");
  EXPECT_TRUE(animator->play("still"));
  for (int i = 0; i < 20; ++i) engine.frame(1.0 / 60);
  EXPECT_EQ(sprite->picture.path, "pic/red");

  // The state played replaced in mid-frame: the next update counts its own pictures. At 0.25 s
  // the third frame of three is due, where two pictures would show the first again.
  EXPECT_TRUE(animator->play("blink"));
  for (int i = 0; i < 14; ++i) engine.frame(1.0 / 60);
  EXPECT_EQ(sprite->picture.path, "pic/red");
  animator->addState("blink", {"pic/red", "pic/blue", "pic/green"}, 10);
  engine.frame(1.0 / 60);
  EXPECT_EQ(sprite->picture.path, "pic/green");
}

TEST_F(RenderTest, ChangedPicturePixelsShowAfterPixelsChanged) {
  Image* image = addImage("img", nullptr, {2, 2}, Color::white());
  image->setPicture("pic/red");
  shoot();
  auto pic = image->shownPicture();
  ASSERT_NE(pic, nullptr);
  SDL_FillRect(pic->surface(), nullptr, SDL_MapRGBA(pic->surface()->format, 0, 255, 0, 255));
  pic->pixelsChanged();
  shoot();
  EXPECT_TRUE(near(at({0, 0}), kGreen));
}

TEST(RenderSetup, BadSizesAndPathsFailWithALogLine) {
  size_t lines = log::lineCount();
  EXPECT_EQ(makeHeadlessRenderer(0, 100), nullptr);
  EXPECT_EQ(makeHeadlessRenderer(100, -1), nullptr);
  EXPECT_EQ(log::lineCount(), lines + 2);
  auto renderer = makeHeadlessRenderer(8, 8);
  ASSERT_NE(renderer, nullptr);
  EXPECT_FALSE(renderer->screenshot("/nonexistent-dir/x.png"));
  EXPECT_EQ(log::lineCount(), lines + 3);
}

TEST(RenderSetup, WindowRendererDrawsAndShootsOnTheDummyDisplay) {
  Engine engine;
  auto window = makeWindowRenderer("render test", 270, 480);
  ASSERT_NE(window, nullptr) << "SDL_VIDEODRIVER=dummy provides a window surface";
  engine.setRenderer(std::move(window));
  Node* n = engine.createNode("box");
  n->rect().size = {20, 20};
  n->addComponent<Image>()->setColor({1, 0, 0, 1});
  engine.frame(1.0 / 60);
  EXPECT_EQ(engine.camera().screenWidth, 270);
  std::string png = (fs::temp_directory_path() / ("buzzpaw-window-" + std::to_string(::getpid()) + ".png")).string();
  ASSERT_TRUE(engine.renderer()->screenshot(png));
  SDL_Surface* shot = IMG_Load(png.c_str());
  ASSERT_NE(shot, nullptr);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
  Uint32 centre = static_cast<Uint32*>(argb->pixels)[240 * (argb->pitch / 4) + 135];
  EXPECT_EQ(centre & 0xFFFFFF, 0xFF0000u);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(shot);
  fs::remove(png);
}

// Triangles of a thick line: every vertex within its half width (plus the feather) of the path,
// colours running from start to end, and a join only where the line turns.
TEST(RenderLineGeometry, StaysWithinItsWidthAndColoursAlongItsLength) {
  LineMesh mesh;
  buildThickLine({{0, 0}}, 10, Color::white(), Color::white(), mesh);
  EXPECT_TRUE(mesh.vertices.empty());
  buildThickLine({{0, 0}, {100, 0}}, 0, Color::white(), Color::white(), mesh);
  EXPECT_TRUE(mesh.vertices.empty());

  buildThickLine({{0, 0}, {100, 0}}, 10, {1, 0, 0, 1}, {0, 0, 1, 1}, mesh);
  ASSERT_FALSE(mesh.indices.empty());
  EXPECT_EQ(mesh.indices.size() % 3, 0u);
  for (int i : mesh.indices) ASSERT_LT(size_t(i), mesh.vertices.size());
  for (auto& v : mesh.vertices) {
    float along = std::fmin(std::fmax(v.position.x, 0.f), 100.f);
    EXPECT_LE(std::hypot(v.position.x - along, v.position.y), 5.5f + 1e-3f);
    if (v.color.a == 255 && v.position.x <= 0) {
      EXPECT_EQ(v.color.r, 255);
    }
    if (v.color.a == 255 && v.position.x >= 100) {
      EXPECT_EQ(v.color.b, 255);
    }
  }

  auto vertices = [](std::vector<Vec2> points) {
    LineMesh m;
    buildThickLine(points, 10, Color::white(), Color::white(), m);
    return m.vertices.size();
  };
  size_t straight = vertices({{0, 0}, {50, 0}, {100, 0}});
  size_t bent = vertices({{0, 0}, {50, 0}, {50, 50}});
  EXPECT_GT(bent, straight) << "a right-angle turn gets a round join";
  EXPECT_GT(vertices({{5, 5}, {5, 5}}), 0u) << "a tap is a dot";
}

// Every character the game's content shows must be in the font: SDL_ttf cannot fall back.
TEST(RenderFont, CoversEveryCharacterOfTheContentAndTheGamesTexts) {
  std::vector<std::string> texts = {"访客ID：", "是否升级到 1.0.3 ?", "Level 12", "新版本大小："};
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& v) {
    if (v.is_string()) texts.push_back(v.get<std::string>());
    for (auto it = v.begin(); v.is_structured() && it != v.end(); ++it) {
      if (v.is_object()) texts.push_back(it.key());
      walk(*it);
    }
  };
  fs::path content = BUZZPAW_CONTENT_DIR;
  for (auto& entry : fs::recursive_directory_iterator(content)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    auto doc = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << entry.path();
    walk(doc);
  }
  std::string saved = contentRoot();
  setContentRoot(content.string());
  for (bool bold : {false, true}) {
    TTF_Font* font = fonts::get(bold, 24);
    ASSERT_NE(font, nullptr);
    for (auto& text : texts) {
      const unsigned char* s = reinterpret_cast<const unsigned char*>(text.c_str());
      while (*s) {
        // UTF-8 decoding: lead byte gives the length, continuation bytes 6 bits each.
        Uint32 cp = *s;
        int extra = cp >= 0xF0 ? 3 : cp >= 0xE0 ? 2 : cp >= 0xC0 ? 1 : 0;
        cp &= extra ? (0x3F >> extra) : 0x7F;
        ++s;
        for (int k = 0; k < extra && *s; ++k, ++s) cp = (cp << 6) | (*s & 0x3F);
        if (cp < 0x20) continue;
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << "U+" << std::hex << cp << " in \"" << text << "\"";
      }
    }
  }
  setContentRoot(saved);
}

// A dimming layer over nothing but the background (the results screen) is no pass of its own:
// the clear takes the colour it would leave, which must be exactly what SDL's own blended fills
// over the cleared background give; what is drawn after it shows over it.
TEST_F(RenderTest, FullScreenFillsOverTheBackgroundAloneLeaveTheColoursSdlWould) {
  const Color dim{0, 0, 0, 0.5f}, tint{1, 0.3f, 0.1f, 0.3f};
  addImage("dim", nullptr, {100, 100}, dim);
  addImage("tint", nullptr, {100, 100}, tint);
  addImage("card", nullptr, {2, 2}, Color{0, 0, 1, 1});
  shoot();
  SDL_Surface* bare = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_XRGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(bare);
  ASSERT_NE(sdl, nullptr);
  SDL_SetRenderDrawColor(sdl, Uint8(kBackground.r), Uint8(kBackground.g), Uint8(kBackground.b), 255);
  SDL_RenderClear(sdl);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  for (const Color& c : {dim, tint}) {
    SDL_SetRenderDrawColor(sdl, c.r8(), c.g8(), c.b8(), c.a8());
    SDL_RenderFillRect(sdl, nullptr);
  }
  SDL_RenderPresent(sdl);
  const Uint32 v = static_cast<const Uint32*>(bare->pixels)[0];
  const Rgb expected{int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)};
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(bare);
  for (Vec2 p : {Vec2{-4, 8}, Vec2{4, -8}, Vec2{1.5f, 0}}) EXPECT_TRUE(near(at(p), expected, 0));
  EXPECT_TRUE(near(at({0, 0}), kBlue, 0));
}

TEST_F(RenderTest, AMaskClipsItsSubtreeAndAFullScreenFillInsideItIsNoClear) {
  Image* frame = addImage("frame", nullptr, {2, 2}, Color{0, 0, 0, 0});
  frame->node().addComponent<RectMask>();
  // Red sticks out of the frame on the right; blue inside covers the whole screen.
  Image* red = addImage("red", &frame->node(), {2, 1}, Color{1, 0, 0, 1});
  red->node().setLocalPosition(Vec2{1.5f, 0});
  Image* wall = addImage("wall", &frame->node(), {100, 100}, Color{0, 0, 1, 1});
  red->node().setSiblingIndex(1);
  shoot();
  EXPECT_TRUE(near(at({0.2f, 0}), kBlue)) << "inside the frame";
  EXPECT_TRUE(near(at({0.8f, 0.2f}), kRed));
  EXPECT_TRUE(near(at({1.5f, 0}), kBackground)) << "the red part outside the frame is clipped";
  EXPECT_TRUE(near(at({-3, 5}), kBackground)) << "the full-screen blue did not clear the screen";
  (void)wall;
}

}  // namespace
}  // namespace engine
