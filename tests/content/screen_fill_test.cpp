// The game on screens of other aspects than its 9:16 canvas, through the real binary
// (tests/scenarios/screen_fill.txt): on a tall phone, a 4:3 tablet and a 21:9 phone the letterbox
// bars show the background above and the ground below and beside, never the bare clear colour
// under the ground; the caption counts the dogs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <nlohmann/json.hpp>

#include "tests/support/run_binary.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Rgb {
  int r, g, b;
};
bool near(Rgb p, Rgb c, int tolerance = 10) {
  return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance;
}
constexpr Rgb kDayBackground{246, 246, 246};  // #F6F6F6, also the camera's clear colour

class Shot {
 public:
  explicit Shot(const fs::path& png) {
    if (SDL_Surface* loaded = IMG_Load(png.c_str())) {
      surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Shot() { SDL_FreeSurface(surface_); }
  Shot(const Shot&) = delete;
  Shot& operator=(const Shot&) = delete;
  bool ok() const { return surface_ != nullptr; }
  int w() const { return surface_->w; }
  int h() const { return surface_->h; }
  Rgb at(int x, int y) const {
    Uint32 v = static_cast<const Uint32*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
    return {int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)};
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

std::string text(const Rgb& p) {
  return std::to_string(p.r) + " " + std::to_string(p.g) + " " + std::to_string(p.b);
}

// Runs tests/scenarios/<name> with its SHOTS/ folder in root/shots; every command must succeed.
test_support::Answers runWithShots(const fs::path& root, const std::string& name) {
  fs::remove_all(root);
  fs::create_directories(root / "shots");
  std::ifstream in(std::string(BUZZPAW_TESTS_DIR) + "/scenarios/" + name);
  std::stringstream script;
  for (std::string line; std::getline(in, line);) {
    for (size_t at; (at = line.find("SHOTS/")) != std::string::npos;)
      line.replace(at, 6, (root / "shots").string() + "/");
    script << line << "\n";
  }
  std::ofstream(root / name) << script.str();
  int status = -1;
  test_support::Answers answers(test_support::runBinary(
      "--seed 7 --data-dir " + (root / "data").string() + " --script " + (root / name).string(), status));
  EXPECT_EQ(status, 0);
  answers.expectAllOk();
  return answers;
}

TEST(ScreenFill, BarsContinueTheBackgroundAndTheGroundAndTheCaptionCountsTheDogs) {
  const fs::path root = fs::temp_directory_path() / ("buzzpaw-screen-fill-" + std::to_string(getpid()));
  test_support::Answers answers = runWithShots(root, "screen_fill.txt");
  EXPECT_EQ(answers["caption"]["text"], "Draw one line to keep the dog safe!");
  EXPECT_EQ(answers["title16"]["text"], "Level 16");
  EXPECT_EQ(answers["caption16"]["text"], "Draw one line to keep the dogs safe!");

  for (const char* name : {"1080x2340", "1080x1920", "1536x2048", "1080x2520"}) {
    Shot shot(root / "shots" / (std::string(name) + ".png"));
    ASSERT_TRUE(shot.ok()) << name;
    // Where the 1080 × 1920 canvas lies on this screen, letterboxed.
    const float scale = std::min(shot.w() / 1080.f, shot.h() / 1920.f);
    const int vw = int(std::lround(1080 * scale)), vh = int(std::lround(1920 * scale));
    const int vx = (shot.w() - vw) / 2, vy = (shot.h() - vh) / 2;
    const int groundY = vy + int((960 + 730) * scale);  // the middle of the ground
    // The canvas's own last row: the bottom of the ground, under the HUD buttons.
    const Rgb earth = shot.at(vx + 10, vy + vh - 2);
    EXPECT_FALSE(near(earth, kDayBackground)) << name << ": the ground reaches the canvas's bottom";
    struct Probe {
      int x, y;
      Rgb expected;
      const char* what;
    };
    std::vector<Probe> probes = {{shot.w() / 2, 3, kDayBackground, "the top edge shows the background"},
                                 {shot.w() / 2, shot.h() - 3, earth, "the bottom edge shows the earth"},
                                 {3, shot.h() - 3, earth, "the bottom-left corner shows the earth"},
                                 {shot.w() - 3, shot.h() - 3, earth, "the bottom-right corner shows the earth"}};
    if (vx > 4) {
      probes.push_back({3, groundY, shot.at(vx + 3, groundY), "the left bar continues the ground"});
      probes.push_back({shot.w() - 3, groundY, shot.at(vx + vw - 4, groundY), "the right bar continues the ground"});
      probes.push_back({3, vy + vh / 2, kDayBackground, "the left bar shows the background above the ground"});
    }
    for (const Probe& p : probes) {
      const Rgb seen = shot.at(p.x, p.y);
      EXPECT_TRUE(near(seen, p.expected)) << name << ": " << p.what << " (" << p.x << ", " << p.y << "): " << text(seen)
                                          << " instead of " << text(p.expected);
    }
  }
  fs::remove_all(root);
}

TEST(ScreenFill, TheTestAdScreenCoversTallAndWideScreensWhole) {
  const fs::path root = fs::temp_directory_path() / ("buzzpaw-screen-fill-ad-" + std::to_string(getpid()));
  test_support::Answers answers = runWithShots(root, "screen_fill_ad.txt");
  EXPECT_TRUE(answers["adUp"]["self"]);
  for (const char* name : {"540x1200", "1080x2400", "1536x2048"}) {
    Shot shot(root / "shots" / (std::string(name) + ".png"));
    ASSERT_TRUE(shot.ok()) << name;
    // The cover is near black; the game's background and ground under it are far lighter.
    const int w = shot.w(), h = shot.h();
    const std::vector<std::pair<int, int>> edges = {{w / 2, 2}, {w / 2, h - 3}, {2, 2}, {w - 3, h - 3},
                                                    {2, h / 2}, {w - 3, h / 2}};
    for (const auto& [x, y] : edges) {
      const Rgb seen = shot.at(x, y);
      EXPECT_TRUE(seen.r < 60 && seen.g < 60 && seen.b < 70)
          << name << ": (" << x << ", " << y << ") shows " << text(seen) << ", not the ad's cover";
    }
  }
  fs::remove_all(root);
}

}  // namespace
