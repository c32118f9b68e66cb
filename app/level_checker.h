// The level checker (`buzzpaw --check-levels [ID…]`): plays every level headless from its entry,
// once with no stroke (it must be lost, else the level is trivial), once with the hint's stroke
// (it must be won, with at least two stars), four times with the hint drawn 30 canvas units off
// to each side (each must still be won: a human hand is not exact) and once with a lazy flat line
// over the dog (shown, not judged), and prints one row per level. Attempts run in parallel, each in its own process
// with its own engine and data folder.
#pragma once

#include <string>
#include <vector>

#include "app/level_attempt.h"
#include "app/options.h"

namespace app {

struct LevelVerdict {
  std::string id;
  int number = 0;  // position in the level order table, from 1; 0 when not there
  AttemptResult none, hint, lazy;
  std::vector<AttemptResult> shifted;  // the hint drawn off its place
  std::vector<std::string> problems;
  bool ok() const { return problems.empty(); }
};

// The house rules applied to the three attempts of one level.
LevelVerdict judge(const std::string& id, int number, const AttemptResult& none, const AttemptResult& hint,
                   const AttemptResult& lazy, const std::vector<AttemptResult>& shifted);
// Where the hint is also drawn: 30 canvas units right, left, up and down, in world units.
const std::vector<engine::Vec2>& handOffsets();
std::string tableHeader();
std::string formatRow(const LevelVerdict& verdict);

// The ids checked when none are given: every id of the level order table that has a template.
std::vector<std::string> levelsWithTemplates();

// Non-zero when any level fails.
int runLevelChecker(const Options& options);

}  // namespace app
