// Recording analytics stand-ins: a JSON-lines file beside the store, and the events record.
#include "engine/analytics/analytics_recorder.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <fstream>

#include "engine/core/context.h"
#include "engine/core/engine.h"
#include "engine/core/events.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// Stable for one installation (its data folder) and one user code, as a vendor's visitor id is,
// without drawing from the game's random numbers.
std::string visitorIdFor(const std::string& userCode) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : dataDir() + "|" + userCode) h = (h ^ c) * 1099511628211ull;
  uint64_t g = h * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
  char text[33];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(h),
                static_cast<unsigned long long>(g));
  return text;
}

}  // namespace

void recordAnalytics(const std::string& service, const std::string& call, bool started, nlohmann::json details) {
  nlohmann::json entry = {{"service", service}, {"call", call}, {"started", started}};
  for (auto& [k, v] : details.items()) entry[k] = v;
  const std::string file = dataDir() + "/analytics.jsonl";
  std::ofstream out(file, std::ios::app);
  out << entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  if (!out) {
    // One line per failed write would drown the log; the events record still has the entry.
    static std::atomic<bool> warned{false};
    if (!warned.exchange(true)) log::warning("analytics.record: cannot append to " + file);
  }
  events::record("analytics", std::move(entry));
}

void RecordingDesignAnalytics::initialize(std::function<void()> onStarted) {
  recordAnalytics("design", "initialize", *started_, nlohmann::json::object());
  auto report = [started = started_, onStarted = std::move(onStarted)] {
    *started = true;
    if (onStarted) onStarted();
  };
  // The vendor reports its start asynchronously, on the main thread.
  if (Engine* engine = context_.engine())
    engine->tweens().delay(0, std::move(report));
  else
    report();
}

void RecordingDesignAnalytics::designEvent(const std::string& name) {
  recordAnalytics("design", "designEvent", *started_, {{"name", name}});
}

void RecordingDesignAnalytics::errorEvent(ErrorSeverity severity, const std::string& message) {
  recordAnalytics("design", "errorEvent", *started_, {{"severity", severityName(severity)}, {"message", message}});
}

void RecordingCustomAnalytics::start(const std::string& appKey, const std::string& userCode) {
  started_ = true;
  visitorId_ = visitorIdFor(userCode);
  recordAnalytics("custom", "start", true, {{"appKey", appKey}, {"userCode", userCode}, {"visitorId", visitorId_}});
}

void RecordingCustomAnalytics::customEvent(const std::string& name,
                                           const std::map<std::string, std::string>& attributes) {
  recordAnalytics("custom", "customEvent", started_, {{"name", name}, {"attributes", attributes}});
}

void RecordingCustomAnalytics::adClick(const AdClickRecord& record) {
  recordAnalytics("custom", "adClick", started_,
                  {{"adPlatform", record.adPlatform},
                   {"adType", record.adType},
                   {"adId", record.adId},
                   {"mediationPlatform", record.mediationPlatform}});
}

}  // namespace engine
