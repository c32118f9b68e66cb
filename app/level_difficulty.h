// The difficulty figure (`buzzpaw --level-difficulty [ID…]`): the share of the family of
// player-like strokes (stroke_shapes.h) that wins a level. It also says whether three stars are
// within reach: by a member of the family, by the hint drawn twice as fast, or not at all. The
// figures follow the curve of docs/levels.md: at least 60 % on levels 1-5, falling to at most
// 25 % from level 40 on, every tenth level a small peak (lower than the level before) and the
// one after it a breather (higher than the peak).
#pragma once

#include <string>
#include <vector>

#include "app/level_attempt.h"
#include "app/options.h"

namespace app {

struct DifficultyFigure {
  std::string id;
  int number = 0;
  int won = 0;
  int tried = 0;                // family strokes that could be played (errors left out)
  std::string pattern;          // one mark per family stroke: '#' won, '.' lost, '-' refused, '!' error
  std::string threeStars;       // what wins three stars: a family stroke's name, "quick hint", or empty
  std::vector<std::string> problems;  // off the curve, or attempts that could not be played
  double share() const { return tried > 0 ? static_cast<double>(won) / tried : 0.0; }
};

// One level's figure from its family attempts (in family order) and the quick hint's attempt.
DifficultyFigure figureFrom(const std::string& id, int number, const std::vector<AttemptResult>& family,
                            const AttemptResult& quickHint);
// The curve's rules, each level against its neighbours among those given (sorted by number).
void judgeCurve(std::vector<DifficultyFigure>& figures);
std::string formatFigure(const DifficultyFigure& figure);

// Prints a row per level and a progress line on stderr; non-zero when a level is off the curve.
int runLevelDifficulty(const Options& options);

}  // namespace app
