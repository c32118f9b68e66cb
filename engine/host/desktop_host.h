// The host on a desktop: there is no host application, so each call is recorded in the events
// list (kind "host" or "vibrate"; a call on the running activity has the class "activity") for
// the runner and tests, and logged at info level.
#pragma once

#include <map>

#include "engine/host/host_backend.h"

namespace engine {

class DesktopHost : public HostBackend {
 public:
  void call(const std::string& className, const std::string& method, const std::vector<std::string>& args) override;
  void callStatic(const std::string& className, const std::string& method,
                  const std::vector<std::string>& args) override;
  void callActivity(const std::string& method, const std::vector<std::string>& args) override;
  HostObjectId keep(const std::string& className) override;
  void callKept(HostObjectId object, const std::string& method, const std::vector<std::string>& args) override;
  void release(HostObjectId object) override;
  void vibrate(int milliseconds) override;

 private:
  std::map<HostObjectId, std::string> kept_;  // the class of each kept object
  HostObjectId nextId_ = 1;
};

}  // namespace engine
