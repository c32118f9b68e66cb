// The runner's command lines: any line split into words and run against the booted game. A line
// may run only a few frames of game time (a script may ask for hours, which is its right, not a
// fault), a whole level attempt is left to the level checker's own tests, and screenshots are not
// taken (they write files where the line says).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "app/runner.h"
#include "engine/core/engine.h"
#include "engine/core/events.h"
#include "tests/fuzz/fuzz_game.h"

namespace {

// A frame in a level costs about 0.2 ms under the sanitizers: sixty of them a line held the target
// at a few hundred lines a second. The game keeps its state from line to line, so what a longer
// wait would reach, a few lines in a row reach too.
constexpr double kMaxFrames = 10;
// A frame of a long dt steps the physics many times (up to the engine's longest frame).
constexpr double kMaxGameSeconds = 1.0 / 3;

// A number word the way the runner reads it; anything else the runner refuses without running
// a frame.
bool number(const std::string& word, double& out) {
  char* end = nullptr;
  out = std::strtod(word.c_str(), &end);
  return !word.empty() && *end == '\0';
}

// What the runner refuses (no finite number, below 0, beyond its own limit) runs no frame, so it
// stays in: the refusal is the runner's to get right.
bool withinCap(double frames, double dt) {
  if (!std::isfinite(frames) || frames < 0 || frames > 1e7) return true;
  return frames <= kMaxFrames && frames * std::min(dt, engine::Time{}.maximumDeltaTime) <= kMaxGameSeconds + 1e-9;
}

bool quick(std::vector<std::string> words, double dt) {
  // "@ID command ...": the id changes nothing of what the command runs.
  if (!words.empty() && !words[0].empty() && words[0][0] == '@') words.erase(words.begin());
  if (words.empty()) return true;
  const std::string& command = words[0];
  if (command == "screenshot") return false;
  // An attempt with its words in place plays a level to its end: hundreds of frames.
  if (command == "attempt") return words.size() != 3 && words.size() != 5;
  double value = 0;
  if (command == "frames") return words.size() != 2 || !number(words[1], value) || withinCap(value, dt);
  if (command == "seconds") return words.size() != 2 || !number(words[1], value) || withinCap(std::ceil(value / dt), dt);
  if (command == "until") return !number(words.back(), value) || withinCap(std::ceil(value / dt), dt);
  if ((command == "touch" || command == "touchw") && words.size() > 2 && words[1] == "swipe")
    return !number(words[2], value) || withinCap(std::ceil(value / dt) + 2, dt);
  // Everything else runs no frame, or the two of a tap.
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
  if (error.empty() && quick(words, runner.frameLength())) runner.runLine(line);
  out.str("");
  fuzz::forgetLog();
  // The runner records events for its `events` command; left to pile up to the record's cap, every
  // line that recorded one held more memory than it freed, and libFuzzer then scans the whole
  // booted game's heap for leaks after it (over half the target's time).
  engine::events::take();
  return 0;
}
