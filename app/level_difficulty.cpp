// The difficulty figure: every family stroke of every level through the pool of forked attempts.
#include "app/level_difficulty.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>

#include "app/attempt_pool.h"
#include "app/level_checker.h"
#include "app/stroke_shapes.h"
#include "engine/core/paths.h"
#include "foundation/common.h"

namespace app {

namespace {

// Measures how hard each level is by the share of a fixed family of strokes that wins it, and
// compares that share with a curve falling from easy early levels to hard late ones. The pool
// plays the family plus one quick hint per level, each slice of results becomes a figure, and the
// figures are then judged together because some rules compare a level with the one before it.
// Problems found in either step collect in the figure and decide the printed verdict and the exit
// code.
constexpr double kEasyShare = 0.60;   // levels 1-5 at least
constexpr double kHardShare = 0.25;   // from level 40 on at most
constexpr int kLastEasyLevel = 5;
constexpr int kFirstHardLevel = 40;
// Between the two, the figure keeps within this of the straight fall from one to the other.
constexpr double kCurveSlack = 0.25;

std::string percent(double share) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%.0f %%", share * 100);
  return buffer;
}

std::string pad(std::string s, size_t width) {
  s.append(s.size() < width ? width - s.size() : 1, ' ');
  return s;
}

// A straight line between the two ends. Level 20 gives t = 15 / 35, about 0.43, and so a share of
// 0.60 - 0.35 * 0.43, about 0.45.
double expectedShare(int number) {
  if (number <= kLastEasyLevel) return kEasyShare;
  if (number >= kFirstHardLevel) return kHardShare;
  const double t = static_cast<double>(number - kLastEasyLevel) / (kFirstHardLevel - kLastEasyLevel);
  return kEasyShare + (kHardShare - kEasyShare) * t;
}

}  // namespace

// Builds one pattern character per stroke, in family order: '#' won, '-' refused, '.' any other
// outcome, '!' error. A refused stroke counts as tried and lowers the share; one with an error is
// left out of the count and recorded as a problem.
DifficultyFigure figureFrom(const std::string& id, int number, const std::vector<AttemptResult>& family,
                            const AttemptResult& quickHint) {
  DifficultyFigure f;
  f.id = id;
  f.number = number;
  float leastInk = 1e9f;
  for (const AttemptResult& r : family) {
    if (!r.error.empty()) {
      f.pattern += '!';
      f.problems.push_back("family stroke " + std::to_string(r.index) + ": " + r.error);
      continue;
    }
    ++f.tried;
    const bool won = r.outcome == "won";
    f.won += won;
    f.pattern += won ? '#' : r.outcome == "refused" ? '-' : '.';
    // Among the three-star wins the one using least ink gives its name; on a tie the earlier
    // stroke stays.
    if (won && r.stars >= 3 && r.inkUsed < leastInk) {
      leastInk = r.inkUsed;
      f.threeStars = r.stroke;
    }
  }
  // The quick hint is only a fallback when no family stroke reached three stars, and it does not
  // count towards the share.
  if (f.threeStars.empty() && quickHint.error.empty() && quickHint.outcome == "won" && quickHint.stars >= 3)
    f.threeStars = "quick hint";
  return f;
}

void judgeCurve(std::vector<DifficultyFigure>& figures) {
  // Finds a neighbour by number, whatever the order of the list. It gives null when that level was
  // not measured, for instance when only a few ids were asked for, and the comparison is then
  // skipped.
  auto byNumber = [&](int number) -> const DifficultyFigure* {
    for (const DifficultyFigure& f : figures)
      if (f.number == number && f.tried > 0) return &f;
    return nullptr;
  };
  for (DifficultyFigure& f : figures) {
    if (f.tried == 0 || f.number == 0) continue;
    const double share = f.share();
    if (f.number <= kLastEasyLevel && share < kEasyShare)
      f.problems.push_back("too hard for levels 1-5 (below " + percent(kEasyShare) + ")");
    if (f.number >= kFirstHardLevel && share > kHardShare)
      f.problems.push_back("too easy from level 40 on (above " + percent(kHardShare) + ")");
    // Levels 11, 21, 31 and so on. They are exempt from the slack around the curve, but from level
    // 40 on the upper limit still applies to them.
    const bool breather = f.number > 10 && f.number % 10 == 1;
    // At level 20, where about 0.45 is expected, shares from 0.20 to 0.70 pass.
    if (f.number > kLastEasyLevel && f.number < kFirstHardLevel && !breather &&
        std::abs(share - expectedShare(f.number)) > kCurveSlack)
      f.problems.push_back("off the curve (about " + percent(expectedShare(f.number)) + " expected here)");
    // A tenth level may be exactly as easy as the one before it, while a breather must be strictly
    // easier than its peak.
    if (f.number % 10 == 0) {
      if (const DifficultyFigure* before = byNumber(f.number - 1); before && share > before->share())
        f.problems.push_back("not a peak: easier than level " + std::to_string(before->number));
    }
    if (breather) {
      if (const DifficultyFigure* peak = byNumber(f.number - 1); peak && share <= peak->share())
        f.problems.push_back("not a breather: no easier than level " + std::to_string(peak->number));
    }
  }
}

std::string formatFigure(const DifficultyFigure& f) {
  std::string verdict = f.problems.empty() ? "ok" : "OFF: " + f.problems.front();
  for (size_t i = 1; i < f.problems.size(); ++i) verdict += "; " + f.problems[i];
  return pad(std::to_string(f.number), 4) + pad(f.id, 6) +
         pad(std::to_string(f.won) + "/" + std::to_string(f.tried), 7) + pad(percent(f.share()), 7) +
         pad(f.pattern, kFamilySize + 2) + pad(f.threeStars.empty() ? "none" : f.threeStars, 18) + verdict;
}

int runLevelDifficulty(const Options& options) {
  if (!options.contentDir.empty()) engine::setContentRoot(options.contentDir);
  Common::resetToDefaults();
  std::vector<std::string> ids = options.levelIds.empty() ? levelsWithTemplates() : options.levelIds;
  if (ids.empty()) {
    std::cerr << "buzzpaw: --level-difficulty found no level to measure\n";
    return 1;
  }
  // The family strokes come first and the quick hint last; the slicing of the results below
  // depends on this layout.
  const size_t perLevel = kFamilySize + 1;
  std::vector<AttemptJob> jobs;
  for (const std::string& id : ids) {
    for (int i = 0; i < kFamilySize; ++i) jobs.push_back({id, {StrokeKind::Family, i, {0, 0}}});
    jobs.push_back({id, {StrokeKind::QuickHint, 0, {0, 0}}});
  }
  const auto started = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };
  size_t shown = 0;
  auto progress = [&](size_t done, size_t total) {
    // About a hundred updates in all: enough to watch, few enough not to flood a log.
    if (done != total && done * 100 / total == shown) return;
    shown = done * 100 / total;
    std::fprintf(stderr, "\rdifficulty: %zu of %zu attempts, %.0f s", done, total, elapsed());
    if (done == total) std::fprintf(stderr, "\n");
    std::fflush(stderr);
  };
  const std::vector<AttemptResult> results = runAttempts(options, jobs, progress);

  std::vector<DifficultyFigure> figures;
  for (size_t i = 0; i < ids.size(); ++i) {
    // The end of the range is exclusive, so the quick hint, at offset kFamilySize in the slice,
    // stays out of the family.
    std::vector<AttemptResult> family(results.begin() + static_cast<long>(i * perLevel),
                                      results.begin() + static_cast<long>(i * perLevel + kFamilySize));
    figures.push_back(figureFrom(ids[i], Common::levelNumberOf(ids[i]), family, results[i * perLevel + kFamilySize]));
  }
  std::vector<DifficultyFigure> sorted = figures;
  // Ids outside the order table have number 0 and so come first; judgeCurve passes over them.
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
  judgeCurve(sorted);
  std::cout << pad("no", 4) << pad("id", 6) << pad("won", 7) << pad("share", 7) << pad("family", kFamilySize + 2)
            << pad("three stars", 18) << "curve\n";
  int off = 0;
  for (const DifficultyFigure& f : sorted) {
    off += !f.problems.empty();
    std::cout << formatFigure(f) << "\n";
  }
  std::cout << sorted.size() - static_cast<size_t>(off) << " of " << sorted.size() << " levels on the curve ("
            << jobs.size() << " attempts on " << usableCores() << " cores in " << static_cast<int>(elapsed() + 0.5)
            << " s)\n";
  // One figure with a problem is enough for a non-zero exit code, whether it is off the curve or
  // had a stroke that could not be played.
  return off == 0 ? 0 : 1;
}

}  // namespace app
