// A build without a JDK (and not for Android): there is no Java VM to reach, and saying so is all
// these do; the bridge keeps the desktop host.
#include "engine/host/java_host.h"

namespace engine::java {
namespace {
constexpr const char* kAbsent = "this build has no Java VM (no JDK was found when it was configured)";
}

bool inBuild() { return false; }
bool vmRunning() { return false; }

bool startVm(const std::string&, const std::vector<std::string>&, std::string& error) {
  error = kAbsent;
  return false;
}

bool connect(HostBridge&, std::string& error) {
  error = kAbsent;
  return false;
}

}  // namespace engine::java
