// The host on a desktop: there is no host application, so each call is recorded in the events
// list (kind "host" or "vibrate") for the runner and tests, and logged at info level.
#pragma once

#include "engine/host/host_backend.h"

namespace engine {

class DesktopHost : public HostBackend {
 public:
  void call(const std::string& className, const std::string& method, const std::vector<std::string>& args) override;
  void callStatic(const std::string& className, const std::string& method,
                  const std::vector<std::string>& args) override;
  void vibrate(int milliseconds) override;
};

}  // namespace engine
