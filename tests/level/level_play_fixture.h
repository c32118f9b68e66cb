// A play field for the level-play tests: the fixture canvas (game area, level container, drawer,
// HUD with its ink gauge, error line and title, results node), the audio node, and helpers to
// enter the fixture level and move the finger in world units.
#pragma once

#include <string>

#include "audio/audio_controller.h"
#include "engine/content/template.h"
#include "engine/core/node.h"
#include "engine/input/input.h"
#include "foundation/global.h"
#include "foundation/player_data.h"
#include "foundation/scene_names.h"
#include "level/LinesDrawer.h"
#include "level/level.h"
#include "level/node_game.h"
#include "tests/foundation/foundation_fixture.h"

class LevelPlayTest : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    PlayerData::setZhenDong(1);
    engine.createNode("node_yinXiao")->addComponent<AudioController>();
    auto canvas = engine::Template::load(fixture("play_canvas.json"), "play_canvas");
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(canvas->instantiate(engine, nullptr, true), nullptr);
    drawer = engine.find("Canvas/node_game/LinesDrawer")->getComponent<LinesDrawer>();
    game = engine.find("Canvas/node_game")->getComponent<node_game>();
    ASSERT_NE(drawer, nullptr);
    ASSERT_NE(game, nullptr);
    frames(1);
    engine::events::take();
  }

  static std::string fixture(const std::string& name) {
    return std::string(BUZZPAW_TESTS_DIR) + "/level/fixtures/" + name;
  }

  // Enters the fixture level the way the HUD does: built switched off, named, switched on, its
  // content switched on; then the entry step runs.
  level* enter(const std::string& id) {
    auto source = engine::Template::load(fixture("level_fixture.json"), "level_fixture");
    if (!source) return nullptr;
    engine::Node* made = source->instantiate(engine, engine.find("Canvas/node_game/node_level"), false);
    made->setName("level_" + id);
    made->setActive(true);
    made->findChild("node_neiRong")->setActive(true);
    frames(2);
    return made->getComponent<level>();
  }
  engine::Node* content(level* l) { return l->node().findChild("node_neiRong"); }

  void touch(const char* what, engine::Vec2 world) {
    const engine::Vec2 screen = engine.camera().worldToScreen(world);
    if (std::string(what) == "down") engine.input().pointerDown(screen);
    else engine.input().pointerMove(screen);
    frames(1);
  }
  void lift() {
    engine.input().pointerUp();
    frames(1);
  }
  // Down at `from`, then one frame per further step of `step`: `points` frames in all.
  void stroke(engine::Vec2 from, engine::Vec2 step, int points) {
    touch("down", from);
    for (int i = 1; i < points; ++i) touch("move", from + step * static_cast<float>(i));
  }
  void runSeconds(double s) {
    const double until = engine.time().time + s;
    while (engine.time().time < until - 1e-9) frames(1);
  }
  int vibrations(int ms) {
    int n = 0;
    for (auto& e : takeEvents("vibrate")) n += e["ms"] == ms;
    return n;
  }

  LinesDrawer* drawer = nullptr;
  node_game* game = nullptr;
};
