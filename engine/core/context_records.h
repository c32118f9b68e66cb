// The records a context keeps for the log, the events and the objects; private to the engine.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"  // ObjectTable

namespace engine {

class Object;

struct LogRecord {
  size_t count = 0;
  std::vector<std::string> recent;
  std::vector<std::pair<int, log::Listener>> listeners;
  int nextListener = 1;
  bool delivering = false;
  bool toStderr = true;
};

struct EventRecord {
  bool on = false;
  // Oldest first; a deque drops from the front without moving the rest.
  std::deque<nlohmann::json> entries;
  size_t dropped = 0;
};

}  // namespace engine
