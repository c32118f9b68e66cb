// Log sinks: stderr, the runner's recent-lines buffer and the listeners.
#include "engine/core/log.h"

#include <cstdio>
#include <utility>

namespace engine::log {
namespace {
bool g_verbose = false;
size_t g_count = 0;
std::vector<std::string> g_recent;
constexpr size_t kMaxRecent = 10000;
std::vector<std::pair<int, Listener>> g_listeners;

const char* levelName(Level level) {
  switch (level) {
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
  }
  return "info";
}
}  // namespace

void write(Level level, const std::string& line) {
  ++g_count;
  std::string full = std::string(levelName(level)) + ": " + line;
  if (level != Level::Info || g_verbose) std::fprintf(stderr, "%s\n", full.c_str());
  if (g_recent.size() >= kMaxRecent) g_recent.erase(g_recent.begin(), g_recent.begin() + kMaxRecent / 2);
  g_recent.push_back(std::move(full));
  static bool delivering = false;
  if (delivering || g_listeners.empty()) return;
  delivering = true;
  // A copy: a listener may add or remove listeners.
  const auto listeners = g_listeners;
  for (const auto& [id, listener] : listeners) listener(level, line);
  delivering = false;
}

int addListener(Listener listener) {
  static int next = 1;
  if (!listener) return 0;
  g_listeners.emplace_back(next, std::move(listener));
  return next++;
}

void removeListener(int id) {
  for (auto it = g_listeners.begin(); it != g_listeners.end(); ++it)
    if (it->first == id) {
      g_listeners.erase(it);
      return;
    }
}

size_t lineCount() { return g_count; }

void setVerbose(bool verbose) { g_verbose = verbose; }
bool verbose() { return g_verbose; }

std::vector<std::string> takeRecent() {
  std::vector<std::string> out;
  out.swap(g_recent);
  return out;
}

}  // namespace engine::log
