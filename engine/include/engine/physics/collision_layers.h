// Named physics layers and which pairs of them collide, as set in content/settings/physics.json:
//   {"layers": ["Default", ...], "ignoredPairs": [["UI", "Default"], ...]}
// A layer not in the table is treated as "Default"; with no usable file everything collides.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class CollisionLayers {
 public:
  static constexpr int kMaxLayers = 32;

  CollisionLayers();  // "Default" alone, colliding with itself
  // Replaces the table with the file's; a missing or bad file logs and keeps everything colliding.
  bool loadFile(const std::string& path);
  bool load(const nlohmann::json& settings, const std::string& origin);

  // Index of the named layer, or -1.
  int index(std::string_view name) const;
  const std::string& name(int index) const { return names_[static_cast<size_t>(index)]; }
  int count() const { return static_cast<int>(names_.size()); }
  bool collide(int a, int b) const { return (masks_[static_cast<size_t>(a)] >> b) & 1u; }

 private:
  void reset();
  std::vector<std::string> names_;
  std::vector<uint32_t> masks_;  // bit b of masks_[a]: layers a and b collide
};

}  // namespace engine
