// The persistent store: defaults, typed round trips through the file, one type per key,
// durability against a killed writer, and carrying on in memory when the file cannot be used.
#include "engine/store/store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "engine/core/log.h"
#include "tests/support/read_only_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Every test works in a temporary folder of its own. The store's path lies in a "data" subfolder
// that SetUp leaves uncreated, so a Store opened there has to make both the folder and the file.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "store_test_XXXXXX").string();
    // mkdtemp replaces the six X's in place, which is why it gets the string's own buffer;
    // afterwards pattern holds the name of the folder that was really made.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = (dir_ / "data" / "store.db").string();
    // Throws away lines logged before the test body, so that logged() and problemsLogged() judge
    // just what the test itself causes.
    log::takeRecent();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Takes the recent lines out of the log, so a second call sees just what was logged since the
  // first. The text may stand anywhere in a line, not just at its start.
  static bool logged(const std::string& prefix) {
    const auto lines = log::takeRecent();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(prefix) != std::string::npos; });
  }
  // Counts every line that does not start with "info: " as a problem, so warnings and errors both
  // fail a test that expects a quiet run. It empties the recent lines too.
  static bool problemsLogged() {
    const auto lines = log::takeRecent();
    return std::any_of(lines.begin(), lines.end(),
                       [](const std::string& line) { return line.rfind("info: ", 0) != 0; });
  }
  // Floats are compared by their bits because == is too lax and too strict at once: -0.0f equals
  // 0.0f, while a NaN does not equal itself.
  static uint32_t bitsOf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
  }
  // Runs sql on the file through a connection of its own, as a hand edit or another process would.
  void execOnFile(const std::string& sql) {
    sqlite3* db = nullptr;
    // SQLite creates a missing file here but not a missing folder, so the folder must exist before
    // this is called.
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(StoreTest, KeysNeverWrittenReadTheDefault) {
  Store store(path_);
  // A store that fell back to memory would return the same defaults, so the checks below say
  // something about the file only once this holds.
  ASSERT_TRUE(store.persistent());
  EXPECT_TRUE(fs::exists(path_)) << "the data folder and file are created";
  EXPECT_EQ(store.getInt("pp_jinBi"), 0);
  EXPECT_EQ(store.getInt("pp_jinBi", 7), 7);
  EXPECT_EQ(bitsOf(store.getFloat("pp_yinLiang")), bitsOf(0.0f));
  EXPECT_EQ(store.getFloat("pp_yinLiang", 2.5f), 2.5f);
  EXPECT_EQ(store.getString("pp_dqxzpf"), "");
  EXPECT_EQ(store.getString("pp_dqxzpf", "ndog_1"), "ndog_1");
  EXPECT_FALSE(store.hasKey("pp_jinBi"));
}

TEST_F(StoreTest, ValuesComeBackExactlyAfterReopening) {
  // Both ends of the 32-bit range are included, so that a narrower type or a lost sign on the way
  // through the file would show.
  const std::pair<const char*, int32_t> ints[] = {
      {"zero", 0}, {"one", 1}, {"neg", -42}, {"min", std::numeric_limits<int32_t>::min()},
      {"max", std::numeric_limits<int32_t>::max()}};
  // Values that a detour through short decimal text or a plain comparison would spoil: a third has
  // no finite decimal form, and negative zero, the smallest denormal, infinity and NaN each need
  // their exact bits kept.
  const std::pair<const char*, float> floats[] = {
      {"f_half", 0.5f},
      {"f_third", 1.0f / 3.0f},
      {"f_negzero", -0.0f},
      {"f_tiny", std::numeric_limits<float>::denorm_min()},
      {"f_big", std::numeric_limits<float>::max()},
      {"f_inf", -std::numeric_limits<float>::infinity()},
      {"f_nan", std::numeric_limits<float>::quiet_NaN()}};
  // The quote text would break a statement built by pasting values into SQL. The NUL text is given
  // its length of 3, since a plain C string would end after "a".
  const std::pair<const char*, std::string> texts[] = {
      {"t_empty", ""},
      {"t_list", "1015,1012,1003"},
      {"t_utf8", "来自安卓：蜜蜂 🐝 ü"},
      {"t_quote", "it's \"quoted\"; DROP TABLE prefs;"},
      {"t_nul", std::string("a\0b", 3)},
      {"t_long", std::string(200000, 'x')},
      {"", "an empty key is a key"}};
  {
    // This store must be gone before the next one opens the path: a file that one store holds
    // cannot be used by a second one.
    Store store(path_);
    for (const auto& [key, value] : ints) store.setInt(key, value);
    for (const auto& [key, value] : floats) store.setFloat(key, value);
    for (const auto& [key, value] : texts) store.setString(key, value);
  }
  Store store(path_);
  ASSERT_TRUE(store.persistent());
  // The fallbacks 99 and 99.0f are not among the written values, so a lost key cannot pass for a
  // stored one. In the same way "default" tells a lost text from the stored empty one.
  for (const auto& [key, value] : ints) EXPECT_EQ(store.getInt(key, 99), value) << key;
  for (const auto& [key, value] : floats) EXPECT_EQ(bitsOf(store.getFloat(key, 99.0f)), bitsOf(value)) << key;
  for (const auto& [key, value] : texts) {
    EXPECT_TRUE(store.hasKey(key)) << key;
    EXPECT_EQ(store.getString(key, "default"), value) << key;
  }
  EXPECT_FALSE(problemsLogged()) << "nothing went wrong";
}

TEST_F(StoreTest, EachKeyHoldsTheTypeItWasLastWrittenWith) {
  Store store(path_);
  using Write = std::function<void(Store&)>;
  // All three writers store a five under the same key. A store that converted between types would
  // return 5 or "5" where the cases expect the fallback.
  const Write writeInt = [](Store& s) { s.setInt("k", 5); };
  const Write writeFloat = [](Store& s) { s.setFloat("k", 5.0f); };
  const Write writeText = [](Store& s) { s.setString("k", "5"); };
  struct Case {
    const char* name;
    Write first, last;
    int32_t expectInt;
    float expectFloat;
    const char* expectText;
  };
  // In each case the first write has another type than the last, and only the getter of the last
  // type may find a value. For "int", the text "5" is written, then the number 5: getInt gives 5,
  // getFloat its fallback -1 and getString "none".
  const Case cases[] = {
      {"int", writeText, writeInt, 5, -1.0f, "none"},
      {"float", writeInt, writeFloat, -1, 5.0f, "none"},
      {"text", writeFloat, writeText, -1, -1.0f, "5"},
  };
  for (const Case& c : cases) {
    c.first(store);
    c.last(store);
    EXPECT_EQ(store.getInt("k", -1), c.expectInt) << c.name;
    EXPECT_EQ(store.getFloat("k", -1.0f), c.expectFloat) << c.name;
    EXPECT_EQ(store.getString("k", "none"), c.expectText) << c.name;
  }
  EXPECT_FALSE(problemsLogged()) << "another type is not an error";
}

TEST_F(StoreTest, DeletionsAreDurable) {
  {
    Store store(path_);
    store.setInt("a", 1);
    store.setString("b", "x");
    store.setFloat("c", 1.5f);
    store.deleteKey("a");
    // Deleting a key that does not exist must be harmless and leave the other keys alone.
    store.deleteKey("never-written");
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_TRUE(store.hasKey("b"));
  }
  {
    Store store(path_);
    EXPECT_EQ(store.getInt("a", -1), -1);
    EXPECT_EQ(store.getString("b"), "x");
    // Runs on a store that has read the keys back from the file, and the store opened after this
    // block checks that the removal reached the file too.
    store.deleteAll();
  }
  Store store(path_);
  EXPECT_FALSE(store.hasKey("b"));
  EXPECT_FALSE(store.hasKey("c"));
}

TEST_F(StoreTest, MalformedStoredValuesReadAsDefaultWithAWarning) {
  { Store create(path_); }
  // The second column says which type a row claims, the third holds a value that does not fit it.
  // 4294967296 is 2^32: cut down to 32 bits it would read as 0, so getting the fallback -7 shows
  // that it is refused and not truncated.
  execOnFile(
      "INSERT INTO prefs VALUES('text_as_int', 1, 'abc'), ('too_big', 1, 4294967296), "
      "('real_as_float', 2, 1.5), ('int_as_text', 3, 12), ('null', 3, NULL)");
  Store store(path_);
  const struct {
    const char* key;
    std::function<bool(Store&)> readsDefault;
  } cases[] = {
      {"text_as_int", [](Store& s) { return s.getInt("text_as_int", -7) == -7; }},
      {"too_big", [](Store& s) { return s.getInt("too_big", -7) == -7; }},
      {"real_as_float", [](Store& s) { return s.getFloat("real_as_float", -7.0f) == -7.0f; }},
      {"int_as_text", [](Store& s) { return s.getString("int_as_text", "d") == "d"; }},
      {"null", [](Store& s) { return s.getString("null", "d") == "d"; }},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(c.readsDefault(store)) << c.key;
    // Since logged() empties the recent lines, each case has to produce its own warning; one left
    // by an earlier case cannot stand in for it.
    EXPECT_TRUE(logged("malformed")) << c.key;
  }
}

TEST_F(StoreTest, CommittedValuesSurviveTheWriterBeingKilled) {
  for (const int32_t killAfter : {1, 10, 100, 1000}) {
    // The side files go along with the main one, because SQLite may still hold commits in the -wal
    // file. Each round thus starts without values from the round before.
    fs::remove(path_);
    fs::remove(path_ + "-wal");
    fs::remove(path_ + "-shm");
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(acks[0]);
      Store store(path_);
      // _exit ends the child without running destructors or exit handlers copied from the test
      // process. The codes 2 and 3 appear in the status message when the writer fails by itself.
      if (!store.persistent()) _exit(2);
      store.setString("text", "蜂蜜,1015");
      store.setFloat("volume", 0.75f);
      for (int32_t i = 1;; ++i) {
        store.setInt("counter", i);
        // The number is sent only after setInt has returned, so every number in the pipe stands
        // for a write that the store reported as finished.
        if (write(acks[1], &i, sizeof i) != sizeof i) _exit(3);
      }
    }
    // The parent must give up its copy of the write end. Otherwise read would never report the end
    // of the pipe after the child's death, and the draining loop below would hang.
    close(acks[1]);
    int32_t acked = 0;
    int32_t value = 0;
    while (acked < killAfter && read(acks[0], &value, sizeof value) == sizeof value) acked = value;
    // SIGKILL cannot be caught, so the child's store gets no chance to close or flush anything.
    kill(child, SIGKILL);
    int status = 0;
    // Reaping the child makes sure that it is gone, and its file locks with it, before the parent
    // opens the same file.
    waitpid(child, &status, 0);
    // Whatever the child acknowledged before it died is still in the pipe.
    while (read(acks[0], &value, sizeof value) == sizeof value) acked = value;
    close(acks[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer failed, status " << status;
    ASSERT_GE(acked, killAfter);

    Store store(path_);
    ASSERT_TRUE(store.persistent()) << "the file is sound after the kill";
    // The kill may fall between a commit and its acknowledgement. With 10 as the last number
    // received, the file may hold 10 or 11, but neither 9 nor 12.
    const int32_t counter = store.getInt("counter");
    EXPECT_GE(counter, acked) << "a commit the writer had returned from was lost";
    EXPECT_LE(counter, acked + 1);
    EXPECT_EQ(store.getString("text"), "蜂蜜,1015");
    EXPECT_EQ(store.getFloat("volume"), 0.75f);
  }
}

TEST_F(StoreTest, UnusableFileLeavesTheGameRunningAndADamagedOrForeignOneIsSetAside) {
  const std::string garbage(8192, '\x5a');
  // A sound SQLite file made by someone else, through a connection of its own.
  auto foreignFile = [&](const char* sql) {
    fs::create_directories(fs::path(path_).parent_path());
    execOnFile(sql);
    return path_;
  };
  struct Case {
    const char* name;
    // Runs after the data folder has been wiped, so each preparation creates whatever folders it
    // needs.
    std::function<std::string()> prepare;  // gives the path to open
    const char* setAsideAs;  // the suffix of the kept file, replaced by a fresh one; nothing: kept in memory
    const char* logged;
  };
  const Case cases[] = {
      {"not a database",
       [&] {
         fs::create_directories(fs::path(path_).parent_path());
         std::ofstream(path_, std::ios::binary) << garbage;
         return path_;
       },
       ".damaged", "is damaged"},
      {"pages overwritten",
       [&] {
         {
           // 300 values of 300 characters make about 90,000 bytes, enough for the damage done
           // below to hit pages in use. The block closes the store before the file is altered.
           Store store(path_);
           for (int i = 0; i < 300; ++i) store.setString("key" + std::to_string(i), std::string(300, 'v'));
         }
         // Opening for both reading and writing keeps the existing content; opening for output
         // alone would empty the file first.
         std::fstream file(path_, std::ios::in | std::ios::out | std::ios::binary);
         // 4096 * 3 is 12288, so the garbage covers bytes 12288 to 20479. The start of the file
         // stays intact, and the damage has to be found further in.
         file.seekp(4096 * 3);
         file << garbage;
         return path_;
       },
       ".damaged", "is damaged"},
      {"truncated",
       [&] {
         {
           Store store(path_);
           for (int i = 0; i < 300; ++i) store.setString("key" + std::to_string(i), std::string(300, 'v'));
         }
         fs::resize_file(path_, fs::file_size(path_) / 2);
         return path_;
       },
       ".damaged", "is damaged"},
      {"prefs of another layout",
       [&] { return foreignFile("CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('a', x'00')"); },
       ".foreign", "is not a store of this game"},
      {"prefs without its key",
       [&] { return foreignFile("CREATE TABLE prefs(key TEXT, kind INTEGER, value)"); },
       ".foreign", "is not a store of this game"},
      {"another program's tables",
       [&] { return foreignFile("CREATE TABLE scores(player TEXT, points INTEGER)"); },
       ".foreign", "is not a store of this game"},
      {"a folder", [&] { fs::create_directories(path_); return path_; }, nullptr, "store.open: cannot use"},
      {"below a file",
       [&] {
         // "plain" is a regular file, so no folder can be made at that place and no store file
         // below it.
         std::ofstream(dir_ / "plain") << "x";
         return (dir_ / "plain" / "store.db").string();
       },
       nullptr, "store.open: cannot use"},
  };
  for (const Case& c : cases) {
    // Also removes files set aside by the case before, so that a kept file found later belongs to
    // this case.
    fs::remove_all(dir_ / "data");
    const std::string path = c.prepare();
    const bool wasFile = fs::is_regular_file(path);
    // Measured before the store opens the path, to be compared with the file set aside. A path
    // that is no regular file is not asked for its size.
    const auto sizeBefore = wasFile ? fs::file_size(path) : 0;
    // The preparation may itself have opened a store, so its log lines are dropped first.
    log::takeRecent();
    {
      Store store(path);
      EXPECT_EQ(store.persistent(), c.setAsideAs != nullptr) << c.name;
      EXPECT_TRUE(logged(c.logged)) << c.name;
      // Both outcomes must take writes and give them back within the run, whether they land in a
      // fresh file or in memory.
      store.setInt("pp_jinBi", 30);
      store.setString("pp_dqxzpf", "ndog_1");
      EXPECT_EQ(store.getInt("pp_jinBi"), 30) << c.name;
      EXPECT_EQ(store.getString("pp_dqxzpf"), "ndog_1") << c.name;
    }
    if (c.setAsideAs) {
      ASSERT_TRUE(wasFile) << c.name;
      EXPECT_EQ(fs::file_size(path + c.setAsideAs), sizeBefore) << c.name << ": the file is kept as found";
      Store again(path);  // the fresh file holds what was written after the damage
      EXPECT_TRUE(again.persistent()) << c.name;
      EXPECT_EQ(again.getInt("pp_jinBi"), 30) << c.name;
    }
  }
}

TEST_F(StoreTest, AFileInAReadOnlyFolderIsReadWithTheCommitsStillInItsWal) {
  // A writer that dies without closing leaves its last commits in the WAL only.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Store store(path_);
    store.setInt("pp_jinBi", 120);
    store.setString("pp_yjsgq", "1015,1012,1003");
    // Leaving through _exit skips the store's destructor, so SQLite never closes the file and does
    // not fold the WAL into it. A status of 0 also tells the parent that the child really wrote to
    // the file.
    _exit(store.persistent() ? 0 : 2);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_GT(fs::file_size(path_ + "-wal"), 0u) << "the commits are still in the WAL";
  {
    // Declared before the store, so it is destroyed after it: the folder stays read-only for the
    // store's whole life and is writable again for the reopening below.
    test_support::ReadOnlyFolder readOnly(fs::path(path_).parent_path());
    if (!readOnly.available()) GTEST_SKIP() << "no way to make a folder read-only here (root without mounts)";
    log::takeRecent();
    Store store(path_);
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(logged("error: store.open: cannot write"));
    EXPECT_EQ(store.getInt("pp_jinBi"), 120);
    EXPECT_EQ(store.getString("pp_yjsgq"), "1015,1012,1003");
    store.setInt("pp_jinBi", 140);  // kept for the run
    EXPECT_EQ(store.getInt("pp_jinBi"), 140);
  }
  Store again(path_);
  EXPECT_TRUE(again.persistent());
  // The 140 set above lived in memory only, so the file still gives 120.
  EXPECT_EQ(again.getInt("pp_jinBi"), 120) << "the file is as the writer left it";
}

// While alive, files of this process cannot grow past a size: the disk refusing a write, as a
// full one would.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // By default SIGXFSZ ends the process when a write crosses the limit. Ignored, it lets the
    // write fail with an error that the store can handle.
    previous_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit is lowered. The hard limit stays as saved, so the destructor may raise
    // the soft one again without special rights.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  sighandler_t previous_ = nullptr;
};

TEST_F(StoreTest, RefusedWriteKeepsEveryValueInMemoryUntilTheDiskTakesWritesAgain) {
  const std::string big(50000, 'b');
  {
    Store store(path_);
    store.setInt("before", 1);
    store.setString("list", "1015");
    {
      // The limit is the larger of the two current sizes, so neither file can grow beyond that,
      // while reads and writes inside it still work.
      FileSizeLimit full(std::max(fs::file_size(path_), fs::file_size(path_ + "-wal")));
      store.setString("big", big);
      EXPECT_TRUE(logged("store.setString: cannot write \"big\""));
      store.setInt("during", 2);  // tried on the file again, refused again
      store.deleteKey("list");
    }
    EXPECT_FALSE(store.persistent());
    // The values written before the refusal must be readable as well, not just those set since.
    EXPECT_EQ(store.getInt("before"), 1);
    EXPECT_FALSE(store.hasKey("list"));
    EXPECT_EQ(store.getString("big"), big);
    EXPECT_EQ(store.getInt("during"), 2);
    // Space came back: the next write goes to the file with everything the run kept in memory.
    store.setInt("later", 3);
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(logged("takes writes again"));
    store.setInt("after", 4);
  }
  // Reads the result from the file alone. The deletion of "list" has to arrive as well as the
  // values, which shows that the catching up is more than a replay of writes.
  Store onDisk(path_);
  ASSERT_TRUE(onDisk.persistent());
  EXPECT_EQ(onDisk.getInt("before"), 1);
  EXPECT_FALSE(onDisk.hasKey("list"));
  EXPECT_EQ(onDisk.getString("big"), big);
  EXPECT_EQ(onDisk.getInt("during"), 2);
  EXPECT_EQ(onDisk.getInt("later"), 3);
  EXPECT_EQ(onDisk.getInt("after"), 4);
}

TEST_F(StoreTest, GameStoreCanBePointedAtAnotherFile) {
  Store& game = Store::reopenInstance(path_);
  // The same object is pointed at the new file, so references to the game's store taken earlier
  // stay valid.
  EXPECT_EQ(&game, &Store::instance());
  EXPECT_EQ(game.path(), path_);
  game.setInt("pp_newGame", 1);
  {
    Store second(path_);
    EXPECT_FALSE(second.persistent()) << "the file is held by the game's store";
    EXPECT_TRUE(logged("store.open: cannot use"));
  }
  // Moving the game's store away releases the file, which the last line relies on to read it
  // through a store of its own. It also keeps the shared instance off a folder that TearDown
  // deletes.
  Store::reopenInstance("");
  EXPECT_FALSE(Store::instance().persistent());
  EXPECT_FALSE(Store::instance().hasKey("pp_newGame"));
  EXPECT_EQ(Store(path_).getInt("pp_newGame"), 1);
}

}  // namespace
}  // namespace engine
