// Resource and data folder resolution.
#include "engine/core/paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {
// Holds the content and data folders for the process and resolves resource names beneath the
// content folder. The data folder is chosen from the environment on first use unless setDataDir
// was called before.
std::string g_contentRoot = BUZZPAW_CONTENT_DIR;
std::string g_dataDir;

std::string defaultDataDir() {
  // A variable that is set but empty counts as unset, and the search moves on to the next.
  if (const char* dir = std::getenv("BUZZPAW_DATA_DIR"); dir && *dir) return dir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/buzzpaw";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/buzzpaw";
  return "buzzpaw-data";
}
}  // namespace

const std::string& contentRoot() { return g_contentRoot; }
void setContentRoot(std::string dir) { g_contentRoot = std::move(dir); }

const std::string& dataDir() {
  if (g_dataDir.empty()) setDataDir(defaultDataDir());
  return g_dataDir;
}

void setDataDir(std::string dir) {
  g_dataDir = std::move(dir);
  std::error_code ec;
  std::filesystem::create_directories(g_dataDir, ec);
  // Failure only warns; the folder stays selected.
  if (ec) log::warning("paths.dataDir: cannot create " + g_dataDir + ": " + ec.message());
}

std::string findResource(const std::string& path, std::initializer_list<const char*> extensions) {
  // Keeps lookups to relative names. Any ".." is refused, even inside a name such as "a..b".
  if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos ||
      path.find('\\') != std::string::npos)
    return {};
  std::error_code ec;
  // Order matters: the first extension with an existing regular file wins.
  for (const char* ext : extensions) {
    std::string file = g_contentRoot + "/" + path + ext;
    if (std::filesystem::is_regular_file(file, ec)) return file;
  }
  return {};
}

}  // namespace engine
