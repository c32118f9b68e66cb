// Host calls forwarded to the platform's backend; host messages queued and delivered per frame.
#include "engine/host/host_bridge.h"

#include <exception>

#include "engine/core/engine.h"
#include "engine/core/handlers.h"
#include "engine/core/log.h"
#include "engine/host/desktop_host.h"

namespace engine {

HostBridge::HostBridge() : backend_(std::make_unique<DesktopHost>()) {}
// The backend goes first: a platform backend may still be handing messages from other threads
// to this bridge's queue until it is gone.
HostBridge::~HostBridge() { backend_.reset(); }

void HostBridge::setBackend(std::unique_ptr<HostBackend> backend) {
  if (!backend) {
    log::warning("host.setBackend: no backend given; the current one stays");
    return;
  }
  backend_ = std::move(backend);
}

void HostBridge::call(const std::string& className, const std::string& method, const std::vector<std::string>& args) {
  backend_->call(className, method, args);
}

void HostBridge::callStatic(const std::string& className, const std::string& method,
                            const std::vector<std::string>& args) {
  backend_->callStatic(className, method, args);
}

void HostBridge::callActivity(const std::string& method, const std::vector<std::string>& args) {
  backend_->callActivity(method, args);
}

HostObjectId HostBridge::keep(const std::string& className) { return backend_->keep(className); }

void HostBridge::callKept(HostObjectId object, const std::string& method, const std::vector<std::string>& args) {
  if (object == 0) {
    log::warning("host.callKept: no host object for " + method + "; call skipped");
    return;
  }
  backend_->callKept(object, method, args);
}

void HostBridge::release(HostObjectId object) {
  if (object != 0) backend_->release(object);
}

void HostBridge::vibrate(int milliseconds) {
  if (milliseconds < 0) {
    log::warning("host.vibrate: negative duration " + std::to_string(milliseconds) + " ms ignored");
    return;
  }
  backend_->vibrate(milliseconds);
}

void HostBridge::postMessage(std::string node, std::string method, std::string text) {
  std::lock_guard<std::mutex> lock(queueMutex_);
  queue_.push_back({std::move(node), std::move(method), std::move(text)});
}

void HostBridge::deliver(Engine& engine) {
  std::vector<Message> batch;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    batch.swap(queue_);
  }
  // Run outside the lock as one batch: a handler may post again (heard next frame) without deadlock.
  for (const Message& message : batch) {
    const std::string what = message.node + "." + message.method;
    Node* node = engine.find(message.node);
    if (!node || !node->activeInHierarchy()) {
      log::warning("host.deliver: no active node \"" + message.node + "\" for " + what + "; message dropped");
      continue;
    }
    log::info("host.deliver: " + what + "(\"" + message.text + "\")");
    try {
      // When no component has the handler, callHandler has logged which one was missing.
      callHandler(node, message.method, HandlerArgs{message.text});
    } catch (const std::exception& e) {
      log::warning("host.deliver: " + what + " failed: " + e.what());
    }
  }
}

}  // namespace engine
