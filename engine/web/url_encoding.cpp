// Percent-encoding through libcurl's own escaper (RFC 3986 unreserved characters kept).
#include "engine/web/url_encoding.h"

#include <curl/curl.h>

namespace engine {

std::string percentEncode(std::string_view text) {
  if (text.empty()) return {};
  char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
  if (!escaped) return {};
  std::string out(escaped);
  curl_free(escaped);
  return out;
}

std::string encodePairs(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string out;
  for (auto& [name, value] : pairs) {
    if (!out.empty()) out += '&';
    out += percentEncode(name) + "=" + percentEncode(value);
  }
  return out;
}

}  // namespace engine
