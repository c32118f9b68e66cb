// Resources by the game's paths (no extension) under the content folder, each loaded once.
// A path that does not exist gives nothing (and one warning line).
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Template;

// Templates and scene documents parsed once for all the engines of a process that share them:
// every attempt of the level checker boots a session of its own, and each would parse the same
// files again. Neither changes once parsed, so many threads may build from one. A file that cannot
// be parsed is not kept: every engine that asks reads it again and logs why.
class SharedTemplates {
 public:
  std::shared_ptr<const Template> load(const std::string& file, const std::string& path);
  std::shared_ptr<const nlohmann::json> document(const std::string& file);

 private:
  std::mutex guard_;
  std::map<std::string, std::shared_ptr<const Template>> byFile_;
  std::map<std::string, std::shared_ptr<const nlohmann::json>> documents_;
};

class Resources {
 public:
  std::shared_ptr<const Template> loadTemplate(const std::string& path);
  // Templates this engine has not loaded yet come from (and go to) `shared` from now on.
  void share(std::shared_ptr<SharedTemplates> shared) { shared_ = std::move(shared); }
  // A JSON document (settings and the like); nothing when missing or malformed.
  std::optional<nlohmann::json> loadJson(const std::string& path);
  // The same, read-only, and from the shared documents when there are any (a scene); null when
  // missing or malformed.
  std::shared_ptr<const nlohmann::json> loadDocument(const std::string& path);
  void clear() { templates_.clear(); }

 private:
  std::map<std::string, std::shared_ptr<const Template>> templates_;
  std::shared_ptr<SharedTemplates> shared_;
};

}  // namespace engine
