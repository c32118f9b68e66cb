// The data folder in trouble, through the real binary: read-only, a full disk, a store file
// truncated or full of garbage, a path with spaces and non-ASCII characters. Each time the game
// says so in a log line, boots to home and plays a level, and nothing that was saved is lost.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/support/read_only_folder.h"
#include "tests/support/run_binary.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

test_support::Answers play(const fs::path& data, const std::string& shellPrefix = "") {
  int status = -1;
  test_support::Answers answers(test_support::runBinary(
      "--editor --seed 3 --data-dir " + quoted(data) + " --script " + BUZZPAW_TESTS_DIR + "/scenarios/data_folder_play.txt",
      status, shellPrefix));
  EXPECT_EQ(status, 0) << data;
  return answers;
}

// In the log at boot, during the attempt (which hands its lines back as warnings) or after it.
bool logged(test_support::Answers& answers, const std::string& text) {
  for (const json* lines : {&answers["bootLog"]["lines"], &answers["win"]["warnings"], &answers["playLog"]["lines"]})
    for (const json& line : *lines)
      if (line.get<std::string>().find(text) != std::string::npos) return true;
  return false;
}

int coins(test_support::Answers& answers, const char* id) { return answers[id]["int"].get<int>(); }

// The session played as a player would, whatever the folder's state: home, a win, the next level.
void expectPlayable(test_support::Answers& answers, const std::string& name) {
  answers.expectAllOk();
  EXPECT_EQ(answers["win"]["outcome"], "won") << name;
  EXPECT_TRUE(answers["hud"]["hierarchy"].get<bool>()) << name;
  EXPECT_GT(coins(answers, "coinsAfter"), coins(answers, "coinsBefore")) << name << ": the win paid";
}

// A small file system of its own for the data folder, as root; filled up on demand.
class SmallDisk {
 public:
  explicit SmallDisk(const fs::path& at) : at_(at) {
    fs::create_directories(at);
    mounted_ = geteuid() == 0 && mount("tmpfs", at.c_str(), "tmpfs", 0, "size=1m") == 0;
  }
  ~SmallDisk() {
    if (mounted_) umount(at_.c_str());
  }
  bool mounted() const { return mounted_; }
  // Writes a filler file until the disk takes no more.
  void fill() {
    std::ofstream filler(at_ / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), block.size())) filler.flush();
  }
  void makeRoom() { fs::remove(at_ / "filler"); }

 private:
  fs::path at_;
  bool mounted_ = false;
};

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work_ = fs::temp_directory_path() / ("buzzpaw-data-folder-" + std::to_string(getpid()));
    fs::remove_all(work_);
    fs::create_directories(work_);
  }
  void TearDown() override { fs::remove_all(work_); }
  fs::path work_;
};

TEST_F(DataFolderTest, AReadOnlyFolderShowsTheSavedProgressAndTheGamePlays) {
  const fs::path data = work_ / "data";
  test_support::Answers first = play(data);
  expectPlayable(first, "before");
  const int saved = coins(first, "coinsAfter");
  {
    test_support::ReadOnlyFolder readOnly(data);
    if (!readOnly.available()) GTEST_SKIP() << "no way to make a folder read-only here (root without mounts)";
    test_support::Answers during = play(data);
    expectPlayable(during, "read-only");
    EXPECT_TRUE(logged(during, "cannot write")) << "a line says the progress cannot be saved";
    EXPECT_EQ(coins(during, "coinsBefore"), saved) << "the saved progress is shown";
    EXPECT_EQ(during["levelsBefore"]["text"], first["levelsAfter"]["text"]);
  }
  test_support::Answers after = play(data);
  EXPECT_EQ(coins(after, "coinsBefore"), saved) << "the file is as it was";
  EXPECT_FALSE(fs::exists(data / "store.db.damaged"));
}

TEST_F(DataFolderTest, AFullDiskKeepsTheGamePlayingAndLosesNothingSaved) {
  const fs::path data = work_ / "disk" / "data";
  SmallDisk disk(work_ / "disk");
  // Without a file system of its own, the game's files cannot grow past 512 bytes: the same
  // refused writes a full disk gives.
  const std::string full = disk.mounted() ? "" : "trap '' XFSZ; ulimit -f 1; ";
  test_support::Answers first = play(data);
  expectPlayable(first, "before");
  const int saved = coins(first, "coinsAfter");
  if (disk.mounted()) disk.fill();
  test_support::Answers during = play(data, full);
  expectPlayable(during, "disk full");
  EXPECT_TRUE(logged(during, "cannot write")) << "a line says the progress cannot be saved";
  EXPECT_EQ(coins(during, "coinsBefore"), saved);
  if (disk.mounted()) disk.makeRoom();
  test_support::Answers after = play(data);
  expectPlayable(after, "room again");
  EXPECT_EQ(coins(after, "coinsBefore"), saved) << "what was saved before the disk filled is there";
  EXPECT_FALSE(fs::exists(data / "store.db.damaged")) << "the full disk broke nothing";
}

TEST_F(DataFolderTest, ATruncatedOrGarbageStoreIsSetAsideAndTheGameStartsAfresh) {
  const std::function<void(const fs::path&)> damages[] = {
      [](const fs::path& file) { fs::resize_file(file, 1000); },
      [](const fs::path& file) { std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(6000, '\x9c'); },
      [](const fs::path& file) { std::ofstream(file, std::ios::binary | std::ios::trunc); },
  };
  const char* names[] = {"truncated", "garbage", "empty"};
  for (size_t i = 0; i < std::size(damages); ++i) {
    const fs::path data = work_ / names[i];
    test_support::Answers first = play(data);
    expectPlayable(first, names[i]);
    fs::remove(data / "store.db-wal");
    damages[i](data / "store.db");
    const auto damagedSize = fs::file_size(data / "store.db");
    test_support::Answers during = play(data);
    expectPlayable(during, names[i]);
    if (damagedSize > 0) {
      EXPECT_TRUE(logged(during, "is damaged")) << names[i];
      // Kept as found, for whatever can still be read out of it.
      ASSERT_TRUE(fs::exists(data / "store.db.damaged")) << names[i];
      EXPECT_EQ(fs::file_size(data / "store.db.damaged"), damagedSize) << names[i];
    }
    test_support::Answers after = play(data);
    EXPECT_EQ(coins(after, "coinsBefore"), coins(during, "coinsAfter")) << names[i] << ": the fresh store keeps the new progress";
  }
}

TEST_F(DataFolderTest, APathWithSpacesAndNonAsciiCharactersHoldsTheProgress) {
  const fs::path data = work_ / "my games" / "蜂蜜 Bücher — données";
  test_support::Answers first = play(data);
  expectPlayable(first, "odd path");
  EXPECT_TRUE(logged(first, "store.open: " + (data / "store.db").string()));
  test_support::Answers again = play(data);
  EXPECT_EQ(coins(again, "coinsBefore"), coins(first, "coinsAfter"));
  EXPECT_EQ(again["levelsBefore"]["text"], first["levelsAfter"]["text"]);
  EXPECT_TRUE(fs::exists(data / "store.db"));
}

}  // namespace
