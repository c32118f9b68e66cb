// The store's cost per call against SQLite's own. Each round (a repetition) times blocks of calls
// of engine::Store on a file on disk and, interleaved with them (store, SQLite, SQLite, store),
// the same statement on a bare SQLite connection to a file beside it, opened with the store's
// pragmas (exclusive locking, 2 KiB pages, WAL, synchronous NORMAL) and holding the same table:
// a durable write (committed when the call returns) and a read, of the values the game stores most
// (the coin count, the 166-level stars text). Wall time, since a write is mostly the kernel taking
// a WAL page; checkpoints fall inside the blocks of both sides. Counters: microseconds per call of
// each side and their ratio, the cores this process may use and the load average.
//   ./build/buzzpaw_bench --benchmark_filter=BM_Store --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/store/kv_database.h"
#include "engine/store/store.h"
#include "machine.h"

namespace {

constexpr int kBlock = 100;  // calls per block; an iteration is four blocks, two per side

// SQLite with nothing of ours around it: the store's settings, table and statements.
class BareSqlite {
 public:
  explicit BareSqlite(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) return;
    sqlite3_busy_timeout(db_, 250);
    for (const char* sql : {"PRAGMA locking_mode=EXCLUSIVE", "PRAGMA page_size=2048", "PRAGMA journal_mode=WAL",
                            "PRAGMA synchronous=NORMAL",
                            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                            "value) WITHOUT ROWID"})
      if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return;
    ok_ = sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1,
                             SQLITE_PREPARE_PERSISTENT, &put_, nullptr) == SQLITE_OK &&
          sqlite3_prepare_v3(db_, "SELECT kind, value FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                             &find_, nullptr) == SQLITE_OK;
  }
  ~BareSqlite() {
    sqlite3_finalize(put_);
    sqlite3_finalize(find_);
    sqlite3_close(db_);
  }
  bool ok() const { return ok_; }

  bool putInt(const char* key, int64_t value) {
    bindKey(put_, key);
    sqlite3_bind_int64(put_, 2, static_cast<int64_t>(engine::ValueKind::Int));
    sqlite3_bind_int64(put_, 3, value);
    return run(put_);
  }
  bool putText(const char* key, const std::string& text) {
    bindKey(put_, key);
    sqlite3_bind_int64(put_, 2, static_cast<int64_t>(engine::ValueKind::Text));
    sqlite3_bind_text(put_, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    return run(put_);
  }
  int64_t getInt(const char* key) {
    bindKey(find_, key);
    const int64_t value = sqlite3_step(find_) == SQLITE_ROW ? sqlite3_column_int64(find_, 1) : 0;
    sqlite3_reset(find_);
    return value;
  }
  std::string getText(const char* key) {
    bindKey(find_, key);
    std::string value;
    if (sqlite3_step(find_) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(find_, 1));
      value.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(find_, 1)));
    }
    sqlite3_reset(find_);
    return value;
  }

 private:
  static void bindKey(sqlite3_stmt* statement, const char* key) {
    sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
  }
  static bool run(sqlite3_stmt* statement) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    return done;
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* find_ = nullptr;
  bool ok_ = false;
};

// A fresh folder in the temp folder holding both files, removed afterwards.
class BenchFiles {
 public:
  BenchFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "store_bench_XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
    store_.open(dir_ + "/store.db");
    bare_ = std::make_unique<BareSqlite>(dir_ + "/bare.db");
  }
  ~BenchFiles() {
    bare_.reset();
    store_.open("");
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  bool ok() const { return !dir_.empty() && store_.persistent() && bare_->ok(); }
  engine::Store& store() { return store_; }
  BareSqlite& bare() { return *bare_; }

 private:
  std::string dir_;
  engine::Store store_;
  std::unique_ptr<BareSqlite> bare_;
};

std::string starsText() {
  std::string text = "3";
  for (int i = 1; i < 166; ++i) text += ",0";
  return text;
}

using Calls = std::function<void(int first, int count)>;

// The two sides' blocks interleaved, microseconds per call of each over the round.
void compare(benchmark::State& state, BenchFiles& files, const Calls& store, const Calls& bare) {
  if (!files.ok()) {
    state.SkipWithError("store or bare SQLite not on disk");
    return;
  }
  auto timed = [](const Calls& calls, int first) {
    const auto t0 = std::chrono::steady_clock::now();
    calls(first, kBlock);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  };
  int next = 0;
  double storeUs = 0, bareUs = 0;
  for (auto _ : state) {
    storeUs += timed(store, next);
    bareUs += timed(bare, next);
    bareUs += timed(bare, next + kBlock);
    storeUs += timed(store, next + kBlock);
    next += 2 * kBlock;
  }
  state.counters["store_us"] = storeUs / next;
  state.counters["sqlite_us"] = bareUs / next;
  state.counters["store_over_sqlite"] = storeUs / bareUs;
  bench::noteMachine(state);
}

void BM_StoreSetInt(benchmark::State& state) {
  BenchFiles files;
  compare(
      state, files,
      [&](int first, int count) {
        for (int i = first; i < first + count; ++i) files.store().setInt("pp_jinBi", i);
      },
      [&](int first, int count) {
        for (int i = first; i < first + count; ++i) files.bare().putInt("pp_jinBi", i);
      });
}

void BM_StoreSetStarsText(benchmark::State& state) {
  BenchFiles files;
  std::string stars = starsText();
  compare(
      state, files,
      [&](int first, int count) {
        for (int i = first; i < first + count; ++i) {
          stars[0] = static_cast<char>('0' + (i & 3));
          files.store().setString("pp_gqdf", stars);
        }
      },
      [&](int first, int count) {
        for (int i = first; i < first + count; ++i) {
          stars[0] = static_cast<char>('0' + (i & 3));
          files.bare().putText("pp_gqdf", stars);
        }
      });
}

void BM_StoreGetInt(benchmark::State& state) {
  BenchFiles files;
  files.store().setInt("pp_jinBi", 120);
  files.bare().putInt("pp_jinBi", 120);
  compare(
      state, files,
      [&](int, int count) {
        for (int i = 0; i < count; ++i) benchmark::DoNotOptimize(files.store().getInt("pp_jinBi"));
      },
      [&](int, int count) {
        for (int i = 0; i < count; ++i) benchmark::DoNotOptimize(files.bare().getInt("pp_jinBi"));
      });
}

void BM_StoreGetStarsText(benchmark::State& state) {
  BenchFiles files;
  files.store().setString("pp_gqdf", starsText());
  files.bare().putText("pp_gqdf", starsText());
  compare(
      state, files,
      [&](int, int count) {
        for (int i = 0; i < count; ++i) benchmark::DoNotOptimize(files.store().getString("pp_gqdf"));
      },
      [&](int, int count) {
        for (int i = 0; i < count; ++i) benchmark::DoNotOptimize(files.bare().getText("pp_gqdf"));
      });
}

// Nine rounds of 2,000 writes a side, or 20,000 reads.
BENCHMARK(BM_StoreSetInt)->Iterations(10)->Repetitions(9)->ComputeStatistics("min", bench::minimumOf);
BENCHMARK(BM_StoreSetStarsText)->Iterations(10)->Repetitions(9)->ComputeStatistics("min", bench::minimumOf);
BENCHMARK(BM_StoreGetInt)->Iterations(100)->Repetitions(9)->ComputeStatistics("min", bench::minimumOf);
BENCHMARK(BM_StoreGetStarsText)->Iterations(100)->Repetitions(9)->ComputeStatistics("min", bench::minimumOf);

}  // namespace
