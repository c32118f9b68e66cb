// Desktop stand-in for the host application.
#include "engine/host/desktop_host.h"

#include <nlohmann/json.hpp>

#include "engine/core/events.h"
#include "engine/core/log.h"

namespace engine {
namespace {
// Stands in for a host application by turning each call into a log line and an event. The public
// methods differ mainly in the class name and static flag they pass here. Kept objects exist only
// as ids mapped to class names, which callKept uses to fill in the class.
void record(bool isStatic, const std::string& className, const std::string& method,
            const std::vector<std::string>& args) {
  nlohmann::json call = {{"class", className}, {"method", method}, {"args", args}, {"static", isStatic}};
  // Invalid UTF-8 in an argument is replaced in the log text, where dump would otherwise throw.
  log::info("host.call: " + call.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  events::record("host", std::move(call));
}
}  // namespace

void DesktopHost::call(const std::string& className, const std::string& method, const std::vector<std::string>& args) {
  record(false, className, method, args);
}

void DesktopHost::callStatic(const std::string& className, const std::string& method,
                             const std::vector<std::string>& args) {
  record(true, className, method, args);
}

void DesktopHost::callActivity(const std::string& method, const std::vector<std::string>& args) {
  record(false, "activity", method, args);
}

HostObjectId DesktopHost::keep(const std::string& className) {
  // Creation is recorded as a call to "<init>" without arguments.
  record(false, className, "<init>", {});
  kept_[nextId_] = className;
  // Ids start at 1 and are not reused after release, so an old id cannot reach a newer object.
  return nextId_++;
}

void DesktopHost::callKept(HostObjectId object, const std::string& method, const std::vector<std::string>& args) {
  auto found = kept_.find(object);
  if (found == kept_.end()) {
    log::warning("host.callKept: no kept object " + std::to_string(object) + " for " + method);
    return;
  }
  record(false, found->second, method, args);
}

// Releasing an unknown id does nothing, and no release is recorded as an event.
void DesktopHost::release(HostObjectId object) { kept_.erase(object); }

void DesktopHost::vibrate(int milliseconds) {
  log::info("host.vibrate: " + std::to_string(milliseconds) + " ms");
  events::record("vibrate", {{"ms", milliseconds}});
}

}  // namespace engine
