// Front ends: the real-time window loop, the scripted runner and the headless demo.
#include "app/front_end.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/level_attempt.h"
#include "app/level_checker.h"
#include "app/runner.h"
#include "engine/content/scene_load.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/platform.h"
#include "engine/core/random.h"
#include "engine/host/host_bridge.h"
#include "engine/host/java_host.h"
#include "engine/engine_components.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "app/game_components.h"
#include "services/remote_config.h"

namespace app {

namespace {
// Sets up the process and the engine, loads the first scene and then drives the game in one of
// three ways: from a script, as a demo that plays levels without a window, or in a real-time
// window loop. The settings come in two halves, configureProcess for what the whole process shares
// and configureEngine for one engine, so that several engines can run under one set of process
// settings. Each run function returns the exit code, and runWindow hands over to the demo when no
// visible window can be had.
constexpr double kDemoShotSeconds = 1.5;
// The framework's stand-ins on a desktop VM, and the file where they write what they were asked.
constexpr const char* kDesktopPlatform = "org.buzzpaw.desktop.DesktopPlatform";
constexpr const char* kHostRecord = "/android-host.jsonl";

// A desktop playing a phone: the host classes run on an embedded Java VM, with the stand-ins in
// the framework's place. Without a VM the desktop host records the calls instead.
void connectAndroidHost(engine::Engine& engine) {
  std::string error;
  // connect is tried only once the VM has started; whichever step fails, its `error` text goes
  // into the warning below and the game carries on without the Java host.
  const bool connected =
      engine::java::startVm(BUZZPAW_JAVA_CLASSES, {"-Xmx64m", "-XX:+UseSerialGC", "-XX:TieredStopAtLevel=1"}, error) &&
      engine::java::connect(engine.host(), error);
  if (!connected) {
    engine::log::warning("front_end: --platform android without the Java host: " + error +
                         "; host calls are recorded by the desktop host");
    return;
  }
  const std::string folder = engine::dataDir();
  engine.host().callStatic(kDesktopPlatform, "install", {folder + kHostRecord, folder});
}
}  // namespace

// The order matters: configureEngine asks which platform was set, and the Android host reads the
// data folder, both of which configureProcess has put in place.
void configure(engine::Engine& engine, const Options& options) {
  configureProcess(options);
  configureEngine(engine, options);
}

// Changes state that all engines of the process share, so the threaded attempt pool calls it once,
// before its threads start.
void configureProcess(const Options& options) {
  engine::log::setVerbose(options.verbose);
  if (!options.contentDir.empty()) engine::setContentRoot(options.contentDir);
  if (!options.dataDir.empty()) engine::setDataDir(options.dataDir);
  // Any name other than "android" means the desktop.
  engine::platform::setKind(options.platform == "android" ? engine::platform::Kind::Android
                                                          : engine::platform::Kind::Desktop);
  engine::platform::setEditor(options.editor);
  engine::registerEngineComponents();
  registerGameComponents();
  if (!options.remoteConfig.empty()) RemoteConfig::installFromFile(options.remoteConfig);
}

void configureEngine(engine::Engine& engine, const Options& options) {
  if (engine::platform::isAndroid()) connectAndroidHost(engine);
  // The test is whether a seed was given, not its value, so a seed of 0 is applied too.
  if (options.seed) engine.random().seed(*options.seed);
}

bool startScene(engine::Engine& engine, const std::string& scenePath) {
  auto load = engine.loadSceneInBackground(scenePath);
  load->allowActivation();
  // The first scene needs no progress display: step the load to its end right here.
  for (int step = 0; step < 4 && !load->finished(); ++step) load->advance();
  // The loop above makes at most four steps, so a load that has not ended by then gives false here
  // instead of hanging.
  return load->isDone();
}

int runScript(engine::Engine& engine, const Options& options) {
  // Declared outside the branch because `in` may point to it until the script has been read to its
  // end.
  std::ifstream file;
  std::istream* in = &std::cin;
  if (options.script != "-") {
    file.open(options.script);
    if (!file) {
      std::cerr << "buzzpaw: cannot read script " << options.script << "\n";
      // An unreadable script gives 2, to tell it from the 1 given when runStream reports a
      // non-zero result.
      return 2;
    }
    in = &file;
  }
  startScene(engine, options.scene);
  ScriptRunner runner(engine, std::cout);
  return runner.runStream(*in) == 0 ? 0 : 1;
}

int runHeadlessDemo(engine::Engine& engine, const Options& options) {
  if (!startScene(engine, options.scene)) {
    std::cerr << "buzzpaw: cannot load the scene " << options.scene << "\n";
    return 1;
  }
  // The runner's own answers go nowhere, which leaves standard output to the demo's progress
  // lines.
  std::ostringstream discard;
  ScriptRunner runner(engine, discard);
  runner.execute({"screen", "540", "960"});
  LevelAttempt attempt(engine, runner);
  std::string error;
  if (!attempt.reachHome(error)) {
    std::cerr << "buzzpaw: headless demo: " << error << "\n";
    return 1;
  }
  const std::string folder = engine::dataDir();
  runner.execute({"screenshot", folder + "/demo_home.png"});
  std::cout << "buzzpaw: headless demo: home screen shown (" << folder << "/demo_home.png)" << std::endl;
  int failures = 0, number = 0;
  std::vector<std::string> ids = levelsWithTemplates();
  // The limit can only shorten the list: 3 plays the first three levels, 0 plays none, and a
  // number beyond the list plays them all.
  if (options.demoLevels && *options.demoLevels < ids.size()) ids.resize(*options.demoLevels);
  for (const std::string& id : ids) {
    ++number;
    const std::string shot = folder + "/demo_level_" + std::to_string(number) + "_" + id + ".png";
    bool taken = false;
    // The picture is taken while the bees are at the stroke, long before the countdown ends.
    AttemptResult r = attempt.play(id, StrokeKind::Hint, {0, 0}, [&](double seconds) {
      // Called repeatedly with the seconds played. The first call at 1.5 s or later takes the
      // picture; if that fails, `taken` stays false and the next call tries again.
      if (taken || seconds < kDemoShotSeconds) return;
      taken = runner.execute({"screenshot", shot}).value("ok", false);
    });
    std::cout << "buzzpaw: level " << number << " (" << id << "): ";
    // Only a level that could not be played counts as a failure; one that was played and not won
    // leaves the exit code at 0.
    if (!r.error.empty()) {
      ++failures;
      std::cout << "not played: " << r.error << std::endl;
      continue;
    }
    std::cout << r.outcome;
    if (r.outcome == "won") std::cout << ", " << r.stars << (r.stars == 1 ? " star" : " stars");
    std::cout << ", ink " << r.inkUsed << " of " << r.inkBudget << ", decided after " << r.seconds << " s";
    if (taken) std::cout << "; screenshot " << shot;
    std::cout << std::endl;
  }
  return failures == 0 ? 0 : 1;
}

int runWindow(engine::Engine& engine, const Options& options) {
  auto renderer = engine::makeWindowRenderer("Buzzpaw", 540, 960);
  if (!renderer || !engine::windowsAreVisible()) {
    // The unused renderer is let go before the demo starts, and the engine never receives it.
    renderer.reset();
    std::cout << "buzzpaw: no display found; running the headless demo instead\n";
    return runHeadlessDemo(engine, options);
  }
  engine.setRenderer(std::move(renderer));
  if (!startScene(engine, options.scene)) {
    std::cerr << "buzzpaw: cannot load the scene " << options.scene << "\n";
    return 1;
  }
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  engine::WindowEvents events;
  for (;;) {
    if (!events.pump(engine)) return 0;
    auto now = Clock::now();
    // Measured from one frame's start to the next, so it includes the sleep and game time keeps
    // pace with the clock.
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    engine.frame(dt);
    auto frameLength = std::chrono::duration<double>(1.0 / engine.time().targetFrameRate);
    auto spent = Clock::now() - now;
    // Sleeps only for what is left of the frame: at a target of 50 a frame has 20 ms, so 5 ms of
    // work leaves 15 ms of sleep. A frame that took 30 ms gets none, and its length shows up in
    // the next `dt`.
    if (spent < frameLength) std::this_thread::sleep_for(frameLength - spent);
  }
}

}  // namespace app
