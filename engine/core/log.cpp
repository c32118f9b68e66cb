// Log sinks: stderr and the runner's recent-lines buffer.
#include "engine/core/log.h"

#include <cstdio>

namespace engine::log {
namespace {
bool g_verbose = false;
size_t g_count = 0;
std::vector<std::string> g_recent;
constexpr size_t kMaxRecent = 10000;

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
