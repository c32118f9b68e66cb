// The two analytics services the game reports to, behind one small interface: the first takes
// design events and error events and tells when it has started; the second takes custom events
// with attributes and ad-click records and knows the visitor id. The vendor SDKs are not part of
// this build: the recording stand-ins (analytics_recorder.h) serve until a phone build installs
// its own with setServices.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

enum class ErrorSeverity { Debug, Info, Warning, Error, Critical };

struct AdClickRecord {
  std::string adPlatform;         // where the ad was placed
  int adType = 0;                 // 1 rewarded video, 3 interstitial
  std::string adId;               // ad-unit id
  std::string mediationPlatform;  // the mediation service's short name
};

class DesignAnalytics {
 public:
  virtual ~DesignAnalytics() = default;
  // onStarted runs on the main thread once the service reports that it has started.
  virtual void initialize(std::function<void()> onStarted) = 0;
  virtual bool started() const = 0;
  virtual void designEvent(const std::string& name) = 0;
  virtual void errorEvent(ErrorSeverity severity, const std::string& message) = 0;
};

class CustomAnalytics {
 public:
  virtual ~CustomAnalytics() = default;
  virtual void start(const std::string& appKey, const std::string& userCode) = 0;
  virtual bool started() const = 0;
  virtual void customEvent(const std::string& name, const std::map<std::string, std::string>& attributes) = 0;
  virtual void adClick(const AdClickRecord& record) = 0;
  virtual std::string visitorId() const = 0;
};

class Context;

class Analytics {
 public:
  // The calling thread's session's services (engine/core/context.h); the recording stand-ins
  // until setServices replaces them.
  static Analytics& instance();
  DesignAnalytics& design() { return *design_; }
  CustomAnalytics& custom() { return *custom_; }
  void setServices(std::unique_ptr<DesignAnalytics> design, std::unique_ptr<CustomAnalytics> custom);

 private:
  friend class Context;
  explicit Analytics(Context& context);
  std::unique_ptr<DesignAnalytics> design_;
  std::unique_ptr<CustomAnalytics> custom_;
};

const char* severityName(ErrorSeverity severity);

}  // namespace engine
