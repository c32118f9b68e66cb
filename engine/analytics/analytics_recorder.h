// Stand-ins for the two analytics services: every call becomes one JSON line in
// dataDir()/analytics.jsonl and one "analytics" entry of the events record (the runner's
// `events`). Like the vendor SDKs, the first service reports its start on the main thread a
// frame later, and events sent before a service started are still kept (marked "started": false).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/analytics/analytics.h"

namespace engine {

// Appends one event to the log file and the events record.
void recordAnalytics(const std::string& service, const std::string& call, bool started, nlohmann::json details);

class Context;

class RecordingDesignAnalytics : public DesignAnalytics {
 public:
  // The start is reported through the session's engine, when it has one.
  explicit RecordingDesignAnalytics(Context& context) : context_(context) {}
  void initialize(std::function<void()> onStarted) override;
  bool started() const override { return *started_; }
  void designEvent(const std::string& name) override;
  void errorEvent(ErrorSeverity severity, const std::string& message) override;

 private:
  // Shared with the pending start report, which may outlive a replaced service.
  std::shared_ptr<bool> started_ = std::make_shared<bool>(false);
  Context& context_;
};

class RecordingCustomAnalytics : public CustomAnalytics {
 public:
  void start(const std::string& appKey, const std::string& userCode) override;
  bool started() const override { return started_; }
  void customEvent(const std::string& name, const std::map<std::string, std::string>& attributes) override;
  void adClick(const AdClickRecord& record) override;
  std::string visitorId() const override { return visitorId_; }

 private:
  bool started_ = false;
  std::string visitorId_;
};

}  // namespace engine
