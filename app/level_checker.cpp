// The level checker: one forked process per attempt (the engine, the store and the game's
// settings are process-wide), as many at a time as there are cores, answers read back as one
// JSON line through a pipe.
#include "app/level_checker.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/front_end.h"
#include "app/runner.h"
#include "engine/core/engine.h"
#include "engine/core/paths.h"
#include "foundation/common.h"
#include "foundation/level_choice.h"

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxWarnings = 12;

struct Job {
  std::string id;
  StrokeKind kind;
  engine::Vec2 offset;
  int slot;  // 0 none, 1 hint, 2 lazy, 3… the offsets in order
};

std::string fixed(double value, int decimals) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

std::string pad(std::string s, size_t width) {
  // Widths count characters, not bytes: every text here is ASCII.
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

std::string describeAttempt(const AttemptResult& r, bool withInk) {
  if (!r.error.empty()) return "error";
  std::string s = r.outcome;
  if (r.outcome == "won") s += " " + std::to_string(r.stars) + "*";
  if (withInk) s += " ink " + fixed(r.inkUsed, 0) + "/" + fixed(r.inkBudget, 0);
  return s + " " + fixed(r.seconds, 1) + "s";
}

// Runs in the forked child: one attempt from boot, on the development host, in its own folder.
AttemptResult attemptInThisProcess(const Options& base, const Job& job, const std::string& dataDir) {
  Options options = base;
  options.editor = true;
  options.dataDir = dataDir;
  options.checkLevels = false;
  if (!options.seed) options.seed = 1;
  engine::Engine engine;
  configure(engine, options);
  AttemptResult result;
  result.id = job.id;
  result.kind = job.kind;
  result.offset = job.offset;
  if (!startScene(engine, options.scene)) {
    result.error = "cannot load the scene " + options.scene;
    return result;
  }
  std::ostringstream discard;
  ScriptRunner runner(engine, discard);
  LevelAttempt attempt(engine, runner);
  if (!attempt.reachHome(result.error)) return result;
  return attempt.play(job.id, job.kind, job.offset);
}

struct Child {
  pid_t pid = -1;
  int fd = -1;
  Job job;
};

Child launch(const Options& options, const Job& job, const fs::path& work) {
  Child child{-1, -1, job};
  int fds[2];
  if (pipe(fds) != 0) return child;
  std::cout.flush();
  pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return child;
  }
  if (pid == 0) {
    close(fds[0]);
    // The attempt's log lines come back in its answer; its stderr would only interleave.
    int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) dup2(devnull, STDERR_FILENO);
    // Nobody listens: no sound device, whatever the environment asks for (opening and closing
    // one costs more than the whole attempt).
    setenv("SDL_AUDIODRIVER", "none", 1);
    fs::path dir = work / (job.id + "-" + std::to_string(job.slot));
    AttemptResult r = attemptInThisProcess(options, job, dir.string());
    if (r.warnings.size() > kMaxWarnings) r.warnings.resize(kMaxWarnings);
    std::string line = r.toJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    for (size_t done = 0; done < line.size();) {
      ssize_t n = write(fds[1], line.data() + done, line.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    close(fds[1]);
    _exit(0);
  }
  close(fds[1]);
  child.pid = pid;
  child.fd = fds[0];
  return child;
}

AttemptResult collect(Child& child) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(child.fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(child.fd);
  int status = 0;
  waitpid(child.pid, &status, 0);
  AttemptResult r = AttemptResult::fromJson(nlohmann::json::parse(text, nullptr, false));
  r.id = child.job.id;
  r.kind = child.job.kind;
  r.offset = child.job.offset;
  if (WIFSIGNALED(status)) r.error = "the attempt crashed (signal " + std::to_string(WTERMSIG(status)) + ")";
  return r;
}

// The cores this process may run on: a taskset or a container's cpuset narrows them, and more
// attempts at once than cores only makes each of them wait.
size_t usableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return static_cast<size_t>(count);
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

const std::vector<engine::Vec2>& handOffsets() {
  static const std::vector<engine::Vec2> offsets{{0.3f, 0}, {-0.3f, 0}, {0, 0.3f}, {0, -0.3f}};
  return offsets;
}

LevelVerdict judge(const std::string& id, int number, const AttemptResult& none, const AttemptResult& hint,
                   const AttemptResult& lazy, const std::vector<AttemptResult>& shifted) {
  LevelVerdict v{id, number, none, hint, lazy, shifted, {}};
  if (!none.error.empty()) v.problems.push_back("no-stroke run: " + none.error);
  else if (none.outcome != "lost") v.problems.push_back("trivial: not lost with no stroke (" + none.outcome + ")");
  if (!hint.error.empty()) v.problems.push_back("hint run: " + hint.error);
  else if (hint.outcome != "won") v.problems.push_back("the hint's stroke does not win (" + hint.outcome + ")");
  else if (hint.stars < 2) v.problems.push_back("the hint's stroke wins with fewer than 2 stars");
  if (!lazy.error.empty()) v.problems.push_back("lazy run: " + lazy.error);
  for (const AttemptResult& r : shifted) {
    std::string where = "the hint drawn (" + fixed(r.offset.x * 100, 0) + ", " + fixed(r.offset.y * 100, 0) + ") off";
    if (!r.error.empty()) v.problems.push_back(where + ": " + r.error);
    else if (r.outcome != "won") v.problems.push_back(where + " does not win (" + r.outcome + ")");
  }
  return v;
}

std::string tableHeader() {
  return pad("no", 4) + pad("id", 6) + pad("no stroke", 14) + pad("hint stroke", 26) + pad("off by 30", 11) +
         pad("lazy line", 14) + "verdict";
}

std::string formatRow(const LevelVerdict& v) {
  std::string verdict = v.ok() ? "ok" : "FAIL: " + v.problems.front();
  for (size_t i = 1; i < v.problems.size(); ++i) verdict += "; " + v.problems[i];
  size_t won = 0;
  for (const AttemptResult& r : v.shifted) won += r.error.empty() && r.outcome == "won";
  std::string shifted = std::to_string(won) + "/" + std::to_string(v.shifted.size()) + " won";
  return pad(std::to_string(v.number), 4) + pad(v.id, 6) + pad(describeAttempt(v.none, false), 14) +
         pad(describeAttempt(v.hint, true), 26) + pad(shifted, 11) + pad(describeAttempt(v.lazy, false), 14) +
         verdict;
}

std::vector<std::string> levelsWithTemplates() {
  std::vector<std::string> ids;
  for (const std::string& id : Common::guanQiaPaiXu)
    if (level_choice::hasTemplate(id)) ids.push_back(id);
  return ids;
}

int runLevelChecker(const Options& options) {
  if (!options.contentDir.empty()) engine::setContentRoot(options.contentDir);
  Common::resetToDefaults();
  std::vector<std::string> ids = options.levelIds.empty() ? levelsWithTemplates() : options.levelIds;
  if (ids.empty()) {
    std::cerr << "buzzpaw: --check-levels found no level to check\n";
    return 1;
  }
  char pattern[] = "/tmp/buzzpaw-check-XXXXXX";
  const char* made = mkdtemp(pattern);
  if (!made) {
    std::cerr << "buzzpaw: --check-levels cannot make a work folder in /tmp\n";
    return 1;
  }
  const fs::path work = made;

  std::vector<Job> jobs;
  for (const std::string& id : ids) {
    jobs.push_back({id, StrokeKind::None, {0, 0}, 0});
    jobs.push_back({id, StrokeKind::Hint, {0, 0}, 1});
    jobs.push_back({id, StrokeKind::Lazy, {0, 0}, 2});
    int slot = 3;
    for (engine::Vec2 offset : handOffsets()) jobs.push_back({id, StrokeKind::Hint, offset, slot++});
  }
  const size_t slots = usableCores();
  std::map<std::pair<std::string, int>, AttemptResult> results;
  std::vector<Child> running;
  size_t next = 0;
  while (next < jobs.size() || !running.empty()) {
    while (next < jobs.size() && running.size() < slots) {
      const Job& job = jobs[next];
      Child c = launch(options, job, work);
      if (c.pid < 0) {
        AttemptResult r;
        r.id = job.id;
        r.kind = job.kind;
        r.offset = job.offset;
        r.error = "cannot start a process for the attempt";
        results[{job.id, job.slot}] = r;
      } else {
        running.push_back(c);
      }
      ++next;
    }
    if (running.empty()) continue;
    // The oldest first: answers are small, so a child never blocks on a full pipe.
    Child c = running.front();
    running.erase(running.begin());
    AttemptResult r = collect(c);
    results[{c.job.id, c.job.slot}] = r;
  }
  std::error_code ignored;
  fs::remove_all(work, ignored);

  std::cout << tableHeader() << "\n";
  int failures = 0;
  std::vector<std::string> notes;
  for (const std::string& id : ids) {
    std::vector<AttemptResult> shifted;
    for (size_t i = 0; i < handOffsets().size(); ++i) shifted.push_back(results[{id, static_cast<int>(3 + i)}]);
    LevelVerdict v = judge(id, Common::levelNumberOf(id), results[{id, 0}], results[{id, 1}], results[{id, 2}], shifted);
    if (!v.ok()) ++failures;
    std::cout << formatRow(v) << "\n";
    std::vector<const AttemptResult*> all{&v.none, &v.hint, &v.lazy};
    for (const AttemptResult& r : v.shifted) all.push_back(&r);
    for (const AttemptResult* r : all)
      for (const std::string& w : r->warnings) notes.push_back(id + " " + strokeKindName(r->kind) + ": " + w);
  }
  for (const std::string& n : notes) std::cout << "  " << n << "\n";
  std::cout << ids.size() - failures << " of " << ids.size() << " levels pass\n";
  return failures == 0 ? 0 : 1;
}

}  // namespace app
