// A small game world for the actors' tests: the scene paths the actors look up (Canvas with the
// effects layer, the level container, the audio node), a level with a content node, and the
// actors' own templates.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "audio/audio_controller.h"
#include "engine/content/resources.h"
#include "engine/content/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/platform.h"
#include "engine/engine_components.h"
#include "engine/store/store.h"
#include "app/game_components.h"
#include "tests/support/test_session.h"

class ActorTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  void SetUp() override {
    engine::registerEngineComponents();
    registerGameComponents();
    engine::Store::reopenInstance("");
    engine::platform::setEditor(false);
    canvas = engine.createNode("Canvas");
    canvas->setLocalScale({0.01f, 0.01f});
    effects = engine.createNode("node_fx", canvas);
    game = engine.createNode("node_game", canvas);
    levelContainer = engine.createNode("node_level", game);
    levelNode = engine.createNode("level_1", levelContainer);
    content = engine.createNode("node_neiRong", levelNode);
    engine.createNode("node_yinXiao")->addComponent<AudioController>();
    engine::log::takeRecent();
  }

  engine::Node* spawn(const std::string& path, engine::Vec2 at, engine::Node* parent = nullptr) {
    auto tpl = engine.resources().loadTemplate(path);
    if (!tpl) {
      ADD_FAILURE() << "no template " << path;
      return nullptr;
    }
    engine::Node* node = tpl->instantiate(engine, parent ? parent : content, true);
    node->setLocalPosition(at);
    return node;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
  static bool logHas(const std::string& part) {
    for (auto& line : engine::log::takeRecent())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  // A session of its own: the store, the configuration and the log start empty.
  test_support::TestSession session_;
  engine::Engine engine;
  engine::Node* canvas = nullptr;
  engine::Node* effects = nullptr;
  engine::Node* game = nullptr;
  engine::Node* levelContainer = nullptr;
  engine::Node* levelNode = nullptr;
  engine::Node* content = nullptr;
};
