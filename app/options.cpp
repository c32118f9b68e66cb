// Parsing of the command line.
#include "app/options.h"

#include <cstdlib>

namespace app {

// Turns the command line into an Options value in one pass from left to right. An option that
// takes a value consumes the word after it. Repeating such an option overwrites the earlier value,
// while level ids from the three level commands gather in one shared list. The first word that
// does not fit ends the parse with nothing returned and the reason in error, which main prints
// ahead of the usage text held here.
const char* usage() {
  return "usage: buzzpaw [--headless] [--script FILE|-] [--editor] [--platform android|desktop]\n"
         "               [--data-dir DIR] [--content-dir DIR] [--remote-config FILE] [--scene PATH]\n"
         "               [--seed N] [--verbose]\n"
         "               [--check-levels [ID...]] [--level-difficulty [ID...]]\n"
         "               [--contact-sheet DIR [ID...]] [--demo-levels N] [--attempts processes|threads]\n";
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next word as the option's value and moves i past it, so the loop does not read it
    // again as an option. The word itself is not looked at: "--script --verbose" makes "--verbose"
    // the script's name.
    auto value = [&](const char* what) -> std::optional<std::string> {
      if (i + 1 >= argc) {
        error = a + " needs " + what;
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };
    if (a == "--headless") o.headless = true;
    else if (a == "--editor") o.editor = true;
    else if (a == "--verbose") o.verbose = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--script") {
      auto v = value("a file or -");
      if (!v) return std::nullopt;
      o.script = *v;
    } else if (a == "--platform") {
      auto v = value("android or desktop");
      if (!v) return std::nullopt;
      if (*v != "android" && *v != "desktop") {
        error = "--platform must be android or desktop";
        return std::nullopt;
      }
      o.platform = *v;
    } else if (a == "--data-dir") {
      auto v = value("a folder");
      if (!v) return std::nullopt;
      o.dataDir = *v;
    } else if (a == "--content-dir") {
      auto v = value("a folder");
      if (!v) return std::nullopt;
      o.contentDir = *v;
    } else if (a == "--remote-config") {
      auto v = value("a file");
      if (!v) return std::nullopt;
      o.remoteConfig = *v;
    } else if (a == "--scene") {
      auto v = value("a scene path");
      if (!v) return std::nullopt;
      o.scene = *v;
    } else if (a == "--seed") {
      auto v = value("a number");
      if (!v) return std::nullopt;
      char* end = nullptr;
      unsigned long long n = std::strtoull(v->c_str(), &end, 10);
      // strtoull stops at the first character it cannot use, so "12x" leaves end on the x and is
      // refused. An empty value leaves end on the terminator, as a good number does, hence its own
      // test.
      if (v->empty() || *end != '\0') {
        error = "--seed needs a whole number";
        return std::nullopt;
      }
      o.seed = n;
    } else if (a == "--attempts") {
      auto v = value("processes or threads");
      if (!v) return std::nullopt;
      if (*v != "processes" && *v != "threads") {
        error = "--attempts must be processes or threads";
        return std::nullopt;
      }
      o.attemptThreads = *v == "threads";
    } else if (a == "--demo-levels") {
      auto v = value("a number of levels");
      if (!v) return std::nullopt;
      char* end = nullptr;
      unsigned long long n = std::strtoull(v->c_str(), &end, 10);
      // strtoull accepts a minus sign and wraps the result, so "-1" would become an enormous count
      // without the test of the first character.
      if (v->empty() || *end != '\0' || (*v)[0] == '-') {
        error = "--demo-levels needs a whole number";
        return std::nullopt;
      }
      o.demoLevels = static_cast<size_t>(n);
    } else if (a == "--check-levels") {
      o.checkLevels = true;
      // Implied here, so the caller need not pass --headless as well. The ids that follow run up
      // to the next word starting with a dash.
      o.headless = true;
      while (i + 1 < argc && argv[i + 1][0] != '-') o.levelIds.push_back(argv[++i]);
    } else if (a == "--level-difficulty") {
      o.levelDifficulty = true;
      o.headless = true;
      while (i + 1 < argc && argv[i + 1][0] != '-') o.levelIds.push_back(argv[++i]);
    } else if (a == "--contact-sheet") {
      auto v = value("a folder");
      if (!v) return std::nullopt;
      o.contactSheetDir = *v;
      o.headless = true;
      while (i + 1 < argc && argv[i + 1][0] != '-') o.levelIds.push_back(argv[++i]);
    } else {
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace app
