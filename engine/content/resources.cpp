// Template and JSON resources.
#include "engine/content/resources.h"

#include <fstream>
#include <sstream>

#include "engine/content/template.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace engine {

// Finds content files by resource path and hands out parsed templates and JSON. A template request
// goes to the Resources' own cache first, then to shared_ when there is one, which keeps a parsed
// copy per file behind a mutex, and otherwise straight to the parser. Failures are cached here as
// null, so a missing template is searched for and warned about once. JSON documents have no such
// local cache: they are shared through shared_ or parsed on each call.
std::shared_ptr<const Template> Resources::loadTemplate(const std::string& path) {
  if (auto it = templates_.find(path); it != templates_.end()) return it->second;
  std::string file = findResource(path, {".json"});
  std::shared_ptr<const Template> loaded;
  if (file.empty()) log::warning("resources.load: no template \"" + path + "\"");
  else loaded = shared_ ? shared_->load(file, path) : Template::load(file, path);
  templates_[path] = loaded;
  return loaded;
}

std::shared_ptr<const Template> SharedTemplates::load(const std::string& file, const std::string& path) {
  // Both parts are needed because Template::load receives both; the same file under another path
  // is a separate entry.
  const std::string key = file + '\n' + path;
  {
    const std::lock_guard<std::mutex> hold(guard_);
    if (auto it = byFile_.find(key); it != byFile_.end()) return it->second;
  }
  // Parsed outside the lock: two threads may parse the same file once each, and the first kept wins.
  std::shared_ptr<const Template> loaded = Template::load(file, path);
  // Failures are not stored, so a later call tries the file again.
  if (!loaded) return loaded;
  const std::lock_guard<std::mutex> hold(guard_);
  // If another thread stored this key meanwhile, emplace keeps that entry and this copy is
  // dropped, so both callers get the same object.
  return byFile_.emplace(key, std::move(loaded)).first->second;
}

namespace {

std::optional<nlohmann::json> parseFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // Bad JSON comes back as discarded, not as an exception. A file that cannot be opened leaves the
  // text empty and ends in the same warning.
  auto data = nlohmann::json::parse(text.str(), nullptr, false);
  if (data.is_discarded()) {
    log::warning("resources.load: " + file + ": not valid JSON");
    return std::nullopt;
  }
  return data;
}

}  // namespace

std::shared_ptr<const nlohmann::json> SharedTemplates::document(const std::string& file) {
  {
    const std::lock_guard<std::mutex> hold(guard_);
    if (auto it = documents_.find(file); it != documents_.end()) return it->second;
  }
  // Parsed outside the lock, as templates are.
  std::optional<nlohmann::json> parsed = parseFile(file);
  if (!parsed) return nullptr;
  auto loaded = std::make_shared<const nlohmann::json>(std::move(*parsed));
  const std::lock_guard<std::mutex> hold(guard_);
  return documents_.emplace(file, std::move(loaded)).first->second;
}

std::optional<nlohmann::json> Resources::loadJson(const std::string& path) {
  std::string file = findResource(path, {".json"});
  if (file.empty()) {
    log::warning("resources.load: no JSON document \"" + path + "\"");
    return std::nullopt;
  }
  return parseFile(file);
}

std::shared_ptr<const nlohmann::json> Resources::loadDocument(const std::string& path) {
  std::string file = findResource(path, {".json"});
  if (file.empty()) {
    log::warning("resources.load: no JSON document \"" + path + "\"");
    return nullptr;
  }
  if (shared_) return shared_->document(file);
  std::optional<nlohmann::json> parsed = parseFile(file);
  return parsed ? std::make_shared<const nlohmann::json>(std::move(*parsed)) : nullptr;
}

std::shared_ptr<const Template> TemplateRef::get(Engine& engine) const {
  // The pointer is kept in the reference, so later calls skip the lookup. After a failed load it
  // stays null and the next call asks again.
  if (!cache && !path.empty()) cache = engine.resources().loadTemplate(path);
  return cache;
}

}  // namespace engine
