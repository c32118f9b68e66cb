// Loading the layer table and its collision matrix.
#include "engine/physics/collision_layers.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {

// Keeps layer names and, at the same index, a bit mask whose bit j says whether that layer
// collides with layer j. loadFile parses a file and passes the result to load, which checks it and
// fills both lists. A failure in either goes back to the single Default layer with all bits set,
// logs a warning and returns false.
CollisionLayers::CollisionLayers() { reset(); }

void CollisionLayers::reset() {
  names_ = {"Default"};
  masks_ = {~0u};
}

bool CollisionLayers::loadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    reset();
    log::warning("physics.load: cannot open " + path + "; every layer collides with every other");
    return false;
  }
  // With exceptions turned off, malformed text yields a discarded value, which load then rejects
  // as not being an object.
  nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
  return load(settings, path);
}

bool CollisionLayers::load(const nlohmann::json& settings, const std::string& origin) {
  reset();
  auto fail = [&](const std::string& why) {
    reset();
    log::warning("physics.load: " + origin + ": " + why + "; every layer collides with every other");
    return false;
  };
  if (!settings.is_object()) return fail("not a JSON object");
  auto layers = settings.find("layers");
  if (layers == settings.end() || !layers->is_array()) return fail("\"layers\" is not a list");

  std::vector<std::string> names;
  for (const auto& entry : *layers) {
    if (!entry.is_string() || entry.get<std::string>().empty()) return fail("a layer name is not a text");
    std::string name = entry.get<std::string>();
    for (const auto& seen : names)
      if (seen == name) return fail("layer \"" + name + "\" is listed twice");
    names.push_back(std::move(name));
  }
  if (names.size() > static_cast<size_t>(kMaxLayers)) return fail("more than 32 layers");
  bool hasDefault = false;
  for (const auto& n : names) hasDefault = hasDefault || n == "Default";
  if (!hasDefault) return fail("no \"Default\" layer");

  names_ = std::move(names);
  // Three layers give (1 << 3) - 1 = 0b111. Shifting a 32-bit value by 32 is undefined, so a full
  // table takes its mask directly.
  masks_.assign(names_.size(), names_.size() == 32 ? ~0u : (1u << names_.size()) - 1u);

  auto pairs = settings.find("ignoredPairs");
  if (pairs == settings.end()) return true;
  if (!pairs->is_array()) return fail("\"ignoredPairs\" is not a list");
  for (const auto& pair : *pairs) {
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
      return fail("an ignored pair is not two layer names");
    // index searches names_, so the new names must already be stored at this point.
    int a = index(pair[0].get<std::string>());
    int b = index(pair[1].get<std::string>());
    if (a < 0 || b < 0) return fail("ignored pair " + pair.dump() + " names an unknown layer");
    // Both directions are cleared to keep the matrix symmetric. Ignoring layers 0 and 2 of three
    // leaves mask 0 at 0b011 and mask 2 at 0b110.
    masks_[static_cast<size_t>(a)] &= ~(1u << b);
    masks_[static_cast<size_t>(b)] &= ~(1u << a);
  }
  return true;
}

int CollisionLayers::index(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
