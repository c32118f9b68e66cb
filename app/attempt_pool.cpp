// The pools of attempts: one booted game and one fork per job, answers through pipes; or one
// session per job on threads.
#include "app/attempt_pool.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "app/front_end.h"
#include "app/runner.h"
#include "engine/audio/audio_system.h"
#include "engine/content/resources.h"
#include "engine/core/context.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/store.h"
#include "foundation/common.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// An answer is a JSON line well under a pipe's buffer: the child writes it and exits without
// waiting for the parent to read.
constexpr size_t kMaxAnswer = 60000;

struct Child {
  pid_t pid = -1;
  int fd = -1;
  size_t index = 0;
};

nlohmann::json failure(const std::string& why) { return {{"error", why}}; }

// Nobody reads an attempt's event record or frame times.
constexpr RunnerRecords kAttemptRecords{false, false};

void answer(int fd, const nlohmann::json& j) {
  std::string line = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (line.size() > kMaxAnswer) line = failure("the answer was too long").dump();
  line += "\n";
  for (size_t done = 0; done < line.size();) {
    ssize_t n = write(fd, line.data() + done, line.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
}

Child launch(size_t index, engine::Engine& engine, ScriptRunner& runner, LevelAttempt& attempt,
             const ForkedWork& work) {
  Child child;
  child.index = index;
  int fds[2];
  if (pipe(fds) != 0) return child;
  std::cout.flush();
  std::cerr.flush();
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
    nlohmann::json j = work(engine, runner, attempt, index);
    answer(fds[1], j.is_object() ? j : failure("the attempt gave no answer"));
    close(fds[1]);
    // No destructors: the parent's engine is the parent's to tear down.
    _exit(0);
  }
  close(fds[1]);
  child.pid = pid;
  child.fd = fds[0];
  return child;
}

nlohmann::json collect(const Child& child, int status) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(child.fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(child.fd);
  if (WIFSIGNALED(status)) return failure("the attempt crashed (signal " + std::to_string(WTERMSIG(status)) + ")");
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  return j.is_object() ? j : failure("no answer from the attempt");
}

// The options every attempt runs with, in a work folder of its own.
Options attemptOptions(const Options& base, const fs::path& folder) {
  // Nobody listens: no sound device, whatever the environment asks for (opening and closing one
  // costs more than a whole attempt).
  setenv("SDL_AUDIODRIVER", "none", 1);
  Options options = base;
  options.editor = true;
  options.dataDir = folder.string();
  options.checkLevels = false;
  if (!options.seed) options.seed = 1;
  return options;
}

// Every attempt starts from the same boot: a store in the session's memory, not a file others
// would share, and no remote configuration asked for (the levels are judged by the built-in order
// table, and a fetch would only wait on the network).
void isolateSession() {
  engine::Store::reopenInstance("");
  Common::get().orvinGameSDK = false;
}

}  // namespace

SessionShares SessionShares::make() {
  return {std::make_shared<engine::SharedTemplates>(), std::make_shared<engine::SharedSoundLengths>()};
}

nlohmann::json runInSession(const Options& options, size_t index, const ForkedWork& work,
                            const SessionShares& shares) {
  engine::Context session;
  engine::Context::Scope bind(session);
  // The attempt's log lines come back in its answer; on stderr they would only interleave.
  engine::log::setSessionToStderr(false);
  isolateSession();
  engine::Engine engine;
  if (shares.templates) engine.resources().share(shares.templates);
  if (shares.sounds) engine.audio().share(shares.sounds);
  configureEngine(engine, options);
  // No device to try (as the forks find none): SDL's audio start is not for many threads at once.
  engine.audio().setDeviceAllowed(false);
  std::ostringstream discard;
  ScriptRunner runner(engine, discard, kAttemptRecords);
  LevelAttempt attempt(engine, runner);
  if (!startScene(engine, options.scene)) return failure("cannot load the scene " + options.scene);
  std::string bootError;
  if (!attempt.reachHome(bootError)) return failure(bootError);
  try {
    nlohmann::json j = work(engine, runner, attempt, index);
    return j.is_object() ? j : failure("the attempt gave no answer");
  } catch (const std::exception& e) {
    return failure(std::string("the attempt failed: ") + e.what());
  }
}

size_t usableCores() {
#ifdef __EMSCRIPTEN__
  return 1;  // a page has one thread, and no processes to fork
#else
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  const int count = CPU_COUNT(&set);
  return count > 0 ? static_cast<size_t>(count) : 1;
#endif
}

namespace {

// The attempts' own data folder in /tmp, removed with everything in it when the run ends; an
// empty path when none could be made.
struct WorkFolder {
  fs::path path;
  WorkFolder() {
    char pattern[] = "/tmp/buzzpaw-attempts-XXXXXX";
    if (const char* made = mkdtemp(pattern)) path = made;
  }
  ~WorkFolder() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
};

}  // namespace

std::vector<nlohmann::json> runForked(const Options& base, size_t count, const ForkedWork& work,
                                      const Progress& progress) {
  std::vector<nlohmann::json> answers(count);
  if (count == 0) return answers;
  const WorkFolder folder;
  if (folder.path.empty()) {
    for (auto& a : answers) a = failure("cannot make a work folder in /tmp");
    return answers;
  }
  const Options options = attemptOptions(base, folder.path);
  std::string bootError;
  {
    engine::Engine engine;
    configure(engine, options);
    isolateSession();
    std::ostringstream discard;
    ScriptRunner runner(engine, discard, kAttemptRecords);
    LevelAttempt attempt(engine, runner);
    if (!startScene(engine, options.scene))
      bootError = "cannot load the scene " + options.scene;
    else
      attempt.reachHome(bootError);

    const size_t slots = usableCores();
    std::map<pid_t, Child> running;
    size_t next = 0, done = 0;
    while (bootError.empty() && (next < count || !running.empty())) {
      while (next < count && running.size() < slots) {
        Child c = launch(next, engine, runner, attempt, work);
        if (c.pid < 0) {
          answers[next] = failure("cannot start a process for the attempt");
          if (progress) progress(++done, count);
        } else {
          running[c.pid] = c;
        }
        ++next;
      }
      if (running.empty()) continue;
      int status = 0;
      pid_t pid = waitpid(-1, &status, 0);
      auto it = running.find(pid);
      if (it == running.end()) continue;
      answers[it->second.index] = collect(it->second, status);
      running.erase(it);
      if (progress) progress(++done, count);
    }
  }
  if (!bootError.empty())
    for (auto& a : answers) a = failure(bootError);
  return answers;
}

std::vector<nlohmann::json> runThreaded(const Options& base, size_t count, const ForkedWork& work,
                                        const Progress& progress) {
  std::vector<nlohmann::json> answers(count);
  if (count == 0) return answers;
  const WorkFolder folder;
  if (folder.path.empty()) {
    for (auto& a : answers) a = failure("cannot make a work folder in /tmp");
    return answers;
  }
  const Options options = attemptOptions(base, folder.path);
  // What every session shares is set once, before any of them runs.
  configureProcess(options);
  const SessionShares shares = SessionShares::make();

  std::atomic<size_t> next{0};
  std::mutex doneGuard;
  size_t done = 0;
  auto worker = [&] {
    for (size_t index; (index = next++) < count;) {
      answers[index] = runInSession(options, index, work, shares);
      const std::lock_guard<std::mutex> hold(doneGuard);
      if (progress) progress(++done, count);
    }
  };
  std::vector<std::thread> threads;
  const size_t slots = std::min(usableCores(), count);
  for (size_t i = 0; i < slots; ++i) threads.emplace_back(worker);
  for (auto& t : threads) t.join();
  return answers;
}

std::vector<size_t> longestFirst(const std::vector<AttemptJob>& jobs) {
  // A stroke meant to win plays the whole countdown (8-11 s of game time); no stroke and the
  // lazy ones mostly end at the first sting. Started last, the short ones fill the cores while
  // the last long ones finish.
  auto mayRunLong = [](const AttemptJob& job) { return job.stroke.kind != StrokeKind::None && job.stroke.kind != StrokeKind::Lazy; };
  std::vector<size_t> order(jobs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_partition(order.begin(), order.end(), [&](size_t i) { return mayRunLong(jobs[i]); });
  return order;
}

std::vector<AttemptResult> runAttempts(const Options& options, const std::vector<AttemptJob>& jobs,
                                       const Progress& progress) {
  const std::vector<size_t> order = longestFirst(jobs);
  auto play = [&jobs, &order](engine::Engine&, ScriptRunner&, LevelAttempt& attempt, size_t index) {
    const AttemptJob& job = jobs[order[index]];
    AttemptResult r = attempt.play(job.id, job.stroke);
    constexpr size_t kMaxWarnings = 12;
    if (r.warnings.size() > kMaxWarnings) r.warnings.resize(kMaxWarnings);
    return r.toJson();
  };
  const std::vector<nlohmann::json> played = options.attemptThreads ? runThreaded(options, jobs.size(), play, progress)
                                                                    : runForked(options, jobs.size(), play, progress);
  std::vector<nlohmann::json> answers(jobs.size());
  for (size_t i = 0; i < jobs.size(); ++i) answers[order[i]] = played[i];
  std::vector<AttemptResult> results;
  for (size_t i = 0; i < jobs.size(); ++i) {
    AttemptResult r = AttemptResult::fromJson(answers[i]);
    // The job says what was asked for, whatever came back.
    r.id = jobs[i].id;
    r.kind = jobs[i].stroke.kind;
    r.index = jobs[i].stroke.index;
    r.offset = jobs[i].stroke.offset;
    results.push_back(r);
  }
  return results;
}

}  // namespace app
