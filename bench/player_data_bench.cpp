// PlayerData getter and setter over the real on-disk store (SQLite, WAL), and the first-run
// defaults the boot writes once per installation.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/store/store.h"
#include "foundation/common.h"
#include "foundation/loading.h"
#include "foundation/player_data.h"

namespace {

// A store file of its own for each benchmark, removed afterwards.
class ScratchStore {
 public:
  explicit ScratchStore(const char* what)
      : dir_(std::filesystem::temp_directory_path() / ("buzzpaw-bench-" + std::string(what) + "-" +
                                                       std::to_string(getpid()))) {
    std::filesystem::remove_all(dir_);
    engine::Store::reopenInstance((dir_ / "store.db").string());
  }
  ~ScratchStore() {
    engine::Store::reopenInstance("");
    std::filesystem::remove_all(dir_);
  }

 private:
  std::filesystem::path dir_;
};

void BM_PlayerDataGetInt(benchmark::State& state) {
  ScratchStore store("get");
  PlayerData::setJinBi(120);
  for (auto _ : state) benchmark::DoNotOptimize(PlayerData::getJinBi());
}
BENCHMARK(BM_PlayerDataGetInt);

void BM_PlayerDataGetStarsText(benchmark::State& state) {
  ScratchStore store("gettext");
  loading::writeFirstRunDefaults();
  for (auto _ : state) benchmark::DoNotOptimize(PlayerData::getGuanQiaDeFen());
}
BENCHMARK(BM_PlayerDataGetStarsText);

void BM_PlayerDataSetInt(benchmark::State& state) {
  ScratchStore store("set");
  int32_t coins = 0;
  for (auto _ : state) PlayerData::setJinBi(++coins);
}
BENCHMARK(BM_PlayerDataSetInt);

void BM_FirstRunDefaults(benchmark::State& state) {
  ScratchStore store("firstrun");
  Common::resetToDefaults();
  for (auto _ : state) loading::writeFirstRunDefaults();
}
BENCHMARK(BM_FirstRunDefaults);

}  // namespace
