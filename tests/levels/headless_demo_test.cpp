// The headless demo: the real binary with no window boots, shows home, plays levels with their
// hints and leaves a screenshot of each in the data folder. Two levels show it works; the level
// checker already plays every level. It runs as ./scripts/start.sh runs it, ads included: the
// interstitial between the levels once kept the second level from ever being entered.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/level_checker.h"

namespace {

namespace fs = std::filesystem;

TEST(HeadlessDemo, PlaysTheFirstLevelsAndLeavesAScreenshotOfEach) {
  const fs::path data = fs::temp_directory_path() / ("buzzpaw-demo-" + std::to_string(getpid()));
  fs::remove_all(data);
  const std::string command =
      std::string(BUZZPAW_BINARY) + " --headless --demo-levels 2 --data-dir " + data.string() + " 2>/dev/null";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::array<char, 4096> buffer;
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::vector<std::string> ids = app::levelsWithTemplates();
  ASSERT_GE(ids.size(), 2u);
  ids.resize(2);
  ASSERT_EQ(lines.size(), ids.size() + 1) << out;
  EXPECT_NE(lines[0].find("home screen shown"), std::string::npos) << lines[0];
  EXPECT_GT(fs::file_size(data / "demo_home.png"), 0u);
  for (size_t i = 0; i < ids.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    const std::string& line = lines[i + 1];
    EXPECT_NE(line.find("level " + number + " (" + ids[i] + "): won"), std::string::npos) << line;
    const fs::path shot = data / ("demo_level_" + number + "_" + ids[i] + ".png");
    ASSERT_TRUE(fs::exists(shot)) << shot;
    EXPECT_GT(fs::file_size(shot), 1000u) << shot;
  }
  fs::remove_all(data);
}

}  // namespace
