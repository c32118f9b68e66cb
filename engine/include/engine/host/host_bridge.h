// The game's line to the application that hosts it: calls into host classes by name (answers are
// not read), the plain vibration, and messages from the host to a scene node's handlers. Messages
// may arrive on any thread; they wait in a queue until the frame delivers them on the main thread.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/host/host_backend.h"

namespace engine {

class Engine;

class HostBridge {
 public:
  // Starts with the desktop host.
  HostBridge();
  ~HostBridge();
  HostBridge(const HostBridge&) = delete;
  HostBridge& operator=(const HostBridge&) = delete;

  void setBackend(std::unique_ptr<HostBackend> backend);
  HostBackend& backend() { return *backend_; }

  // method of a new instance of className, each argument a text.
  void call(const std::string& className, const std::string& method, const std::vector<std::string>& args = {});
  // A static method of className.
  void callStatic(const std::string& className, const std::string& method, const std::vector<std::string>& args = {});
  // A method of the running activity.
  void callActivity(const std::string& method, const std::vector<std::string>& args = {});
  // A host object kept between calls (see HostBackend).
  HostObjectId keep(const std::string& className);
  void callKept(HostObjectId object, const std::string& method, const std::vector<std::string>& args = {});
  void release(HostObjectId object);
  void vibrate(int milliseconds);

  // From any thread: run handler `method` of the active node called `node` with text.
  void postMessage(std::string node, std::string method, std::string text);
  // Main thread, once a frame: everything posted so far, in order. A message for a node that is
  // not there, or that no component of the node handles, is logged and dropped.
  void deliver(Engine& engine);

 private:
  struct Message {
    std::string node;
    std::string method;
    std::string text;
  };
  std::unique_ptr<HostBackend> backend_;
  std::mutex queueMutex_;
  std::vector<Message> queue_;  // guarded by queueMutex_
};

}  // namespace engine
