// The contact sheet: a forked attempt per level opens it, shows the hint and takes a small
// screenshot; the sheets are tiled from those in level order.
#include "app/contact_sheet.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/attempt_pool.h"
#include "app/level_checker.h"
#include "app/runner.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/paths.h"
#include "engine/render/label.h"
#include "engine/render/picture_sheet.h"
#include "foundation/common.h"
#include "foundation/scene_names.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// Photographs each level in a forked attempt of its own and tiles the pictures into sheets. The
// child processes run shoot, which writes a file into a hidden folder and answers with JSON; the
// parent learns of errors from those answers and finds the pictures by building the same paths
// again from the list index. Tiling therefore has to wait until runForked has returned, and the
// hidden folder is removed only after the last sheet. Failed levels and failed sheets are counted
// together and decide the exit code.
constexpr int kShotWidth = 324, kShotHeight = 576;  // 0.3 of the canvas

nlohmann::json shoot(engine::Engine& engine, ScriptRunner& runner, LevelAttempt& attempt, const std::string& id,
                     const std::string& file) {
  std::string error;
  if (!attempt.open(id, error)) return {{"error", error}};
  engine::Node* container = engine.find(scene_names::kLevelContainer);
  engine::Node* root = container ? container->child(0) : nullptr;
  // Each lookup tolerates a missing node: a level without this path is still photographed, just
  // without its hint.
  if (engine::Node* hint = root ? root->findPath("node_neiRong/node_tiShi") : nullptr) hint->setActive(true);
  if (engine::Node* title = engine.find(scene_names::kLevelTitle))
    if (auto* label = title->getComponent<engine::Label>())
      label->setText("Level " + std::to_string(Common::levelNumberOf(id)) + " - " + id);
  runner.execute({"screen", std::to_string(kShotWidth), std::to_string(kShotHeight)});
  // One frame runs after the hint, title and screen size have changed and before the picture is
  // taken, so the frame is made with those changes in place.
  runner.advanceFrames(1);
  auto shot = runner.execute({"screenshot", file});
  if (!shot.value("ok", false)) return {{"error", shot.value("error", "no screenshot")}};
  return {{"file", file}};
}

}  // namespace

std::string sheetName(int first, int last) {
  // Room to spare: the fixed text is 12 characters and an int prints as at most 11, so even two
  // extreme numbers fit. Numbers above 999 simply grow past the three padded digits.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "levels_%03d-%03d.png", first, last);
  return buffer;
}

int runContactSheet(const Options& options) {
  if (!options.contentDir.empty()) engine::setContentRoot(options.contentDir);
  Common::resetToDefaults();
  std::vector<std::string> ids = options.levelIds.empty() ? levelsWithTemplates() : options.levelIds;
  if (ids.empty()) {
    std::cerr << "buzzpaw: --contact-sheet found no level to show\n";
    return 1;
  }
  const fs::path out = options.contactSheetDir;
  const fs::path shots = out / ".shots";
  std::error_code ec;
  fs::create_directories(shots, ec);
  if (ec) {
    std::cerr << "buzzpaw: --contact-sheet cannot make " << shots.string() << ": " << ec.message() << "\n";
    return 1;
  }
  auto fileOf = [&](size_t i) { return (shots / ("level_" + ids[i] + ".png")).string(); };
  auto work = [&](engine::Engine& engine, ScriptRunner& runner, LevelAttempt& attempt, size_t i) {
    return shoot(engine, runner, attempt, ids[i], fileOf(i));
  };
  const std::vector<nlohmann::json> answers = runForked(options, ids.size(), work);
  int failures = 0;
  for (size_t i = 0; i < ids.size(); ++i)
    if (answers[i].contains("error")) {
      ++failures;
      std::cout << "level " << ids[i] << ": " << answers[i]["error"].get<std::string>() << "\n";
    }
  // Sheets of twenty by position in the list (the order table's positions when all are shown).
  for (size_t first = 0; first < ids.size(); first += kLevelsPerSheet) {
    // The last sheet may be short: 45 ids give the ranges 0-19, 20-39 and 40-44, with `last`
    // exclusive.
    const size_t last = std::min(ids.size(), first + kLevelsPerSheet);
    std::vector<std::string> files;
    for (size_t i = first; i < last; ++i) files.push_back(fileOf(i));
    // The name carries the level numbers of the first and last id on the sheet, not their
    // positions in the list, so a hand-picked list gives names that follow its ids.
    const int from = Common::levelNumberOf(ids[first]), to = Common::levelNumberOf(ids[last - 1]);
    const fs::path sheet = out / sheetName(from, to);
    if (engine::tilePictures(files, engine::SheetLayout{}, sheet.string()))
      std::cout << sheet.string() << "\n";
    else
      ++failures;
  }
  // An error here lands in `ec` and is not counted, so a leftover folder does not turn a finished
  // run into a failure.
  fs::remove_all(shots, ec);
  return failures == 0 ? 0 : 1;
}

}  // namespace app
