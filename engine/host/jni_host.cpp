// The host backend on a Java VM: each call looks its class and method up by name with string
// arguments only, and a Java exception (a missing class or method, or one the host threw) is
// logged and cleared so the game goes on. The host's messages arrive through the player class's
// native method on any Java thread and are posted to the bridge's queue.
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/events.h"
#include "engine/core/log.h"
#include "engine/host/host_backend.h"
#include "engine/host/host_bridge.h"
#include "engine/host/java_host.h"
#include "engine/host/java_vm.h"

namespace engine {
namespace {

using namespace java_detail;

// Where the player class's messages go; guarded, because Java threads post while the game may be
// connecting another bridge or shutting down.
std::mutex g_sinkMutex;
HostBridge* g_sink = nullptr;

void JNICALL sendMessage(JNIEnv* env, jclass, jstring node, jstring method, jstring message) {
  // No log lines here: the log belongs to the main thread. A null name becomes an empty one,
  // which the delivery reports as a node that is not there.
  std::string nodeName = text(env, node).value_or("");
  std::string methodName = text(env, method).value_or("");
  std::string body = text(env, message).value_or("");
  std::lock_guard<std::mutex> lock(g_sinkMutex);
  if (!g_sink) {
    std::fprintf(stderr, "warning: host.message: no game is listening; %s.%s dropped\n", nodeName.c_str(),
                 methodName.c_str());
    return;
  }
  g_sink->postMessage(std::move(nodeName), std::move(methodName), std::move(body));
}

std::string signatureOf(size_t stringCount, const char* result) {
  std::string signature = "(";
  for (size_t i = 0; i < stringCount; ++i) signature += "Ljava/lang/String;";
  return signature + ")" + result;
}

void record(const std::string& className, const std::string& method, const std::vector<std::string>& args,
            bool isStatic) {
  nlohmann::json call = {{"class", className}, {"method", method}, {"args", args}, {"static", isStatic}};
  log::info("host.call: " + call.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  events::record("host", std::move(call));
}

class JniHost : public HostBackend {
 public:
  explicit JniHost(HostBridge& bridge) : bridge_(&bridge) {}
  ~JniHost() override {
    {
      std::lock_guard<std::mutex> lock(g_sinkMutex);
      if (g_sink == bridge_) g_sink = nullptr;
    }
    if (JNIEnv* e = env())
      for (auto& entry : kept_) e->DeleteGlobalRef(entry.second.instance);
  }

  void call(const std::string& className, const std::string& method, const std::vector<std::string>& args) override {
    record(className, method, args, false);
    const std::string what = "host.call: " + className + "." + method;
    inClass(what, className, args.size(), [&](JNIEnv* e, jclass type) {
      std::string error;
      jobject instance = construct(e, type, error);
      if (!instance) return fail(what, error);
      invoke(e, type, instance, method, args, what);
    });
  }

  void callStatic(const std::string& className, const std::string& method,
                  const std::vector<std::string>& args) override {
    record(className, method, args, true);
    const std::string what = "host.callStatic: " + className + "." + method;
    inClass(what, className, args.size(),
            [&](JNIEnv* e, jclass type) { invoke(e, type, nullptr, method, args, what); });
  }

  void callActivity(const std::string& method, const std::vector<std::string>& args) override {
    record("activity", method, args, false);
    const std::string what = "host.callActivity: " + method;
    inClass(what, java::kPlayerClass, args.size(), [&](JNIEnv* e, jclass player) {
      jfieldID field = e->GetStaticFieldID(player, "currentActivity", "Ljava/lang/Object;");
      if (!field) return fail(what, takeException(e).value_or("no field currentActivity"));
      jobject activity = e->GetStaticObjectField(player, field);
      if (!activity) return fail(what, "there is no running activity");
      invoke(e, e->GetObjectClass(activity), activity, method, args, what);
    });
  }

  HostObjectId keep(const std::string& className) override {
    record(className, "<init>", {}, false);
    const std::string what = "host.keep: " + className;
    HostObjectId kept = 0;
    inClass(what, className, 0, [&](JNIEnv* e, jclass type) {
      std::string error;
      jobject instance = construct(e, type, error);
      if (!instance) return fail(what, error);
      jobject global = e->NewGlobalRef(instance);
      if (!global) return fail(what, "the VM refused a global reference");
      kept_[nextId_] = {className, global};
      kept = nextId_++;
    });
    return kept;
  }

  void callKept(HostObjectId object, const std::string& method, const std::vector<std::string>& args) override {
    auto found = kept_.find(object);
    if (found == kept_.end()) {
      log::warning("host.callKept: no kept object " + std::to_string(object) + " for " + method);
      return;
    }
    record(found->second.className, method, args, false);
    const std::string what = "host.callKept: " + found->second.className + "." + method;
    JNIEnv* e = readyEnv(what);
    if (!e) return;
    LocalFrame frame(e, 16 + static_cast<int>(args.size()));
    invoke(e, e->GetObjectClass(found->second.instance), found->second.instance, method, args, what);
  }

  void release(HostObjectId object) override {
    auto found = kept_.find(object);
    if (found == kept_.end()) return;
    if (JNIEnv* e = env()) e->DeleteGlobalRef(found->second.instance);
    kept_.erase(found);
  }

  void vibrate(int milliseconds) override {
    // The game's own vibrations go to the host activity; nothing of the game asks for the plain
    // one on a phone, so it is kept as the desktop keeps it: logged and recorded.
    log::info("host.vibrate: " + std::to_string(milliseconds) + " ms");
    events::record("vibrate", {{"ms", milliseconds}});
  }

 private:
  JNIEnv* readyEnv(const std::string& what) {
    JNIEnv* e = env();
    if (!e) log::warning(what + " skipped: no Java VM for this thread");
    return e;
  }

  static void fail(const std::string& what, const std::string& reason) {
    log::warning(what + " failed: " + reason);
  }

  // Runs body with the named class inside a frame of local references sized for the call's
  // arguments, so nothing a call makes outlives it; a missing VM or class is logged instead.
  template <class Body>
  void inClass(const std::string& what, const std::string& className, size_t argCount, Body body) {
    JNIEnv* e = readyEnv(what);
    if (!e) return;
    LocalFrame frame(e, 16 + static_cast<int>(argCount));
    std::string error;
    jclass type = findClass(e, className, error);
    if (!type) return fail(what, error);
    body(e, type);
  }

  // A new instance through the constructor without arguments; null with the reason on failure.
  static jobject construct(JNIEnv* e, jclass type, std::string& error) {
    jmethodID constructor = e->GetMethodID(type, "<init>", "()V");
    if (!constructor) {
      error = takeException(e).value_or("no constructor without arguments");
      return nullptr;
    }
    jobject instance = e->NewObject(type, constructor);
    if (auto thrown = takeException(e)) {
      error = "the constructor threw " + *thrown;
      return nullptr;
    }
    return instance;
  }

  // The method taking args.size() strings, returning nothing or a text (which is not read).
  static void invoke(JNIEnv* e, jclass type, jobject instance, const std::string& method,
                     const std::vector<std::string>& args, const std::string& what) {
    const bool isStatic = instance == nullptr;
    auto lookUp = [&](const char* result) {
      const std::string signature = signatureOf(args.size(), result);
      jmethodID id = isStatic ? e->GetStaticMethodID(type, method.c_str(), signature.c_str())
                              : e->GetMethodID(type, method.c_str(), signature.c_str());
      if (!id) e->ExceptionClear();
      return id;
    };
    bool returnsText = false;
    jmethodID id = lookUp("V");
    if (!id) {
      id = lookUp("Ljava/lang/String;");
      returnsText = id != nullptr;
    }
    if (!id) return fail(what, "no method " + method + " taking " + std::to_string(args.size()) + " strings");
    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
      values[i].l = newString(e, args[i]);
      if (!values[i].l) return fail(what, takeException(e).value_or("argument " + std::to_string(i) + " refused"));
    }
    if (isStatic && returnsText) e->CallStaticObjectMethodA(type, id, values.data());
    else if (isStatic) e->CallStaticVoidMethodA(type, id, values.data());
    else if (returnsText) e->CallObjectMethodA(instance, id, values.data());
    else e->CallVoidMethodA(instance, id, values.data());
    if (auto thrown = takeException(e)) fail(what, "the host threw " + *thrown);
  }

  struct Kept {
    std::string className;
    jobject instance;  // a global reference
  };
  HostBridge* bridge_;
  std::map<HostObjectId, Kept> kept_;
  HostObjectId nextId_ = 1;
};

}  // namespace

namespace java {

bool connect(HostBridge& bridge, std::string& error) {
  JNIEnv* e = java_detail::env();
  if (!e) {
    error = "no Java VM is running";
    return false;
  }
  LocalFrame frame(e, 8);
  jclass player = findClass(e, kPlayerClass, error);
  if (!player) return false;
  static const JNINativeMethod entry = {
      const_cast<char*>("sendMessage"),
      const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
      reinterpret_cast<void*>(&sendMessage)};
  if (e->RegisterNatives(player, &entry, 1) != JNI_OK) {
    error = takeException(e).value_or("RegisterNatives failed");
    return false;
  }
  bridge.setBackend(std::make_unique<JniHost>(bridge));
  std::lock_guard<std::mutex> lock(g_sinkMutex);
  g_sink = &bridge;
  return true;
}

}  // namespace java
}  // namespace engine
