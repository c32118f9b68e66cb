// The attribution SDK as the game uses it: started once with an app token and environment, then
// told the revenue of every paid ad impression. The recording stand-in serves in this build: each
// call is one "attribution" entry of the events record (the runner's `events`).
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class AttributionEnvironment { Sandbox, Production };

struct AdRevenueRecord {
  std::string source;  // the attribution SDK's identifier of the mediation SDK that paid
  double revenue = 0;
  std::string currency;
  std::string network;
  std::string adUnit;
  std::string placement;
};

class Attribution {
 public:
  virtual ~Attribution() = default;
  virtual void start(const std::string& appToken, AttributionEnvironment environment) = 0;
  virtual bool started() const = 0;
  virtual void trackAdRevenue(const AdRevenueRecord& record) = 0;
};

class RecordingAttribution : public Attribution {
 public:
  void start(const std::string& appToken, AttributionEnvironment environment) override;
  bool started() const override { return started_; }
  // Revenue sent before start is kept, as the vendor's SDK buffers it, and marked so.
  void trackAdRevenue(const AdRevenueRecord& record) override;
  const std::vector<AdRevenueRecord>& revenue() const { return revenue_; }

 private:
  bool started_ = false;
  std::vector<AdRevenueRecord> revenue_;
};

}  // namespace engine
