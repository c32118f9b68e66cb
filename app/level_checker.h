// The level checker (`buzzpaw --check-levels [ID…]`): plays every level headless from its entry,
// once with no stroke (it must be lost, else the level is trivial), once with the hint's stroke
// (it must be won, with at least two stars), four times with the hint drawn 30 canvas units off
// to each side (each must still be won: a human hand is not exact) and once with each stroke of
// the lazy set (from level 11 on, no level may be won by more than one of them), and prints one
// row per level and a summary of the lazy set over the levels from 11 on.
#pragma once

#include <string>
#include <vector>

#include "app/level_attempt.h"
#include "app/options.h"

namespace app {

// From this level number on a level is a puzzle: lazy strokes must lose.
constexpr int kFirstPuzzleLevel = 11;
// Of the levels from there on, at least this share must lose to every lazy stroke.
constexpr double kLazyProofShare = 0.8;

struct LevelVerdict {
  std::string id;
  int number = 0;  // position in the level order table, from 1; 0 when not there
  AttemptResult none, hint;
  std::vector<AttemptResult> lazy;     // the lazy set, in its order
  std::vector<AttemptResult> shifted;  // the hint drawn off its place
  std::vector<std::string> problems;
  bool ok() const { return problems.empty(); }
  // The lazy strokes that won.
  std::vector<std::string> lazyWins() const;
};

// The house rules applied to the attempts of one level.
LevelVerdict judge(const std::string& id, int number, const AttemptResult& none, const AttemptResult& hint,
                   const std::vector<AttemptResult>& lazy, const std::vector<AttemptResult>& shifted);
// Where the hint is also drawn: 30 canvas units right, left, up and down, in world units.
const std::vector<engine::Vec2>& handOffsets();
std::string tableHeader();
std::string formatRow(const LevelVerdict& verdict);
// "lazy set: 9 of 10 levels from 11 on lose to every lazy stroke (90 %; at least 80 % asked)"
std::string lazySummary(const std::vector<LevelVerdict>& verdicts);

// The ids checked when none are given: every id of the level order table that has a template.
std::vector<std::string> levelsWithTemplates();

// Non-zero when any level fails.
int runLevelChecker(const Options& options);

}  // namespace app
