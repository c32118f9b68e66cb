// Attempts on threads: two games at once in one process play as one alone does, and the pool's
// two ways give the checker the same answers.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <thread>

#include "app/attempt_pool.h"
#include "app/front_end.h"

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(AttemptSessions, TwoEnginesAtOnceGiveTheOutcomeOfOne) {
  char pattern[] = "/tmp/buzzpaw-sessions-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  setenv("SDL_AUDIODRIVER", "none", 1);
  Options options;
  options.headless = true;
  options.editor = true;
  options.seed = 1;
  options.dataDir = pattern;
  configureProcess(options);
  // The busiest level, three hives: long enough that the two games overlap.
  auto work = [](engine::Engine&, ScriptRunner&, LevelAttempt& attempt, size_t) {
    return attempt.play("1009", StrokeKind::Hint).toJson();
  };
  const nlohmann::json alone = runInSession(options, 0, work);
  nlohmann::json first, second;
  std::thread a([&] { first = runInSession(options, 0, work); });
  std::thread b([&] { second = runInSession(options, 0, work); });
  a.join();
  b.join();
  EXPECT_EQ(alone.value("outcome", ""), "won") << alone.dump();
  EXPECT_EQ(first, alone);
  EXPECT_EQ(second, alone);
  fs::remove_all(pattern);
}

TEST(AttemptSessions, ThreadsAnswerAsTheForksDo) {
  const std::vector<AttemptJob> jobs = {{"1015", {StrokeKind::None}},
                                        {"1015", {StrokeKind::Hint}},
                                        {"1012", {StrokeKind::Hint, 0, {30, 0}}},
                                        {"1003", {StrokeKind::Lazy, 2}},
                                        {"4242", {StrokeKind::Hint}}};
  Options options;
  options.headless = true;
  options.attemptThreads = false;
  const std::vector<AttemptResult> forked = runAttempts(options, jobs);
  options.attemptThreads = true;
  const std::vector<AttemptResult> threaded = runAttempts(options, jobs);
  ASSERT_EQ(forked.size(), jobs.size());
  ASSERT_EQ(threaded.size(), jobs.size());
  for (size_t i = 0; i < jobs.size(); ++i) EXPECT_EQ(threaded[i].toJson(), forked[i].toJson()) << i;
  EXPECT_EQ(forked[1].outcome, "won");
  EXPECT_EQ(forked[0].outcome, "lost");
  // A level that does not exist is an error either way, the same one.
  EXPECT_FALSE(forked[4].error.empty());
}

TEST(AttemptSessions, AttemptsThatMayPlayTheWholeCountdownStartFirst) {
  const std::vector<AttemptJob> jobs = {{"1015", {StrokeKind::None}},
                                        {"1015", {StrokeKind::Hint}},
                                        {"1015", {StrokeKind::Lazy, 0}},
                                        {"1012", {StrokeKind::Hint, 0, {30, 0}}},
                                        {"1012", {StrokeKind::Family, 3}},
                                        {"1012", {StrokeKind::Lazy, 1}},
                                        {"1012", {StrokeKind::QuickHint}}};
  EXPECT_EQ(longestFirst(jobs), (std::vector<size_t>{1, 3, 4, 6, 0, 2, 5}));
  EXPECT_TRUE(longestFirst({}).empty());
}

}  // namespace
}  // namespace app
