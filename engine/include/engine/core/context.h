// A game session's state outside the scene tree: the player's store, the analytics services, the
// log's record and listeners, the events record, the object table behind Ref, the session's
// engine, and slots for the game's own session state (its configuration, for one). Two contexts
// share nothing, so two games can run in one process, one per thread.
//
// Code that has an engine reaches its context through it (`engine.context()`). Static helpers
// with nothing at hand (the player data, the log, Ref) use the context bound to the calling
// thread: the innermost `Context::Scope` there, else the thread's own context, made on first use.
// An engine belongs to the context bound when it is made and runs only while that one is bound.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

class Store;
class Analytics;
class Engine;
struct LogRecord;
struct EventRecord;
struct ObjectTable;

class Context {
 public:
  Context();
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  // The context bound to the calling thread.
  static Context& current();

  // Binds a context to the calling thread for the scope's life (scopes nest).
  class Scope {
   public:
    explicit Scope(Context& context);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Context* previous_;
  };

  // The session's store: dataDir() + "/store.db", opened on first use.
  Store& store();
  // Points the session's store at another file ("" for memory only).
  Store& reopenStore(const std::string& path);
  Analytics& analytics();
  // The session's engine: the last one made in this context and not yet destroyed; nullptr when
  // none is. For static helpers of the game that have no component at hand.
  Engine* engine() const { return engine_; }

  // The game's own session state of type T (default-constructed on first use).
  template <class T>
  T& state() {
    auto& slot = states_[&kStateKey<T>];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  LogRecord& logRecord() { return *log_; }
  EventRecord& eventRecord() { return *events_; }
  ObjectTable& objects() { return *objects_; }

 private:
  friend class Engine;
  template <class T>
  static inline const char kStateKey = 0;
  using Slot = std::shared_ptr<void>;
  // The object table goes last: everything else may still hold objects while it goes.
  std::unique_ptr<ObjectTable> objects_;
  std::unique_ptr<LogRecord> log_;
  std::unique_ptr<EventRecord> events_;
  std::map<const void*, Slot> states_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<Analytics> analytics_;
  Engine* engine_ = nullptr;
};

}  // namespace engine
