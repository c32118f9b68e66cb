// The game's pictures and dog skins as the engine sees them: every picture under content/Img
// decodes at the size its file declares and actually draws something, gradients use the only
// coordinates the decoder honours, docs/art.md tells the true sizes, and every skin template
// builds with its four faces over a picture that covers the dog's round body. The art generator
// rebuilds the committed pictures and skins byte for byte; the few it does not write are marked
// as drawn by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <SDL2/SDL.h>

#include "engine/content/resources.h"
#include "engine/content/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/engine_components.h"
#include "engine/render/animator.h"
#include "engine/render/picture.h"
#include "engine/render/sprite.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Resource path ("Img/ui/coin") → picture file, for every picture in the content folder.
std::map<std::string, fs::path> contentPictures() {
  std::map<std::string, fs::path> out;
  fs::path root = fs::path(BUZZPAW_CONTENT_DIR);
  for (auto& entry : fs::recursive_directory_iterator(root / "Img")) {
    auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".svg" && ext != ".png")) continue;
    fs::path relative = fs::relative(entry.path(), root);
    out[relative.replace_extension().generic_string()] = entry.path();
  }
  return out;
}

Uint8 alphaAt(SDL_Surface* s, int x, int y) {
  Uint32 pixel = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
  return Uint8(pixel >> 24);  // ARGB8888
}

// Share of the picture's pixels that are not fully transparent.
double coverage(const engine::Picture& picture) {
  SDL_Surface* s = picture.surface();
  SDL_LockSurface(s);
  long drawn = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) drawn += alphaAt(s, x, y) > 0;
  SDL_UnlockSurface(s);
  return double(drawn) / (double(s->w) * s->h);
}

class ArtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::registerEngineComponents();
    engine::setContentRoot(BUZZPAW_CONTENT_DIR);
    engine::log::takeRecent();
  }
  engine::Engine engine;
};

TEST_F(ArtTest, EveryPictureDecodesAtItsDeclaredSizeAndDrawsSomething) {
  auto pictures = contentPictures();
  ASSERT_GE(pictures.size(), 74u);  // the generated art alone is 74 pictures
  const std::regex declared(R"re(<svg[^>]*\swidth="(\d+)"\s+height="(\d+)")re");
  for (auto& [path, file] : pictures) {
    SCOPED_TRACE(path);
    auto picture = engine::PictureRef{path, nullptr}.get();
    ASSERT_TRUE(picture) << "does not decode";
    EXPECT_GE(picture->width(), 8);
    EXPECT_GE(picture->height(), 8);
    EXPECT_LE(picture->width(), 1920);
    EXPECT_LE(picture->height(), 1920);
    EXPECT_GT(coverage(*picture), 0.05) << "nearly empty: shapes the decoder skipped?";
    if (file.extension() != ".svg") continue;
    std::smatch size;
    std::string text = readFile(file);
    ASSERT_TRUE(std::regex_search(text, size, declared)) << "no width and height on <svg>";
    EXPECT_EQ(picture->width(), std::stoi(size[1]));
    EXPECT_EQ(picture->height(), std::stoi(size[2]));
  }
}

TEST_F(ArtTest, GradientsUsePercentagesSinceFractionsRenderFlat) {
  const std::regex gradient(R"re(<(linear|radial)Gradient[^>]*>)re");
  const std::regex coordinate(R"re(\s(x1|y1|x2|y2|cx|cy|r|fx|fy)="([^"]*)")re");
  int gradients = 0;
  for (auto& [path, file] : contentPictures()) {
    if (file.extension() != ".svg") continue;
    std::string text = readFile(file);
    for (std::sregex_iterator g(text.begin(), text.end(), gradient), end; g != end; ++g) {
      ++gradients;
      std::string tag = g->str();
      for (std::sregex_iterator c(tag.begin(), tag.end(), coordinate); c != end; ++c)
        EXPECT_EQ((*c)[2].str().back(), '%') << path << ": " << tag;
    }
  }
  EXPECT_GT(gradients, 50);
}

TEST_F(ArtTest, DocumentedSizesAreTheDecodedOnes) {
  std::string doc = readFile(fs::path(BUZZPAW_TESTS_DIR) / ".." / "docs" / "art.md");
  const std::regex row(R"re(\| `(Img/[^`]+)` \| (\d+) × (\d+) \|)re");
  int rows = 0;
  for (std::sregex_iterator r(doc.begin(), doc.end(), row), end; r != end; ++r) {
    ++rows;
    std::string path = (*r)[1];
    SCOPED_TRACE(path);
    auto picture = engine::PictureRef{path, nullptr}.get();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), std::stoi((*r)[2]));
    EXPECT_EQ(picture->height(), std::stoi((*r)[3]));
  }
  EXPECT_GE(rows, 40);
}

TEST_F(ArtTest, EverySkinBuildsWithFourFacesCoveringTheDogsBody) {
  for (int n = 1; n <= 8; ++n) {
    std::string skin = "ndog_" + std::to_string(n);
    SCOPED_TRACE(skin);
    auto source = engine.resources().loadTemplate("prefab/renWu/" + skin);
    ASSERT_TRUE(source);
    engine::Node* node = engine.instantiate(*source, nullptr);
    ASSERT_NE(node, nullptr);
    auto* animator = node->getComponent<engine::Animator>();
    auto* sprite = node->getComponent<engine::Sprite>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(sprite, nullptr);
    for (int face = 1; face <= 4; ++face) {
      std::string state = skin + "_" + std::to_string(face);
      ASSERT_TRUE(animator->play(state)) << state;
      EXPECT_EQ(sprite->picture.path, "Img/renWu/" + state);
      auto picture = sprite->picture.get();
      ASSERT_TRUE(picture) << state;
      // At the local scale 100 the game gives the skin, one local unit is 100 canvas units: the
      // picture must then show at its own pixel size.
      EXPECT_FLOAT_EQ(sprite->drawnSize().x * 100, float(picture->width()));
      EXPECT_FLOAT_EQ(sprite->drawnSize().y * 100, float(picture->height()));
      // The body collider is a circle of radius ~60 about the picture's centre: all of the disc
      // inside the outline must be opaque in every face.
      SDL_Surface* s = picture->surface();
      SDL_LockSurface(s);
      int holes = 0;
      for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
          float dx = x + 0.5f - s->w / 2.f, dy = y + 0.5f - s->h / 2.f;
          if (dx * dx + dy * dy <= 57.f * 57.f) holes += alphaAt(s, x, y) < 250;
        }
      SDL_UnlockSurface(s);
      EXPECT_EQ(holes, 0) << state;
    }
    EXPECT_FALSE(animator->hasState(skin + "_5"));  // exactly four faces
  }
  EXPECT_EQ(engine::log::takeRecent(), std::vector<std::string>{});
}

TEST(ArtGenerator, RebuildsTheSameBytesAndEveryOtherPictureIsMarkedHandMade) {
  const fs::path out = fs::temp_directory_path() / ("buzzpaw-art-" + std::to_string(getpid()));
  fs::remove_all(out);
  const std::string script = std::string(BUZZPAW_TESTS_DIR) + "/../tools/art/make_art.py";
  const std::string command = "python3 '" + script + "' --out '" + out.string() + "' >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const fs::path content(BUZZPAW_CONTENT_DIR);
  size_t written = 0;
  for (auto& entry : fs::recursive_directory_iterator(out)) {
    if (!entry.is_regular_file()) continue;
    ++written;
    const fs::path relative = fs::relative(entry.path(), out);
    EXPECT_TRUE(readFile(entry.path()) == readFile(content / relative)) << relative << " differs from content/";
  }
  EXPECT_GT(written, 70u);
  const std::string mark = "<!-- Drawn by hand: tools/art/make_art.py does not write this picture. -->";
  for (const auto& [resource, file] : contentPictures()) {
    if (fs::exists(out / fs::relative(file, content))) continue;
    EXPECT_NE(readFile(file).find(mark), std::string::npos)
        << resource << " is neither written by the generator nor marked as drawn by hand";
  }
  fs::remove_all(out);
}

}  // namespace
