// Log sinks: stderr, the session's recent-lines buffer and its listeners.
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <utility>

#include "engine/core/context.h"
#include "engine/core/context_records.h"

namespace engine::log {
namespace {
// One switch for the process: it is the command line's.
std::atomic<bool> g_verbose{false};
// At 10000 kept lines the older 5000 go at once, so the costly erase at the front happens once per
// 5000 lines.
constexpr size_t kMaxRecent = 10000;

const char* levelName(Level level) {
  switch (level) {
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
  }
  return "info";
}

LogRecord& record() { return Context::current().logRecord(); }
}  // namespace

void write(Level level, const std::string& line) {
  LogRecord& r = record();
  ++r.count;
  std::string full = std::string(levelName(level)) + ": " + line;
  // Info lines reach stderr only in verbose mode; warnings and errors need only the session's
  // switch.
  if (r.toStderr && (level != Level::Info || g_verbose)) std::fprintf(stderr, "%s\n", full.c_str());
  if (r.recent.size() >= kMaxRecent) r.recent.erase(r.recent.begin(), r.recent.begin() + kMaxRecent / 2);
  r.recent.push_back(std::move(full));
  // A line written by a listener is still counted and kept, but not delivered, which would
  // otherwise recurse without end.
  if (r.delivering || r.listeners.empty()) return;
  r.delivering = true;
  // A copy: a listener may add or remove listeners.
  const auto listeners = r.listeners;
  // Listeners get the line without its level prefix. One removed during delivery still hears this
  // line, as it is in the copy.
  for (const auto& [id, listener] : listeners) listener(level, line);
  r.delivering = false;
}

// Returns the id for removeListener, or 0 when the listener is empty and nothing was added.
int addListener(Listener listener) {
  if (!listener) return 0;
  LogRecord& r = record();
  r.listeners.emplace_back(r.nextListener, std::move(listener));
  return r.nextListener++;
}

void removeListener(int id) {
  auto& listeners = record().listeners;
  for (auto it = listeners.begin(); it != listeners.end(); ++it)
    if (it->first == id) {
      listeners.erase(it);
      return;
    }
}

size_t lineCount() { return record().count; }

void setVerbose(bool verbose) { g_verbose = verbose; }
void setSessionToStderr(bool on) { record().toStderr = on; }
bool verbose() { return g_verbose; }

// Empties the buffer by swapping; lineCount keeps its total.
std::vector<std::string> takeRecent() {
  std::vector<std::string> out;
  out.swap(record().recent);
  return out;
}

}  // namespace engine::log
