// Resources by the game's paths (no extension) under the content folder, each loaded once.
// A path that does not exist gives nothing (and one warning line).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Template;

class Resources {
 public:
  std::shared_ptr<const Template> loadTemplate(const std::string& path);
  // A JSON document (settings and the like); nothing when missing or malformed.
  std::optional<nlohmann::json> loadJson(const std::string& path);
  void clear() { templates_.clear(); }

 private:
  std::map<std::string, std::shared_ptr<const Template>> templates_;
};

}  // namespace engine
