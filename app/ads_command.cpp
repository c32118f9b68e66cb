// The runner's `ads` command.
#include "app/ads_command.h"

#include <cmath>
#include <cstdlib>

#include "engine/ads/ad_system.h"
#include "engine/ads/ad_stand_in.h"
#include "engine/core/engine.h"

namespace app {

using nlohmann::json;
using engine::AdKind;
using engine::AdStandIn;

namespace {

json failure(const std::string& error) { return {{"ok", false}, {"error", error}}; }

// The whole text must be a number: strtod stops at the first character it cannot use, so "2.5s"
// leaves `end` on the "s" and is refused. "inf" and "nan" do parse, which is why isfinite is asked
// too. `out` may be overwritten even when the answer is false.
bool parseSeconds(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return *end == '\0' && std::isfinite(out) && out >= 0;
}

bool parseCount(const std::string& text, int& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  // strtol pins a number too big for long to the limits of long, so the range check refuses
  // overflow as well, and it makes the narrowing to int lossless.
  if (*end != '\0' || value < 1 || value > 100000) return false;
  out = static_cast<int>(value);
  return true;
}

const char* kKinds = "interstitial, rewarded, rewarded-interstitial, banner or mrec";
// A queue holds at most one command's worth: a long script that keeps queueing failures (and
// `ads state`, which lists them) would otherwise take memory without end.
constexpr size_t kMaxQueued = 100000;

// `ads fail KIND CODE [COUNT]` and `ads display-fail ...`; CODE "none" clears the queue.
json failures(AdStandIn& ads, const std::vector<std::string>& w, AdKind kind, bool display) {
  auto& queue = display ? ads.settings(kind).displayFailures : ads.settings(kind).loadFailures;
  if (w[3] == "none") {
    if (w.size() != 4) return failure("expected ads " + w[1] + " KIND none");
    queue.clear();
    return {{"ok", true}, {"queued", 0}};
  }
  auto code = engine::parseAdErrorCode(w[3]);
  if (!code) return failure("unknown error code \"" + w[3] + "\"");
  int count = 1;
  if (w.size() == 5 && !parseCount(w[4], count)) return failure("COUNT must be a whole number from 1 to 100000");
  // Asked only after "none" has been handled, so clearing the display queue is accepted for every
  // kind.
  if (display && !engine::isFullScreen(kind)) return failure("only full-screen ads fail to display");
  // The batch is taken whole or not at all: with 99990 waiting, a COUNT of 10 fits exactly and 11
  // is refused.
  if (queue.size() + static_cast<size_t>(count) > kMaxQueued)
    return failure("at most 100000 failures wait in a queue and " + std::to_string(queue.size()) +
                   " already do; `ads " + w[1] + " " + w[2] + " none` clears it");
  queue.insert(queue.end(), static_cast<size_t>(count), *code);
  return {{"ok", true}, {"queued", queue.size()}};
}

}  // namespace

json adsCommand(engine::Engine& engine, const std::vector<std::string>& w) {
  AdStandIn* ads = engine.ads().testMode();
  if (!ads) return failure("the ad SDK in use is not the test-mode stand-in");
  const std::string sub = w.size() > 1 ? w[1] : "";
  auto kindAt = [&](size_t i) { return w.size() > i ? engine::parseAdKind(w[i]) : std::nullopt; };

  if (sub == "state" && w.size() == 2) return {{"ok", true}, {"state", ads->state()}};
  if (sub == "close" && w.size() == 2) {
    if (!ads->closeShowing()) return failure("no full-screen ad is showing");
    return {{"ok", true}};
  }
  if (sub == "click" && w.size() == 3) {
    auto kind = kindAt(2);
    if (!kind) return failure(std::string("KIND must be ") + kKinds);
    if (!ads->click(*kind)) return failure("no " + w[2] + " ad is on screen");
    return {{"ok", true}};
  }
  if (sub == "dismiss-after" && w.size() == 3) {
    double s;
    // An empty dismissAfter stands for "never"; 0 is a valid number of seconds and is stored as
    // one.
    if (w[2] == "never") ads->settings().dismissAfter.reset();
    else if (parseSeconds(w[2], s)) ads->settings().dismissAfter = s;
    else return failure("expected ads dismiss-after SECONDS|never");
    return {{"ok", true}};
  }
  if ((sub == "reward-countdown" || sub == "init-latency") && w.size() == 3) {
    double s;
    if (!parseSeconds(w[2], s)) return failure("expected ads " + sub + " SECONDS");
    (sub == "reward-countdown" ? ads->settings().rewardCountdown : ads->settings().initLatency) = s;
    return {{"ok", true}};
  }
  if (sub == "present" && w.size() == 3) {
    if (w[2] == "automatic") ads->settings().presentation = AdStandIn::Presentation::Automatic;
    else if (w[2] == "screen") ads->settings().presentation = AdStandIn::Presentation::Screen;
    else if (w[2] == "timer") ads->settings().presentation = AdStandIn::Presentation::Timer;
    else return failure("expected ads present automatic|screen|timer");
    return {{"ok", true}};
  }
  if ((sub == "load-latency" || sub == "revenue") && w.size() == 4) {
    auto kind = kindAt(2);
    double value;
    if (!kind) return failure(std::string("KIND must be ") + kKinds);
    if (!parseSeconds(w[3], value)) return failure("expected a number of at least 0");
    (sub == "load-latency" ? ads->settings(*kind).loadLatency : ads->settings(*kind).revenue) = value;
    return {{"ok", true}};
  }
  if ((sub == "fail" || sub == "display-fail") && (w.size() == 4 || w.size() == 5)) {
    auto kind = kindAt(2);
    if (!kind) return failure(std::string("KIND must be ") + kKinds);
    return failures(*ads, w, *kind, sub == "display-fail");
  }
  return failure(
      "expected ads state | close | click KIND | dismiss-after SECONDS|never | reward-countdown SECONDS | "
      "init-latency SECONDS | present automatic|screen|timer | load-latency KIND SECONDS | revenue KIND USD | "
      "fail KIND CODE|none [COUNT] | display-fail KIND CODE|none [COUNT]");
}

}  // namespace app
