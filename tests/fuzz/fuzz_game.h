// What the fuzz targets share: one engine per process with every component type of the game, the
// player's store in memory, the game booted to its home screen when a target needs live scenes,
// and the input split into parts at NUL bytes.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/front_end.h"
#include "app/options.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/store/store.h"

namespace fuzz {

// The process's engine, configured as a headless run of the game; the store lives in memory so
// no input reaches the disk.
inline engine::Engine& game() {
  static engine::Engine* engine = [] {
    auto* e = new engine::Engine();
    app::Options options;
    options.headless = true;
    options.seed = 1;
    app::configure(*e, options);
    engine::Store::reopenInstance("");
    return e;
  }();
  return *engine;
}

// A resource folder of the game's own content (linked, entry by entry) plus a folder "fuzz" the
// targets write their inputs into, so an input is read as the game reads its files, and the
// templates it names are the game's. Returns the file for resource path "fuzz/input".
inline std::string inputFileInContent() {
  static const std::string file = [] {
    namespace fs = std::filesystem;
    // In memory where the machine has it: a write, truncate and open of a disk file per input
    // was a third of the template target's time.
    std::error_code noShm;
    const fs::path base = fs::is_directory("/dev/shm", noShm) ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path root = base / ("buzzpaw-fuzz-" + std::to_string(getpid()));
    fs::create_directories(root / "fuzz");
    for (const auto& entry : fs::directory_iterator(BUZZPAW_CONTENT_DIR)) {
      std::error_code ignored;
      fs::create_directory_symlink(entry.path(), root / entry.path().filename(), ignored);
    }
    engine::setContentRoot(root.string());
    return (root / "fuzz" / "input.json").string();
  }();
  return file;
}

inline void writeFile(const std::string& file, const uint8_t* data, size_t size) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The engine with the boot scene played through to the home screen.
inline engine::Engine& bootedGame() {
  static engine::Engine* engine = [] {
    engine::Engine& e = game();
    app::startScene(e, "scenes/boot");
    for (int i = 0; i < 600; ++i) e.frame(1.0 / 60);
    engine::log::takeRecent();
    return &e;
  }();
  return *engine;
}

// The log keeps its recent lines for the runner; a fuzz run would let them pile up.
inline void forgetLog() { engine::log::takeRecent(); }

// The input cut at every NUL byte into at most `count` parts (the last part keeps the rest).
inline std::vector<std::string> parts(const uint8_t* data, size_t size, size_t count) {
  std::vector<std::string> out(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && out.size() < count)
      out.emplace_back();
    else
      out.back().push_back(static_cast<char>(data[i]));
  }
  out.resize(count);
  return out;
}

}  // namespace fuzz
