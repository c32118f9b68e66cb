// The runner's command lines: any line split into words and run against the booted game. Commands
// that run game time run only with small numbers (a script may ask for hours, which is its right,
// not a fault), and screenshots are not taken (they write files where the line says).
#include <cstdlib>
#include <sstream>

#include "app/runner.h"
#include "engine/core/events.h"
#include "tests/fuzz/fuzz_game.h"

namespace {

bool quick(const std::vector<std::string>& words) {
  if (words.empty()) return true;
  const std::string& command = words[0];
  if (command == "screenshot") return false;
  // A tiny frame length turns "seconds 5" into millions of frames.
  if (command == "dt") return words.size() < 2 || std::strtod(words[1].c_str(), nullptr) >= 0.01;
  const bool runsTime = command == "frames" || command == "seconds" || command == "until" ||
                        ((command == "touch" || command == "touchw") && words.size() > 1 && words[1] == "swipe");
  if (!runsTime) return true;
  // At most a second of game time: an "until" whose condition never holds runs all of it, and
  // five seconds (300 frames) a line held the target at a few hundred lines a second.
  for (const std::string& word : words) {
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    if (end != word.c_str() && !(value >= -1 && value <= 1)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Engine& engine = fuzz::bootedGame();
  static std::ostringstream out;
  static app::ScriptRunner runner(engine, out);
  const std::string line(reinterpret_cast<const char*>(data), size);
  if (line.find('\n') != std::string::npos) return 0;
  std::string error;
  const std::vector<std::string> words = app::splitCommand(line, error);
  if (error.empty() && quick(words)) runner.runLine(line);
  out.str("");
  fuzz::forgetLog();
  // The runner records events for its `events` command; left to pile up to the record's cap, every
  // line that recorded one held more memory than it freed, and libFuzzer then scans the whole
  // booted game's heap for leaks after it (over half the target's time).
  engine::events::take();
  return 0;
}
