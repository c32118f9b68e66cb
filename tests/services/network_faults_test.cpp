// The reference server's faults while the game boots, plays and downloads, in the real game scene:
// the boot's configuration and the reward backend's calls meet each fault, the level is played to
// its end meanwhile, the built-in defaults stay, and each failed call says so in one log line. That
// nothing waits for the network is shown by construction: frames keep running, and the level is
// decided, while the server stalls. A download meets the faults a file can meet while a level is
// played; then the server goes away in the middle of its answers.
#include <filesystem>
#include <iostream>
#include <sstream>

#include "app/front_end.h"
#include "app/level_attempt.h"
#include "app/runner.h"
#include "engine/web/web_client.h"
#include "foundation/CorvaWebRequestMgr.h"
#include "services/orvinGameSDK.h"
#include "services/tessarSDK.h"
#include "tests/foundation/served_fixture.h"

namespace {

using nlohmann::json;

class NetworkFaultsTest : public ServedTest {
 protected:
  void SetUp() override {
    ServedTest::SetUp();
    orvinGameSDK::url = server.root() + "gameConfigs/";
    tessarSDK::url = server.root() + "api/v1/";
    server.control({{"configs", {{orvinGameSDK::configFileName(), json{{"code", 0}, {"msg", "ok"}, {"data", {{"enable", true}}}}}}}});
  }
  void TearDown() override {
    orvinGameSDK::url = orvinGameSDK::defaultUrl();
    tessarSDK::url = tessarSDK::defaultUrl();
    engine::WebClient::setTestSecondMilliseconds(1000);
    ServedTest::TearDown();
  }
  // Log lines that start with a prefix, taken out of the log.
  static int linesWith(std::vector<std::string>& lines, const std::string& part) {
    int n = 0;
    for (const std::string& l : lines) n += l.find(part) != std::string::npos;
    return n;
  }
  std::ostringstream out;
  app::ScriptRunner runner{engine, out};
};

TEST_F(NetworkFaultsTest, EveryFaultDuringBootAndPlayLeavesTheGamePlayingWithTheDefaultsAndOneLine) {
  struct Case {
    const char* fault;
    bool failsWithALine;  // false: a sound answer (none, or one that only comes late)
  } cases[] = {{"", false}, {"refused", true}, {"status500", true}, {"slow", false}, {"cut", true},
               {"notjson", true}, {"code1", true},     {"huge", true}};
  for (const Case& c : cases) {
    const std::string fault = c.fault;
    engine::Engine game;
    app::ScriptRunner player(game, out);
    Common::resetToDefaults();
    engine::log::takeRecent();
    if (fault == "refused") {
      const std::string nobody = "https://127.0.0.1:" + std::to_string(test_support::refusedPort()) + "/";
      orvinGameSDK::url = nobody + "gameConfigs/";
      tessarSDK::url = nobody + "api/v1/";
    } else {
      server.control({{"fault", fault}, {"slowSeconds", 3}});
    }
    ASSERT_TRUE(app::startScene(game, "scenes/boot")) << fault;
    // A few milliseconds of wall time a frame, as on a phone, so a loopback answer can come while
    // the bar fills (one that comes after is dropped with the boot scene).
    for (int i = 0; i < 600 && !game.find("Canvas/node_ui/node_zhuYe"); ++i) {
      game.frame(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::vector<std::string> lines = engine::log::takeRecent();
    app::LevelAttempt attempt(game, player);
    std::string error;
    ASSERT_TRUE(attempt.reachHome(error)) << fault << ": " << error;
    // The reward backend asked during the level, as the game asks it when a stage is done.
    bool stageAnswered = false;
    int framesInFlight = 0;
    bool called = false;
    const app::AttemptResult result = attempt.play("1015", app::StrokeKind::Hint, {0, 0}, [&](double) {
      if (!called) tessarSDK::stage_complete(1, [&](const json&) { stageAnswered = true; });
      called = true;
      framesInFlight += game.web().inFlight() > 0;
    });
    EXPECT_EQ(result.outcome, "won") << fault;
    // Measured, not judged (wall time depends on the machine): docs/hardening.md keeps the figures.
    const json perf = player.execute({"perf"});
    std::cout << "network fault " << (fault.empty() ? "none" : fault) << ": " << perf["frames"] << " frames of play, the longest "
              << perf["frameMsMax"] << " ms, " << perf["framesOver20ms"] << " over 20 ms\n";
    EXPECT_EQ(Common::get().guanQiaPaiXu, Common::defaultLevelOrder()) << fault << ": the built-in order stays";
    EXPECT_TRUE(Common::get().interstitial && Common::get().rewarded && Common::get().banner) << fault;
    if (fault == "slow") {
      // Three seconds of stall against a level of five: it was played to its end around the wait.
      EXPECT_GT(framesInFlight, 60) << "frames ran while the server stalled";
      EXPECT_FALSE(stageAnswered) << "decided before the answer came";
    }
    // The calls end (answer or failure) within a few seconds of wall time, frames running all along.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (game.web().inFlight() > 0 && std::chrono::steady_clock::now() < until) {
      game.frame(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(game.web().inFlight(), 0u) << fault;
    game.frame(1.0 / 60);
    for (const std::string& w : result.warnings) lines.push_back(w);
    for (const std::string& l : engine::log::takeRecent()) lines.push_back(l);
    if (c.failsWithALine) {
      EXPECT_EQ(linesWith(lines, "orvinGameSDK.configs:"), 1) << fault << ": one line for the boot's configuration";
      EXPECT_EQ(linesWith(lines, "tessarSDK.stage_complete:"), 1) << fault << ": one line for the stage call";
      EXPECT_FALSE(stageAnswered) << fault << ": a failed call does not answer as a success";
    } else {
      EXPECT_TRUE(stageAnswered) << fault << ": the late answer is taken";
    }
    for (const std::string& l : lines) EXPECT_EQ(l.rfind("error:", 0), std::string::npos) << fault << ": " << l;
    orvinGameSDK::url = server.root() + "gameConfigs/";
    tessarSDK::url = server.root() + "api/v1/";
    server.control({{"fault", ""}});
  }
}

TEST_F(NetworkFaultsTest, ADownloadMeetingEachFaultWhileALevelIsPlayedEndsOnceAndLeavesNoFile) {
  ASSERT_TRUE(app::startScene(engine, "scenes/boot"));
  app::LevelAttempt attempt(engine, runner);
  std::string error;
  ASSERT_TRUE(attempt.reachHome(error)) << error;
  // A second of a time limit lasts 100 ms here: the 2 s limit below is 0.2 s against a 3 s stall.
  engine::WebClient::setTestSecondMilliseconds(100);
  const std::string nobody = "https://127.0.0.1:" + std::to_string(test_support::refusedPort()) + "/";
  struct Case {
    const char* name;
    std::string url;
    int timeout;
    bool succeeds;
  } cases[] = {{"refused", nobody + "files/blob?bytes=1000", 0, false},
               {"status500", server.root() + "files/status500", 0, false},
               {"slow past the time limit", server.root() + "files/slow?seconds=3", 2, false},
               {"huge (a file has no size limit)", server.root() + "files/blob?bytes=" + std::to_string(64 << 20), 0, true}};
  for (const Case& c : cases) {
    const std::filesystem::path target = dataDir_ / "download.bin";
    std::filesystem::create_directories(dataDir_);
    std::filesystem::remove(target);
    int finals = 0;
    std::string downloadError;
    int framesInFlight = 0;
    bool started = false;
    const app::AttemptResult result = attempt.play("1015", app::StrokeKind::Hint, {0, 0}, [&](double) {
      if (!started)
        CorvaWebRequestMgr::Instance(engine)->Download(c.url, target.string(), [&](float, const WebRequestPtr& r) {
          if (!r->isDone()) return;
          ++finals;
          downloadError = r->error();
        }, c.timeout);
      started = true;
      framesInFlight += engine.web().inFlight() > 0;
    });
    EXPECT_EQ(result.outcome, "won") << c.name;
    ASSERT_TRUE(pump([&] { return finals > 0; }, 30)) << c.name;
    frames(3);
    EXPECT_EQ(finals, 1) << c.name;
    EXPECT_EQ(downloadError.empty(), c.succeeds) << c.name << ": " << downloadError;
    EXPECT_EQ(std::filesystem::exists(target), c.succeeds) << c.name;
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".part")) << c.name;
    if (c.succeeds) {
      EXPECT_EQ(std::filesystem::file_size(target), size_t{64} << 20) << c.name;
    }
    EXPECT_GT(framesInFlight, 0) << c.name;
  }
}

TEST_F(NetworkFaultsTest, TheServerGoingAwayMidAnswerEndsEveryTransferOnceAndTheGameGoesOn) {
  ASSERT_TRUE(app::startScene(engine, "scenes/boot"));
  app::LevelAttempt attempt(engine, runner);
  std::string error;
  ASSERT_TRUE(attempt.reachHome(error)) << error;
  const std::filesystem::path target = dataDir_ / "download.bin";
  std::filesystem::create_directories(dataDir_);
  int finals = 0;
  float lastProgress = 0;
  std::string downloadError;
  // 8 MB at 1 MB/s: the server is gone long before the end.
  CorvaWebRequestMgr::Instance(engine)->Download(
      server.root() + "files/blob?bytes=8000000&rate=1000000", target.string(),
      [&](float p, const WebRequestPtr& r) {
        if (!r->isDone()) {
          lastProgress = p;
          return;
        }
        ++finals;
        downloadError = r->error();
      },
      0);
  // And a signed call that waits on a stalled answer when the server dies.
  server.control({{"fault", "slow"}, {"slowSeconds", 30}});
  bool stageAnswered = false;
  tessarSDK::url = server.root() + "api/v1/";
  tessarSDK::stage_complete(2, [&](const json&) { stageAnswered = true; });
  ASSERT_TRUE(pump([&] { return lastProgress > 0.05f; }));
  server.goAway();
  engine::log::takeRecent();
  ASSERT_TRUE(pump([&] { return engine.web().inFlight() == 0; }));
  frames(3);
  EXPECT_EQ(finals, 1) << "one final callback";
  EXPECT_NE(downloadError, "") << "the cut download is a failure, not a short file";
  EXPECT_FALSE(std::filesystem::exists(target)) << "nothing half-written at the save path";
  EXPECT_FALSE(std::filesystem::exists(target.string() + ".part"));
  EXPECT_FALSE(stageAnswered);
  std::vector<std::string> lines = engine::log::takeRecent();
  EXPECT_EQ(linesWith(lines, "tessarSDK.stage_complete:"), 1);
  // The game plays on.
  EXPECT_EQ(attempt.play("1015", app::StrokeKind::Hint).outcome, "won");
}

}  // namespace
