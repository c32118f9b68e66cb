// The session context, and which one is bound to each thread.
#include "engine/core/context.h"

#include "engine/analytics/analytics.h"
#include "engine/core/context_records.h"
#include "engine/core/paths.h"
#include "engine/store/store.h"

namespace engine {
namespace {
// Decides which session context a thread works with: the one bound by the innermost Scope, or else
// the thread's own. Scopes must end in reverse order of their creation, as each puts back the
// pointer it found. The store and the analytics are created when first asked for.
thread_local Context* t_bound = nullptr;

// Local to the function, so a thread that always has a context bound never builds one of its own.
Context& threadOwn() {
  thread_local Context own;
  return own;
}
}  // namespace

Context::Context()
    : objects_(std::make_unique<ObjectTable>()),
      log_(std::make_unique<LogRecord>()),
      events_(std::make_unique<EventRecord>()) {}

Context::~Context() {
  // The services first: they may log while they close.
  analytics_.reset();
  store_.reset();
  states_.clear();
}

Context& Context::current() { return t_bound ? *t_bound : threadOwn(); }

Context::Scope::Scope(Context& context) : previous_(t_bound) { t_bound = &context; }
Context::Scope::~Scope() { t_bound = previous_; }

Store& Context::store() {
  if (!store_) store_ = std::make_unique<Store>(dataDir() + "/store.db");
  return *store_;
}

Store& Context::reopenStore(const std::string& path) {
  // An open store is switched in place, so references handed out earlier by store() stay valid.
  if (store_)
    store_->open(path);
  else
    store_ = std::make_unique<Store>(path);
  return *store_;
}

Analytics& Context::analytics() {
  if (!analytics_) analytics_.reset(new Analytics(*this));
  return *analytics_;
}

}  // namespace engine
