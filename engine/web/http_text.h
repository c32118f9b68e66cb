// Text helpers both web clients (curl on the desktop, fetch in the browser) use on what a server
// sends back: header lines and status lines come padded with spaces and line ends.
#pragma once

#include <string>

namespace engine::http_text {

inline std::string trim(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return {};
  size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

}  // namespace engine::http_text
