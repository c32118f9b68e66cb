// What a platform does with the game's calls into its host application. The desktop build uses
// DesktopHost (records and logs); a phone build installs its own with HostBridge::setBackend.
// Every argument is a text and no answer is read: a call that fails is logged by the backend.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A host object the game keeps between calls; 0 is none.
using HostObjectId = uint64_t;

class HostBackend {
 public:
  virtual ~HostBackend() = default;
  // method on a new instance of className, made with its constructor without arguments.
  virtual void call(const std::string& className, const std::string& method, const std::vector<std::string>& args) = 0;
  // A static method of className.
  virtual void callStatic(const std::string& className, const std::string& method,
                          const std::vector<std::string>& args) = 0;
  // method of the running activity (the object the engine's player class holds in its static
  // field); its text result, if any, is not read.
  virtual void callActivity(const std::string& method, const std::vector<std::string>& args) = 0;
  // A new instance of className (constructor without arguments) kept until released; 0 when it
  // could not be made.
  virtual HostObjectId keep(const std::string& className) = 0;
  virtual void callKept(HostObjectId object, const std::string& method, const std::vector<std::string>& args) = 0;
  virtual void release(HostObjectId object) = 0;
  // The platform's plain vibration.
  virtual void vibrate(int milliseconds) = 0;
};

}  // namespace engine
