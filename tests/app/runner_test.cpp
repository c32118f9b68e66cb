// The scripted runner: command parsing, a real tap through the hit test, inspection commands,
// and the binary's exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/front_end.h"
#include "app/runner.h"
#include "engine/core/engine.h"
#include "engine/core/paths.h"
#include "engine/core/registry.h"
#include "engine/engine_components.h"

namespace app {
namespace {

using nlohmann::json;

// A probe for the runner: describe() publishes both fields and the "bump" handler by name, so get,
// set, until field and call can reach them as Counter.clicks, Counter.last and Counter.bump.
class Counter : public engine::Component {
 public:
  ENGINE_COMPONENT(Counter)
  int clicks = 0;
  std::string last;
  void describe(engine::FieldVisitor& f) override {
    f.field("clicks", clicks);
    f.field("last", last);
    // Called without arguments, bump still counts but clears last instead of keeping the earlier
    // value.
    f.handler("bump", [this](const engine::HandlerArgs& a) {
      ++clicks;
      last = a.empty() ? "" : a[0];
    });
  }
};

TEST(SplitCommand, QuotesCommentsAndErrors) {
  std::string error;
  // Unescaped, the line reads: call A "B.c d" "say \"hi\"". Quotes hold a word with spaces
  // together and are dropped, and a backslashed quote stays as a character, which gives four
  // words.
  EXPECT_EQ(splitCommand("call A \"B.c d\" \"say \\\"hi\\\"\"", error),
            (std::vector<std::string>{"call", "A", "B.c d", "say \"hi\""}));
  EXPECT_TRUE(splitCommand("   # a comment", error).empty());
  EXPECT_TRUE(splitCommand("", error).empty());
  // All three calls above share this string, so finding it empty shows that blank and comment
  // lines are no command rather than errors.
  EXPECT_TRUE(error.empty());
  splitCommand("text \"open", error);
  EXPECT_EQ(error, "unclosed quote");
}

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::registerEngineComponents();
    // Counter has to be registered and the fixture root set before startScene, which builds
    // Canvas/counter from that folder.
    engine::ComponentRegistry::instance().add<Counter>();
    engine::setContentRoot(std::string(BUZZPAW_TESTS_DIR) + "/app/fixtures");
    ASSERT_TRUE(startScene(engine, "scenes/buttons"));
  }
  // The content root is process-wide and outlives the fixture, so the real one is put back for the
  // tests that follow.
  void TearDown() override { engine::setContentRoot(BUZZPAW_CONTENT_DIR); }
  // Empties the stream first, so only this line's answer is parsed. json::parse throws on no text
  // or on two objects, so each call also checks that exactly one object came back; a comment line
  // cannot be sent through here.
  json run(const std::string& line) {
    out.str("");
    runner.runLine(line);
    return json::parse(out.str());
  }
  engine::Engine engine;
  std::ostringstream out;
  // Declared after engine and out because it is constructed from both; members are built in this
  // order and destroyed in reverse.
  ScriptRunner runner{engine, out};
};

TEST_F(RunnerTest, TapGoesThroughTheHitTestAndRunsTheBinding) {
  json tap = run("tap Canvas/btn_play");
  EXPECT_TRUE(tap["ok"]);
  EXPECT_EQ(tap["hit"], "Canvas/btn_play");
  EXPECT_EQ(run("get Canvas/counter Counter.clicks")["value"], 1);
  EXPECT_EQ(run("get Canvas/counter Counter.last")["value"], "play");
  // A touch beside the button reaches nothing.
  run("touch down 100 100");
  // A frame follows each half of the touch, so a press that did reach the button would have had
  // its chance to count.
  run("frames 1");
  run("touch up");
  run("frames 1");
  EXPECT_EQ(run("get Canvas/counter Counter.clicks")["value"], 1);
  // The same handler through call, and a field changed by set.
  EXPECT_TRUE(run("call Canvas/counter Counter.bump \"by hand\"")["ok"]);
  EXPECT_EQ(run("get Canvas/counter Counter.last")["value"], "by hand");
  // One tap and one call have brought clicks to 2; set overwrites that with 40, so the until below
  // finds its condition already met.
  EXPECT_TRUE(run("set Canvas/counter Counter.clicks 40")["ok"]);
  EXPECT_TRUE(run("until field Canvas/counter Counter.clicks 40 1")["ok"]);
}

TEST_F(RunnerTest, InspectionAndFailuresAnswerOneObjectEach) {
  EXPECT_EQ(run("text Canvas/btn_play")["text"], "Play");
  json active = run("active Canvas/btn_play");
  EXPECT_TRUE(active["exists"]);
  EXPECT_TRUE(active["hierarchy"]);
  EXPECT_FALSE(run("active Canvas/nope")["exists"]);
  EXPECT_EQ(run("tree Canvas")["tree"]["children"].size(), 2u);
  // Besides malformed lines and unknown names, this includes a wait that runs out: Canvas/counter
  // exists and is never gone, so its limit of 0.1 passes and the command fails.
  for (const char* bad : {"frames x", "bogus", "get Canvas/counter Counter.nothing", "call Canvas/counter Nope.x",
                          "until gone Canvas/counter 0.1", "dt 0", "store set k int 1.5", "hash now", "perf x",
                          "attempt", "attempt 1015 zigzag", "attempt 1015 hint 30 0", "attempt 1015 hint 0"}) {
    json r = run(bad);
    EXPECT_FALSE(r["ok"]) << bad;
    EXPECT_TRUE(r.contains("error")) << bad;
  }
  // The condition is checked before the limit is applied, so even a limit of 0 succeeds when the
  // node is already absent.
  EXPECT_TRUE(run("until gone Canvas/nope 0")["ok"]);
  double before = run("frames 0")["time"];
  EXPECT_NEAR(run("seconds 0.5")["time"].get<double>() - before, 0.5, 1e-9);
}

TEST_F(RunnerTest, NumbersOutOfRangeAreErrorsAndRunNothing) {
  // Zero frames advance nothing, which makes this a way to read the clock.
  const double before = run("frames 0")["time"];
  // 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits; the next value does not fit in 64 bits
  // either. 1e39 is beyond the largest float, about 3.4e38, while 1e37 would fit in one and is
  // still refused by touchw.
  for (const char* bad : {"frames 4294967297", "frames 99999999999999999999", "frames 10000001", "frames -1",
                          "seconds 1e300", "seconds 1e6", "seconds -0.001", "until gone Canvas/counter 1e300",
                          "touch down 1e39 5", "touch move 5 -1e39", "touchw down 1e37 0",
                          "store set k float 1e39", "touch swipe 1e300 0 0 10 10", "touch swipe 0.5 0 0 1e39 10",
                          "touchw swipe 0.5 0 0 1e37 0"}) {
    json r = run(bad);
    EXPECT_FALSE(r["ok"]) << bad;
    EXPECT_TRUE(r.contains("error")) << bad;
  }
  // Exact equality is meant here: with no frame run, the clock must hold the very same double.
  EXPECT_EQ(run("frames 0")["time"], before) << "no frame ran";
  EXPECT_FALSE(run("store get k")["exists"]);
}

TEST_F(RunnerTest, AnAdFailureQueueHoldsAtMostOneCommandsWorth) {
  // 99999 and then one more, since a command without a count adds one, fill the queue to exactly
  // 100000; the next single failure is refused.
  ASSERT_TRUE(run("ads fail rewarded NoFill 99999")["ok"]);
  EXPECT_EQ(run("ads fail rewarded NoFill")["queued"], 100000);
  json over = run("ads fail rewarded NoFill");
  EXPECT_FALSE(over["ok"]);
  EXPECT_NE(over.value("error", "").find("100000 already do"), std::string::npos) << over;
  EXPECT_TRUE(run("ads display-fail rewarded NoFill 100000")["ok"]) << "each queue has its own room";
  EXPECT_EQ(run("ads fail rewarded none")["queued"], 0);
  EXPECT_TRUE(run("ads fail rewarded NoFill 100000")["ok"]) << "room again once cleared";
}

TEST_F(RunnerTest, PerfCountsTheFramesSinceItsLastCallAndHashIsStableWhileNothingChanges) {
  // Discards whatever was counted so far, so the next perf covers only the commands in between.
  run("perf");
  run("frames 3");
  run("tap Canvas/btn_play");
  json perf = run("perf");
  EXPECT_EQ(perf["frames"], 5) << "three frames and the tap's two";
  EXPECT_GE(perf["frameMsMax"].get<double>(), perf["frameMsMean"].get<double>());
  EXPECT_GT(perf["residentKb"].get<int64_t>(), 0);
  EXPECT_EQ(run("perf")["frames"], 0) << "counted afresh";
  json first = run("hash");
  EXPECT_EQ(first["hash"].get<std::string>().size(), 16u);
  EXPECT_EQ(run("hash")["hash"], first["hash"]);
}

TEST_F(RunnerTest, AnAnswerCarriesTheIdItsLineGave) {
  // The tag is taken off before the command is read, so cmd is "get". The value is 0 because each
  // test gets a fresh scene.
  json tagged = run("@clicks get Canvas/counter Counter.clicks");
  EXPECT_TRUE(tagged["ok"]);
  EXPECT_EQ(tagged["id"], "clicks");
  EXPECT_EQ(tagged["cmd"], "get");
  EXPECT_EQ(tagged["value"], 0);
  EXPECT_FALSE(run("frames 1").contains("id"));
  // In order: an id already used in this run, an empty id, and an id with no command after it.
  for (const char* bad : {"@clicks frames 1", "@ frames 1", "@alone"}) {
    json r = run(bad);
    EXPECT_FALSE(r["ok"]) << bad;
    EXPECT_TRUE(r.contains("error")) << bad;
  }
}

// Five lines hold three commands. The failing "bogus" does not end the run, since the command
// after it still answers, yet it makes the exit status 1.
TEST(RunnerBinary, PrintsOneObjectPerCommandAndExitsNonZeroOnFailure) {
  std::string script = ::testing::TempDir() + "/runner_binary.txt";
  FILE* f = std::fopen(script.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("# comment\nframes 2\n\nbogus\nactive Canvas\n", f);
  std::fclose(f);
  // With --scene none there is no Canvas, hence exists is false in the last answer.
  std::string command = std::string(BUZZPAW_BINARY) + " --headless --scene none --script " + script + " 2>/dev/null";
  FILE* p = popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::vector<json> answers;
  // fgets hands back a longer line in pieces, which would not parse, so each answer must fit in
  // 4095 characters including its newline.
  char line[4096];
  while (std::fgets(line, sizeof line, p)) answers.push_back(json::parse(line));
  // pclose waits for the process and returns a wait status, from which WEXITSTATUS takes the exit
  // code.
  int status = pclose(p);
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_TRUE(answers[0]["ok"]);
  EXPECT_FALSE(answers[1]["ok"]);
  EXPECT_EQ(answers[2]["exists"], false);
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
}  // namespace app
