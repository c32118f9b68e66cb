// The recording attribution stand-in.
#include "engine/ads/attribution.h"

#include "engine/core/events.h"
#include "engine/core/log.h"

namespace engine {

// Stands in for an attribution service by writing its calls to the event log and keeping the
// revenue records in memory. The first start wins: a later one only warns and is not recorded,
// while an empty token warns but still starts.
void RecordingAttribution::start(const std::string& appToken, AttributionEnvironment environment) {
  if (started_) {
    log::warning("attribution.start: already started; the second start is ignored");
    return;
  }
  if (appToken.empty()) log::warning("attribution.start: empty app token");
  started_ = true;
  events::record("attribution", {{"call", "start"},
                                 {"appToken", appToken},
                                 {"environment", environment == AttributionEnvironment::Sandbox ? "sandbox" : "production"}});
}

// Revenue reported before start is kept and recorded too; the "started" field tells such entries
// from the later ones.
void RecordingAttribution::trackAdRevenue(const AdRevenueRecord& record) {
  revenue_.push_back(record);
  events::record("attribution", {{"call", "trackAdRevenue"},
                                 {"started", started_},
                                 {"source", record.source},
                                 {"revenue", record.revenue},
                                 {"currency", record.currency},
                                 {"network", record.network},
                                 {"adUnit", record.adUnit},
                                 {"placement", record.placement}});
}

}  // namespace engine
