// Runs the real buzzpaw binary (headless) the way the scenario tests do and hands back one JSON
// object per answer line of the runner; Answers finds them by the id the script gave them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace test_support {

// arguments follow "buzzpaw --headless"; status is the process's wait status (-1 if it never ran).
// A line that is not JSON (which the runner never prints) becomes {"unparsed": line}. shellPrefix
// runs in the shell before the game (limits, traps), e.g. "ulimit -f 1; ".
inline std::vector<nlohmann::json> runBinary(const std::string& arguments, int& status,
                                             const std::string& shellPrefix = "") {
  status = -1;
  std::vector<nlohmann::json> lines;
  std::string command = shellPrefix + std::string(BUZZPAW_BINARY) + " --headless " + arguments + " 2>/dev/null";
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

// The answers of a script by id ("@id command" in the script), so that a check names what it
// looks at and a script can gain lines without moving any check.
class Answers {
 public:
  explicit Answers(std::vector<nlohmann::json> lines) : all_(std::move(lines)) {
    for (const nlohmann::json& line : all_)
      if (line.is_object() && line.contains("id") && line["id"].is_string()) byId_[line["id"]] = line;
  }
  // An id the script did not answer fails the test and gives an empty object. The answer is
  // handed out mutable so that looking up a field it lacks gives null rather than undefined
  // behaviour.
  nlohmann::json& operator[](const std::string& id) {
    auto it = byId_.find(id);
    if (it != byId_.end()) return it->second;
    ADD_FAILURE() << "no answer with the id \"" << id << "\"";
    return byId_[id] = nlohmann::json::object();
  }
  const std::vector<nlohmann::json>& all() const { return all_; }
  // Every answer says ok (a failed one is printed).
  void expectAllOk() const {
    EXPECT_FALSE(all_.empty()) << "the script gave no answers";
    for (const nlohmann::json& line : all_) EXPECT_TRUE(line.value("ok", false)) << line.dump();
  }

 private:
  std::vector<nlohmann::json> all_;
  std::map<std::string, nlohmann::json> byId_;
};

}  // namespace test_support
