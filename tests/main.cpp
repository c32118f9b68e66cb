// Test entry point: every test process runs without a display or sound card and keeps its
// player data in a fresh folder of its own, never in the user's real data folder. Tests read what
// the game asked of the outside world, so the events record is on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/events.h"

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string pattern = (std::filesystem::temp_directory_path() / "buzzpaw-test-XXXXXX").string();
  const char* dataDir = mkdtemp(pattern.data());
  if (dataDir) setenv("BUZZPAW_DATA_DIR", dataDir, 1);
  engine::events::setRecording(true);
  ::testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  if (dataDir) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  return result;
}
