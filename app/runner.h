// The scripted runner: drives the game as a player would (touches, taps, frames of game time)
// and inspects it (fields, texts, activation, the store, recorded events, log lines,
// screenshots). One command a line, one JSON object printed per command. docs/scripting.md is
// the reference.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/run_stats.h"

namespace engine {
class Engine;
class Node;
class Renderer;
}  // namespace engine

namespace app {

// Splits a command line into words; "double quoted" words may hold spaces and \" or \\.
// A line that is empty or starts with # gives no words.
std::vector<std::string> splitCommand(const std::string& line, std::string& error);

// What a runner keeps for the script's `events` and `perf` lines to read. The level attempts of the
// checker read neither, and timing every frame costs two clock reads of the kernel's.
struct RunnerRecords {
  bool events = true;
  bool frameTimes = true;
};

class ScriptRunner {
 public:
  ScriptRunner(engine::Engine& engine, std::ostream& out, RunnerRecords records = {});
  ~ScriptRunner();

  // Runs one line and prints its JSON object; comments and blank lines print nothing. A line
  // "@ID command ..." tags its answer with "id": ID (each id once per script).
  // Returns false when the command failed.
  bool runLine(const std::string& line);
  // Every line of the stream; the number of commands that failed.
  int runStream(std::istream& in);
  // The JSON a command gives, without printing it.
  nlohmann::json execute(const std::vector<std::string>& words);

  double frameLength() const { return dt_; }
  void advanceFrames(int count);

 private:
  // One frame of dt_, timed for `perf`.
  void frame();
  engine::Node* findNode(const std::string& path) const;
  engine::Renderer& renderer();
  nlohmann::json pointerCommand(const std::vector<std::string>& w, bool worldUnits);
  nlohmann::json swipeCommand(const std::vector<std::string>& w, bool worldUnits);
  nlohmann::json untilCommand(const std::vector<std::string>& w);

  engine::Engine& engine_;
  std::ostream& out_;
  double dt_ = 1.0 / 60;
  int screenWidth_ = 1080;
  int screenHeight_ = 1920;
  std::unique_ptr<engine::Renderer> renderer_;
  std::set<std::string> answerIds_;
  RunnerRecords records_;
  RunStats stats_;
};

}  // namespace app
