// What a platform does with the game's calls into its host application. The desktop build uses
// DesktopHost (records and logs); a phone build installs its own with HostBridge::setBackend.
#pragma once

#include <string>
#include <vector>

namespace engine {

class HostBackend {
 public:
  virtual ~HostBackend() = default;
  // method on a new instance of className, made with its constructor without arguments.
  virtual void call(const std::string& className, const std::string& method, const std::vector<std::string>& args) = 0;
  // A static method of className.
  virtual void callStatic(const std::string& className, const std::string& method,
                          const std::vector<std::string>& args) = 0;
  // The platform's plain vibration.
  virtual void vibrate(int milliseconds) = 0;
};

}  // namespace engine
