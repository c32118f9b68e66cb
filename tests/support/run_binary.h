// Runs the real buzzpaw binary (headless) the way the scenario tests do and hands back one JSON
// object per answer line of the runner.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace test_support {

// arguments follow "buzzpaw --headless"; status is the process's wait status (-1 if it never ran).
// A line that is not JSON (which the runner never prints) becomes {"unparsed": line}.
inline std::vector<nlohmann::json> runBinary(const std::string& arguments, int& status) {
  status = -1;
  std::vector<nlohmann::json> lines;
  std::string command = std::string(BUZZPAW_BINARY) + " --headless " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return lines;
  std::string out;
  std::array<char, 4096> buffer;
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  status = pclose(pipe);
  size_t start = 0;
  for (size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string text = out.substr(start, end - start);
    nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
    lines.push_back(line.is_discarded() ? nlohmann::json{{"unparsed", text}} : line);
  }
  return lines;
}

}  // namespace test_support
