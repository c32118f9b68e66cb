// The layer table and its collision matrix, and what a broken settings file falls back to.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/physics/collision_layers.h"

namespace engine {
namespace {

// Matches any part of a line, so a test can give just the start of a message.
bool loggedWith(const std::string& text) {
  for (const auto& line : log::takeRecent())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

TEST(PhysicsLayers, ShippedSettingsNameTheGameLayersAndKeepUiOutOfThePhysics) {
  CollisionLayers layers;
  ASSERT_TRUE(layers.loadFile(BUZZPAW_CONTENT_DIR "/settings/physics.json"));
  // An unknown name gives -1, so an index of 0 or more proves that the file names the layer.
  for (const char* name : {"Default", "UI", "Lines", "node_miFeng"}) EXPECT_GE(layers.index(name), 0) << name;
  int def = layers.index("Default"), ui = layers.index("UI"), lines = layers.index("Lines"),
      bees = layers.index("node_miFeng");
  EXPECT_FALSE(layers.collide(ui, def));
  EXPECT_FALSE(layers.collide(def, ui));
  EXPECT_TRUE(layers.collide(lines, bees));
  EXPECT_TRUE(layers.collide(def, lines));
  EXPECT_TRUE(layers.collide(bees, bees));
}

TEST(PhysicsLayers, IgnoredPairsAreSymmetric) {
  CollisionLayers layers;
  // The pair is written B before A but asked about in both orders below. A matrix filled in one
  // direction only would fail one of the two checks.
  ASSERT_TRUE(layers.load(nlohmann::json::parse(R"({"layers": ["Default", "A", "B"], "ignoredPairs": [["B", "A"]]})"),
                          "test"));
  int a = layers.index("A"), b = layers.index("B");
  EXPECT_EQ(layers.count(), 3);
  EXPECT_FALSE(layers.collide(a, b));
  EXPECT_FALSE(layers.collide(b, a));
  // Ignoring a pair leaves each of its layers still colliding with itself.
  EXPECT_TRUE(layers.collide(a, a));
  EXPECT_TRUE(layers.collide(b, layers.index("Default")));
  EXPECT_EQ(layers.index("C"), -1);
}

TEST(PhysicsLayers, BadSettingsLogAndLeaveEverythingColliding) {
  // Each text is valid JSON with one thing wrong in its content: no object at the top, layers that
  // are no list, no Default, a repeated name, a name that is a number, a pair with an unknown
  // layer, a pair of one name.
  const char* bad[] = {
      R"([1, 2])",
      R"({"layers": "Default"})",
      R"({"layers": ["A", "B"]})",
      R"({"layers": ["Default", "Default"]})",
      R"({"layers": ["Default", 3]})",
      R"({"layers": ["Default", "A"], "ignoredPairs": [["A", "Nope"]]})",
      R"({"layers": ["Default", "A"], "ignoredPairs": [["A"]]})",
  };
  for (const char* text : bad) {
    CollisionLayers layers;
    // Drops earlier lines, so that a message from the previous case can't pass for this one's.
    log::takeRecent();
    EXPECT_FALSE(layers.load(nlohmann::json::parse(text), "test")) << text;
    EXPECT_TRUE(loggedWith("physics.load: test")) << text;
    // Even texts that name two good layers leave just one: a failed load keeps nothing of what it
    // read.
    EXPECT_EQ(layers.count(), 1) << text;
    EXPECT_TRUE(layers.collide(0, 0)) << text;
  }
}

TEST(PhysicsLayers, MissingOrUnparsableFileLogs) {
  CollisionLayers layers;
  log::takeRecent();
  EXPECT_FALSE(layers.loadFile("/nonexistent/physics.json"));
  EXPECT_TRUE(loggedWith("physics.load: cannot open /nonexistent/physics.json"));
  // This source file stands in for a broken one: it exists and opens, but isn't JSON.
  EXPECT_FALSE(layers.loadFile(BUZZPAW_TESTS_DIR "/engine/physics_layers_test.cpp"));
  EXPECT_TRUE(loggedWith("physics.load:"));
  EXPECT_EQ(layers.index("Default"), 0);
}

}  // namespace
}  // namespace engine
