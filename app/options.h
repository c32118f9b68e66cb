// Command-line options of the buzzpaw binary.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  bool editor = false;        // the development host: ads, analytics and host calls skipped
  bool verbose = false;
  std::string platform = "desktop";  // "desktop" or "android"
  std::string script;         // file, or "-" for standard input
  std::string dataDir;
  std::string contentDir;
  std::string remoteConfig;   // a file that answers the start-up configuration request; empty: the server
  std::string scene = "scenes/boot";
  std::optional<uint64_t> seed;
  bool checkLevels = false;
  bool levelDifficulty = false;   // the family figure of each level (docs/levels.md)
  std::string contactSheetDir;    // where the contact sheets go; empty: none made
  std::vector<std::string> levelIds;  // the levels those three look at; empty: every one
  bool attemptThreads = true;     // the checker's and the figure's attempts on threads, else forks
  std::optional<size_t> demoLevels;  // the headless demo plays only the first N levels
  bool help = false;
};

// Parses argv; on a bad option returns nothing and fills error.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
const char* usage();

}  // namespace app
