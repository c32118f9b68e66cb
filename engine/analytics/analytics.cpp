// The session's analytics services.
#include "engine/analytics/analytics.h"

#include "engine/analytics/analytics_recorder.h"
#include "engine/core/context.h"

namespace engine {

Analytics::Analytics(Context& context)
    : design_(std::make_unique<RecordingDesignAnalytics>(context)), custom_(std::make_unique<RecordingCustomAnalytics>()) {}

Analytics& Analytics::instance() { return Context::current().analytics(); }

// A null argument leaves that slot's present service in place, so one can be replaced without the
// other.
void Analytics::setServices(std::unique_ptr<DesignAnalytics> design, std::unique_ptr<CustomAnalytics> custom) {
  if (design) design_ = std::move(design);
  if (custom) custom_ = std::move(custom);
}

const char* severityName(ErrorSeverity severity) {
  switch (severity) {
    case ErrorSeverity::Debug: return "debug";
    case ErrorSeverity::Info: return "info";
    case ErrorSeverity::Warning: return "warning";
    case ErrorSeverity::Error: return "error";
    case ErrorSeverity::Critical: return "critical";
  }
  return "unknown";
}

}  // namespace engine
