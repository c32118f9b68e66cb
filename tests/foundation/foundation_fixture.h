// A fresh game world for foundation tests: a session of its own (so the configuration, the events
// record and the log start empty), every component type registered, the player data in memory,
// the analytics log in a temporary folder, desktop platform.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/events.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/platform.h"
#include "engine/engine_components.h"
#include "engine/store/store.h"
#include "foundation/common.h"
#include "app/game_components.h"
#include "foundation/wall_clock.h"
#include "tests/support/test_session.h"

class FoundationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::registerEngineComponents();
    registerGameComponents();
    previousDataDir_ = engine::dataDir();
    static int counter = 0;
    dataDir_ = std::filesystem::temp_directory_path() /
               ("buzzpaw-foundation-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dataDir_);
    engine::setDataDir(dataDir_.string());
    engine::Store::reopenInstance("");
    engine::platform::setKind(engine::platform::Kind::Desktop);
    engine::platform::setEditor(false);
  }
  void TearDown() override {
    engine::platform::setKind(engine::platform::Kind::Desktop);
    engine::platform::setEditor(false);
    wall_clock::set({});
    engine::setDataDir(previousDataDir_);
    std::filesystem::remove_all(dataDir_);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
  }
  // Recorded events of one kind, taken out of the record.
  static std::vector<nlohmann::json> takeEvents(const std::string& kind) {
    std::vector<nlohmann::json> out;
    for (auto& e : engine::events::take())
      if (e["kind"] == kind) out.push_back(e);
    return out;
  }
  static bool logHas(const std::string& part) {
    for (auto& line : engine::log::takeRecent())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  test_support::TestSession session_;
  engine::Engine engine;
  std::filesystem::path dataDir_;
  std::string previousDataDir_;
};
