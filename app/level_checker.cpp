// The level checker: the attempts of every level through the pool of forked attempts, judged
// by the house rules, one row per level.
#include "app/level_checker.h"

#include <chrono>
#include <cstdio>
#include <iostream>

#include "app/attempt_pool.h"
#include "engine/core/paths.h"
#include "foundation/common.h"
#include "foundation/level_choice.h"

namespace app {

namespace {

// Turns batches of played attempts into a pass or fail per level and prints the table. For each
// level a fixed sequence of jobs is queued, the pool plays them all, and the results are cut back
// into equal slices, one per level, which the rules turn into a list of problems. Adding, slicing
// and counting jobs must therefore agree on the same order and number. A level passes when its
// list of problems is empty, and the exit code follows from that.
std::string fixed(double value, int decimals) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

std::string pad(std::string s, size_t width) {
  // Widths count characters, not bytes: every text here is ASCII. A text too wide for its
  // column still gets a space after it.
  s.append(s.size() < width ? width - s.size() : 1, ' ');
  return s;
}

// Gives, for example, "won 3* ink 120/500 4.2s"; stars appear only for a win. An attempt with an
// error shows just "error", as its numbers mean nothing.
std::string describeAttempt(const AttemptResult& r, bool withInk) {
  if (!r.error.empty()) return "error";
  std::string s = r.outcome;
  if (r.outcome == "won") s += " " + std::to_string(r.stars) + "*";
  if (withInk) s += " ink " + fixed(r.inkUsed, 0) + "/" + fixed(r.inkBudget, 0);
  return s + " " + fixed(r.seconds, 1) + "s";
}

bool won(const AttemptResult& r) { return r.error.empty() && r.outcome == "won"; }

// The jobs of one level, in the order the verdict reads them: none, hint, the offsets, the lazy set.
void addJobs(const std::string& id, std::vector<AttemptJob>& jobs) {
  jobs.push_back({id, {StrokeKind::None, 0, {0, 0}}});
  jobs.push_back({id, {StrokeKind::Hint, 0, {0, 0}}});
  for (engine::Vec2 offset : handOffsets()) jobs.push_back({id, {StrokeKind::Hint, 0, offset}});
  for (int i = 0; i < kLazyCount; ++i) jobs.push_back({id, {StrokeKind::Lazy, i, {0, 0}}});
}

// The distance between the first results of two neighbouring levels. It has to match what addJobs
// pushes, or each level after the first is judged on another level's attempts.
size_t jobsPerLevel() { return 2 + handOffsets().size() + kLazyCount; }

// Expects r to point at the first of jobsPerLevel() consecutive results. With four offsets, r[0]
// is no stroke, r[1] the hint, r[2] to r[5] the shifted hints, and the lazy set starts at r[6].
LevelVerdict verdictFrom(const std::string& id, const AttemptResult* r) {
  const size_t offsets = handOffsets().size();
  std::vector<AttemptResult> shifted(r + 2, r + 2 + offsets);
  std::vector<AttemptResult> lazy(r + 2 + offsets, r + 2 + offsets + kLazyCount);
  return judge(id, Common::levelNumberOf(id), r[0], r[1], lazy, shifted);
}

}  // namespace

const std::vector<engine::Vec2>& handOffsets() {
  static const std::vector<engine::Vec2> offsets{{0.3f, 0}, {-0.3f, 0}, {0, 0.3f}, {0, -0.3f}};
  return offsets;
}

// A lazy stroke that has no name is listed by its index, such as "lazy 3".
std::vector<std::string> LevelVerdict::lazyWins() const {
  std::vector<std::string> names;
  for (const AttemptResult& r : lazy)
    if (won(r)) names.push_back(r.stroke.empty() ? "lazy " + std::to_string(r.index) : r.stroke);
  return names;
}

LevelVerdict judge(const std::string& id, int number, const AttemptResult& none, const AttemptResult& hint,
                   const std::vector<AttemptResult>& lazy, const std::vector<AttemptResult>& shifted) {
  // The values follow the field order of LevelVerdict. The lazy and shifted vectors have the same
  // type, so swapping them would still compile.
  LevelVerdict v{id, number, none, hint, lazy, shifted, {}};
  // An error takes precedence over the outcome, since an unplayed attempt keeps the default
  // "undecided". Without an error, anything but a loss counts as trivial, including an attempt
  // that ran out of time.
  if (!none.error.empty()) v.problems.push_back("no-stroke run: " + none.error);
  else if (none.outcome != "lost") v.problems.push_back("trivial: not lost with no stroke (" + none.outcome + ")");
  if (!hint.error.empty()) v.problems.push_back("hint run: " + hint.error);
  else if (hint.outcome != "won") v.problems.push_back("the hint's stroke does not win (" + hint.outcome + ")");
  else if (hint.stars < 2) v.problems.push_back("the hint's stroke wins with fewer than 2 stars");
  for (const AttemptResult& r : shifted) {
    // World units times 100 give canvas units, so an offset of 0.3 is reported as 30.
    std::string where = "the hint drawn (" + fixed(r.offset.x * 100, 0) + ", " + fixed(r.offset.y * 100, 0) + ") off";
    if (!r.error.empty()) v.problems.push_back(where + ": " + r.error);
    else if (r.outcome != "won") v.problems.push_back(where + " does not win (" + r.outcome + ")");
  }
  for (const AttemptResult& r : lazy)
    if (!r.error.empty()) v.problems.push_back("lazy run " + std::to_string(r.index) + ": " + r.error);
  const std::vector<std::string> wins = v.lazyWins();
  // One lazy win is tolerated; two are a problem. Levels before the first puzzle level are exempt,
  // and so is an id outside the order table, whose number is 0.
  if (number >= kFirstPuzzleLevel && wins.size() > 1) {
    std::string names;
    for (const std::string& n : wins) names += (names.empty() ? "" : ", ") + n;
    v.problems.push_back("won by " + std::to_string(wins.size()) + " lazy strokes (" + names + ")");
  }
  return v;
}

std::string tableHeader() {
  // The widths here must stay equal to those in formatRow, or the columns no longer line up with
  // their titles.
  return pad("no", 4) + pad("id", 6) + pad("no stroke", 14) + pad("hint stroke", 26) + pad("off by 30", 11) +
         pad("lazy set won", 30) + "verdict";
}

std::string formatRow(const LevelVerdict& v) {
  // The first problem is read only when there is one; the loop then appends the rest, starting at
  // index 1.
  std::string verdict = v.ok() ? "ok" : "FAIL: " + v.problems.front();
  for (size_t i = 1; i < v.problems.size(); ++i) verdict += "; " + v.problems[i];
  size_t shiftedWon = 0;
  for (const AttemptResult& r : v.shifted) shiftedWon += won(r);
  std::string shifted = std::to_string(shiftedWon) + "/" + std::to_string(v.shifted.size()) + " won";
  std::string lazy = "none";
  const std::vector<std::string> wins = v.lazyWins();
  if (!wins.empty()) {
    lazy = std::to_string(wins.size()) + ":";
    for (size_t i = 0; i < wins.size(); ++i) lazy += (i ? ", " : " ") + wins[i];
  }
  return pad(std::to_string(v.number), 4) + pad(v.id, 6) + pad(describeAttempt(v.none, false), 14) +
         pad(describeAttempt(v.hint, true), 26) + pad(shifted, 11) + pad(lazy, 30) + verdict;
}

std::string lazySummary(const std::vector<LevelVerdict>& verdicts) {
  size_t puzzles = 0, proof = 0;
  for (const LevelVerdict& v : verdicts) {
    if (v.number < kFirstPuzzleLevel) continue;
    ++puzzles;
    proof += v.lazyWins().empty();
  }
  // With no puzzle level among the verdicts the share is 1, which avoids dividing by zero and
  // raises no alarm. Nine out of ten give 0.9.
  const double share = puzzles ? static_cast<double>(proof) / static_cast<double>(puzzles) : 1.0;
  return "lazy set: " + std::to_string(proof) + " of " + std::to_string(puzzles) + " levels from " +
         std::to_string(kFirstPuzzleLevel) + " on lose to every lazy stroke (" + fixed(share * 100, 0) +
         " %; at least " + fixed(kLazyProofShare * 100, 0) + " % asked" + (share + 1e-9 < kLazyProofShare ? ": TOO FEW" : "") +
         ")";
}

std::vector<std::string> levelsWithTemplates() {
  std::vector<std::string> ids;
  for (const std::string& id : Common::get().guanQiaPaiXu)
    if (level_choice::hasTemplate(id)) ids.push_back(id);
  return ids;
}

int runLevelChecker(const Options& options) {
  // The content folder must be set before the ids are collected, because that step asks which
  // levels have a template.
  if (!options.contentDir.empty()) engine::setContentRoot(options.contentDir);
  Common::resetToDefaults();
  std::vector<std::string> ids = options.levelIds.empty() ? levelsWithTemplates() : options.levelIds;
  if (ids.empty()) {
    std::cerr << "buzzpaw: --check-levels found no level to check\n";
    return 1;
  }
  const auto started = std::chrono::steady_clock::now();
  std::vector<AttemptJob> jobs;
  for (const std::string& id : ids) addJobs(id, jobs);
  const std::vector<AttemptResult> results = runAttempts(options, jobs);

  std::cout << tableHeader() << "\n";
  int failures = 0;
  std::vector<std::string> notes;
  std::vector<LevelVerdict> verdicts;
  for (size_t i = 0; i < ids.size(); ++i) {
    // Relies on the results coming back in the order of the jobs. With 12 jobs per level, the
    // third level would start at index 24.
    LevelVerdict v = verdictFrom(ids[i], &results[i * jobsPerLevel()]);
    if (!v.ok()) ++failures;
    std::cout << formatRow(v) << "\n";
    // These pointers refer into v, so the warnings have to be gathered before v is moved into the
    // list below.
    std::vector<const AttemptResult*> all{&v.none, &v.hint};
    for (const AttemptResult& r : v.shifted) all.push_back(&r);
    for (const AttemptResult& r : v.lazy) all.push_back(&r);
    for (const AttemptResult* r : all)
      for (const std::string& w : r->warnings) notes.push_back(ids[i] + " " + strokeKindName(r->kind) + ": " + w);
    verdicts.push_back(std::move(v));
  }
  for (const std::string& n : notes) std::cout << "  " << n << "\n";
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << lazySummary(verdicts) << "\n";
  std::cout << ids.size() - failures << " of " << ids.size() << " levels pass (" << jobs.size() << " attempts on "
            << usableCores() << " cores in " << fixed(seconds, 1) << " s)\n";
  // Failing levels alone set the exit code; the lazy share above is only printed.
  return failures == 0 ? 0 : 1;
}

}  // namespace app
