// The network's share of a frame and of memory: an engine frame with 0 or 50 requests in flight
// (against the reference server's slow endpoint, so they stay in flight), and 1,000 signed
// configuration requests one after the other over loopback HTTPS, with their latency (median and
// 99th percentile, from the call to the callback) and the process's resident memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "app/front_end.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/engine_components.h"
#include "engine/store/store.h"
#include "engine/web/web_client.h"
#include "foundation/CorvaWebRequestMgr.h"
#include "foundation/common.h"
#include "app/game_components.h"
#include "services/orvinGameSDK.h"
#include "tests/support/reference_server.h"

namespace {

long residentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_FrameWithRequestsInFlight(benchmark::State& state) {
  test_support::ReferenceServer server(Common::get().appId, Common::get().appKey);
  engine::Engine engine;
  const int requests = static_cast<int>(state.range(0));
  for (int i = 0; i < requests; ++i)
    CorvaWebRequestMgr::Instance(engine)->GetText(server.root() + "files/slow?seconds=60", [](float) {},
                                            [](const std::string&, const std::string&) {}, 0);
  // Let the connections and handshakes settle so the frames measured are steady ones.
  for (int i = 0; i < 200; ++i) {
    engine.frame(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  for (auto _ : state) engine.frame(1.0 / 60);
  state.counters["in_flight"] = static_cast<double>(engine.web().inFlight());
}
BENCHMARK(BM_FrameWithRequestsInFlight)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_SignedRequestLatency(benchmark::State& state) {
  engine::registerEngineComponents();
  registerGameComponents();
  engine::Store::reopenInstance("");
  test_support::ReferenceServer server(Common::get().appId, Common::get().appKey);
  nlohmann::json document = {{"code", 0}, {"data", {{"enable", false}}}};
  server.control({{"configs", {{orvinGameSDK::configFileName(), document}}}});
  orvinGameSDK::url = server.root() + "gameConfigs/";
  engine::Engine engine;
  std::vector<double> latencies;
  long afterWarmUp = 0, atEnd = 0;
  for (auto _ : state) {
    latencies.clear();
    for (int i = 0; i < 1000; ++i) {
      bool answered = false;
      const auto start = std::chrono::steady_clock::now();
      orvinGameSDK::configs([&](const nlohmann::json&) { answered = true; });
      while (!answered) engine.frame(1.0 / 60);
      engine::log::takeRecent();  // the log's in-memory lines are the runner's, not the network's
      latencies.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      if (i == 99) afterWarmUp = residentKiB();
    }
    atEnd = residentKiB();
  }
  std::sort(latencies.begin(), latencies.end());
  state.counters["median_ms"] = latencies[latencies.size() / 2];
  state.counters["p99_ms"] = latencies[latencies.size() * 99 / 100];
  state.counters["rss_kib_at_100"] = static_cast<double>(afterWarmUp);
  state.counters["rss_kib_at_1000"] = static_cast<double>(atEnd);
  orvinGameSDK::url = orvinGameSDK::defaultUrl();
}
BENCHMARK(BM_SignedRequestLatency)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
