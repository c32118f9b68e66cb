// Checks on a package address and its target file.
#include "services/package_address.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "engine/core/paths.h"

namespace package_address {

// Decides whether a package address and its target path are acceptable, without downloading or
// writing anything. The two checks are independent; each returns at its first failed rule and puts
// the reason in why, which is left alone on success.
bool isHttps(const std::string& url, std::string& why) {
  constexpr std::string_view kScheme = "https://";
  const bool https = url.size() > kScheme.size() &&
                     std::equal(kScheme.begin(), kScheme.end(), url.begin(), [](char a, char b) {
                       return a == std::tolower(static_cast<unsigned char>(b));
                     });
  if (!https) {
    why = "not an https address";
    return false;
  }
  // The cast keeps bytes of 0x80 and above, as in UTF-8 text, from turning negative and counting
  // as control characters.
  if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; })) {
    why = "the address holds spaces or control characters";
    return false;
  }
  const std::string rest = url.substr(kScheme.size());
  const std::string authority = rest.substr(0, rest.find_first_of("/?#"));
  const std::string host = authority.substr(authority.rfind('@') == std::string::npos ? 0 : authority.rfind('@') + 1);
  if (host.empty() || host[0] == ':') {
    why = "the address names no host";
    return false;
  }
  return true;
}

bool insideDataFolder(const std::string& path, std::string& why) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path folder = fs::weakly_canonical(fs::absolute(engine::dataDir(), error), error);
  if (folder.filename().empty()) folder = folder.parent_path();  // "data/" is "data"
  // An earlier error skips this step, since a successful second call would clear it.
  const fs::path target = error ? fs::path() : fs::weakly_canonical(fs::absolute(path, error), error);
  if (error || path.empty()) {
    why = "the path cannot be resolved";
    return false;
  }
  // Compares whole path components, not characters, so /g/data2/x is outside /g/data although the
  // text begins alike.
  auto [folderEnd, targetAt] = std::mismatch(folder.begin(), folder.end(), target.begin(), target.end());
  // The second test refuses the data folder itself.
  if (folderEnd != folder.end() || targetAt == target.end()) {
    why = "the path leaves the data folder";
    return false;
  }
  return true;
}

}  // namespace package_address
