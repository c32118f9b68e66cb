// The store's cost per call: a durable (committed) write and a read, on a file on disk, with
// values of the sizes the game stores (a coin count, the 166-level stars text).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/store/store.h"

namespace {

// A fresh store file in its own folder, removed afterwards.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "store_bench_XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
    store_.open(dir_ + "/store.db");
  }
  ~BenchStore() {
    store_.open("");
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  engine::Store& store() { return store_; }

 private:
  std::string dir_;
  engine::Store store_;
};

std::string starsText() {
  std::string text = "3";
  for (int i = 1; i < 166; ++i) text += ",0";
  return text;
}

void BM_StoreSetInt(benchmark::State& state) {
  BenchStore bench;
  if (!bench.store().persistent()) state.SkipWithError("store not on disk");
  int32_t coins = 0;
  for (auto _ : state) bench.store().setInt("pp_jinBi", ++coins);
}
BENCHMARK(BM_StoreSetInt)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_StoreSetStarsText(benchmark::State& state) {
  BenchStore bench;
  if (!bench.store().persistent()) state.SkipWithError("store not on disk");
  std::string stars = starsText();
  int i = 0;
  for (auto _ : state) {
    stars[0] = static_cast<char>('0' + (++i & 3));
    bench.store().setString("pp_gqdf", stars);
  }
}
BENCHMARK(BM_StoreSetStarsText)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_StoreGetInt(benchmark::State& state) {
  BenchStore bench;
  bench.store().setInt("pp_jinBi", 120);
  for (auto _ : state) benchmark::DoNotOptimize(bench.store().getInt("pp_jinBi"));
}
BENCHMARK(BM_StoreGetInt)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_StoreGetStarsText(benchmark::State& state) {
  BenchStore bench;
  bench.store().setString("pp_gqdf", starsText());
  for (auto _ : state) benchmark::DoNotOptimize(bench.store().getString("pp_gqdf"));
}
BENCHMARK(BM_StoreGetStarsText)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
