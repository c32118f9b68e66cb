// Audio: clip lengths with and without a sound device, playback that follows game time exactly,
// the device following the sources, bad and missing files, and the game's own sound set.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_components.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sound_file.h"
#include "engine/content/json_fields.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Appends the low byte first and drops bits above the requested width: 0x1234 in 4 bytes becomes
// 34 12 00 00. `bytes` may be at most 4, since shifting a 32-bit value by 32 or more is undefined,
// so a 64-bit value has to be written as two halves.
void putLE(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A 16-bit PCM WAV of `frames` frames of a quiet square wave.
std::string wavBytes(uint32_t frames, uint32_t rate, uint16_t channels) {
  // Two bytes for each sample of each channel: 11025 mono frames give 22050 bytes.
  uint32_t data = frames * channels * 2;
  std::string out = "RIFF";
  // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
  putLE(out, 36 + data, 4);
  out += "WAVEfmt ";
  // The fmt chunk holds 16 bytes: format 1 for plain PCM, channels, frame rate, bytes per second,
  // bytes per frame and bits per sample. Readers derive the length from these, so they must agree
  // with the samples written below.
  putLE(out, 16, 4);
  putLE(out, 1, 2);
  putLE(out, channels, 2);
  putLE(out, rate, 4);
  putLE(out, rate * channels * 2, 4);
  putLE(out, channels * 2, 2);
  putLE(out, 16, 2);
  out += "data";
  putLE(out, data, 4);
  // As signed 16-bit values these are 1024 and -1024, changing sign every 50 samples. The count
  // runs over interleaved samples, so in stereo the sign changes every 25 frames.
  for (uint32_t i = 0; i < frames * channels; ++i) putLE(out, (i / 50) % 2 ? 0x0400 : 0xFC00, 2);
  return out;
}

// The process id keeps parallel test processes apart and the counter keeps calls within one
// process apart. A folder left by an earlier process with the same id is emptied first. The caller
// removes the folder when done.
fs::path freshTempDir(const std::string& what) {
  static int counter = 0;
  fs::path dir = fs::temp_directory_path() /
                 ("buzzpaw-" + what + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

void writeFile(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // next line reads it.
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counting also drains the log, so each call reports only what was logged since the one before.
// Other lines in the same batch are discarded as well.
int loadWarnings() {
  int count = 0;
  for (const std::string& line : log::takeRecent())
    if (line.find("audio.load:") != std::string::npos) ++count;
  return count;
}

// Every test runs twice: with the device allowed (the dummy driver under ctest, or nothing on a
// machine without sound) and with the device refused, where lengths come from the files.
class AudioTest : public ::testing::TestWithParam<bool> {
 protected:
  // The engine member is built before this body runs, so the content root moves to the temporary
  // folder only afterwards. The old root is saved first because the setting outlives this fixture.
  AudioTest() : content_(freshTempDir("audio")), previousRoot_(contentRoot()) {
    setContentRoot(content_.string());
    std::error_code ec;  // the physics settings, so only sounds differ from the real folder
    // With an error code passed in, a failed copy is ignored instead of throwing.
    fs::copy(fs::path(BUZZPAW_CONTENT_DIR) / "settings", content_ / "settings", fs::copy_options::recursive, ec);
    // Set before any clip is loaded, so that every sound in the test follows the parameter.
    engine.audio().setDeviceAllowed(GetParam());
    writeFile(content_ / "snd" / "half.wav", wavBytes(11025, 22050, 1));
    // Drops lines logged during setup, which loadWarnings() would otherwise count.
    log::takeRecent();
  }
  ~AudioTest() override {
    setContentRoot(previousRoot_);
    fs::remove_all(content_);
  }

  // The source belongs to its node in the engine, so the pointer is good only while that node
  // lives. An empty path leaves the clip unset for tests that supply their own, and a path that
  // fails to load passes null to setClip().
  AudioSource* newSource(const std::string& clipPath, bool loop = false) {
    Node* node = engine.createNode("speaker");
    auto* source = node->addComponent<AudioSource>();
    if (!clipPath.empty()) source->setClip(engine.audio().loadClip(clipPath));
    source->setLoop(loop);
    return source;
  }

  fs::path content_;
  std::string previousRoot_;
  Engine engine;
};

INSTANTIATE_TEST_SUITE_P(Audio, AudioTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Allowed" : "Refused"; });

TEST_P(AudioTest, ClipLengthComesFromTheDecodedSound) {
  struct Case {
    const char* name;
    uint32_t frames, rate;
    uint16_t channels;
  };
  const Case cases[] = {{"mono22k", 12345, 22050, 1}, {"stereo44k", 44100 * 2 + 7, 44100, 2}, {"tiny", 7, 22050, 1}};
  for (const Case& c : cases) {
    writeFile(content_ / "fx" / (std::string(c.name) + ".wav"), wavBytes(c.frames, c.rate, c.channels));
    auto clip = engine.audio().loadClip(std::string("fx/") + c.name);
    ASSERT_NE(clip, nullptr) << c.name;
    // The tolerance is far below one frame, which lasts about 0.000023 s at 44100 Hz, so a single
    // lost or added frame fails the check.
    EXPECT_NEAR(clip->length(), static_cast<double>(c.frames) / c.rate, 1e-6) << c.name;
    EXPECT_EQ(clip->name(), c.name);
    // The same object must come back, not merely an equal clip.
    EXPECT_EQ(engine.audio().loadClip(std::string("fx/") + c.name), clip) << "cached by path";
  }
  EXPECT_EQ(loadWarnings(), 0);
}

TEST_P(AudioTest, MissingOrBrokenFilesGiveNothingAndOneWarning) {
  std::string valid = wavBytes(100, 22050, 1);
  writeFile(content_ / "bad" / "text.wav", "just some words");
  // The cut at 30 bytes falls inside the fmt chunk, which ends at byte 36, so neither a whole
  // format nor any data is left.
  writeFile(content_ / "bad" / "cut.wav", valid.substr(0, 30));
  writeFile(content_ / "bad" / "nowave.wav", "RIFF\x10\0\0\0AVI LIST");
  for (const char* path : {"bad/none", "bad/text", "bad/cut", "bad/nowave", "../snd/half", ""}) {
    EXPECT_EQ(engine.audio().loadClip(path), nullptr) << path;
    // Draining for each path proves that every failure is reported once, neither silently nor
    // twice.
    EXPECT_EQ(loadWarnings(), 1) << path;
  }
  AudioSource* source = newSource("bad/none");
  source->play();
  engine.frame(0.125);
  EXPECT_FALSE(source->isPlaying()) << "a source without a clip plays nothing";
}

// Steps of game time after play() at time 0, and what the source says after each.
struct Step {
  double dt;
  bool playing;
  // Position in the clip after the step. It is 0 again once a non-looping clip has ended.
  double time;
};

// Each step is one engine frame. The callers use steps that are sums of powers of two, such as
// 0.125 and 1/1024, which doubles add without rounding, so the ends of clips can be checked
// exactly.
void runSteps(Engine& engine, AudioSource& source, const std::vector<Step>& steps) {
  for (size_t i = 0; i < steps.size(); ++i) {
    engine.frame(steps[i].dt);
    EXPECT_EQ(source.isPlaying(), steps[i].playing) << "step " << i << " at " << engine.time().time;
    EXPECT_DOUBLE_EQ(source.time(), steps[i].time) << "step " << i;
  }
}

TEST_P(AudioTest, ANonLoopingClipPlaysForExactlyItsLengthOfGameTime) {
  // A power of two, so 0.5 minus this value is exact and the clip can be checked just short of its
  // end.
  const double justBefore = 1.0 / 1024;
  // Both a clip from a file (sounding on the device when there is one) and one known only by its
  // length follow the same clock.
  for (auto clip : {engine.audio().loadClip("snd/half"), std::make_shared<AudioClip>("made/half", 0.5)}) {
    ASSERT_NE(clip, nullptr);
    AudioSource* source = newSource("");
    source->setClip(clip);
    // The second clip starts when the engine clock has already moved on, so elapsed time is
    // measured from here.
    double start = engine.time().time;
    source->play();
    EXPECT_TRUE(source->isPlaying());
    // The positions run 0.125, 0.375, 0.5 - 1/1024 and then exactly 0.5. Reaching the length
    // already counts as the end: the source stops and its time returns to 0.
    runSteps(engine, *source,
             {{0.125, true, 0.125}, {0.25, true, 0.375}, {0.125 - justBefore, true, 0.5 - justBefore},
              {justBefore, false, 0}, {0.125, false, 0}});
    EXPECT_DOUBLE_EQ(engine.time().time - start, 0.625);
  }
}

TEST_P(AudioTest, ALoopingClipKeepsPlayingAndWrapsItsTime) {
  AudioSource* source = newSource("snd/half", true);
  source->play();
  std::vector<Step> steps;
  // Four steps make one lap of the 0.5 s clip, so step 4 reads 0 and not 0.5, and step 13 reads
  // 0.125 in the fourth lap.
  for (int i = 1; i <= 13; ++i) steps.push_back({0.125, true, (i % 4) * 0.125});
  runSteps(engine, *source, steps);
}

TEST_P(AudioTest, PauseHoldsTheClockAndStopResetsIt) {
  AudioSource* source = newSource("snd/half");
  source->play();
  engine.frame(0.25);
  source->pause();
  EXPECT_TRUE(source->isPaused());
  // A paused source reports that it is not playing but keeps its position, while a stopped one
  // returns to 0.
  runSteps(engine, *source, {{0.25, false, 0.25}, {0.25, false, 0.25}});
  source->unPause();
  // Continues from 0.25 to 0.375 and then reaches 0.5, where the clip ends.
  runSteps(engine, *source, {{0.125, true, 0.375}, {0.125, false, 0}});
  EXPECT_FALSE(source->isPaused());

  source->play();
  engine.frame(0.25);
  source->stop();
  // unPause() resumes only a paused source, so after stop() it must start nothing.
  source->unPause();
  runSteps(engine, *source, {{0.125, false, 0}});
  source->play();
  runSteps(engine, *source, {{0.125, true, 0.125}});
  EXPECT_DOUBLE_EQ(source->time(), 0.125) << "play after stop starts from the beginning";
}

TEST_P(AudioTest, DisablingOrDestroyingStopsAndPlayOnAwakeStartsOnEnable) {
  AudioSource* source = newSource("snd/half", true);
  source->play();
  engine.frame(0.125);
  source->node().setActive(false);
  EXPECT_FALSE(source->isPlaying());
  // Deactivation stops the sound instead of pausing it, so activating the node again does not
  // resume it.
  source->node().setActive(true);
  EXPECT_FALSE(source->isPlaying()) << "playOnAwake is off by default";

  source->setPlayOnAwake(true);
  // The flag acts when the source is enabled, so the node is switched off and on to trigger it.
  source->node().setActive(false);
  source->node().setActive(true);
  EXPECT_TRUE(source->isPlaying());
  source->setEnabled(false);
  EXPECT_FALSE(source->isPlaying());
}

TEST_P(AudioTest, FieldsFromAFileLoadTheClipByPath) {
  Node* node = engine.createNode("speaker");
  auto* source = node->addComponent<AudioSource>();
  LoadContext context;
  context.source = "test";
  // The clip field is a plain path, which has to be resolved through the engine's audio to become
  // a clip.
  loadFields(*source, {{"clip", "snd/half"}, {"loop", true}, {"volume", 0.25}}, context);
  ASSERT_NE(source->clip(), nullptr);
  EXPECT_EQ(source->clip()->name(), "half");
  EXPECT_TRUE(source->loop());
  EXPECT_FLOAT_EQ(source->volume(), 0.25f);
  source->play();
  // The second step reaches 0.5 exactly and wraps to 0, which shows that the loop flag from the
  // fields takes effect.
  runSteps(engine, *source, {{0.25, true, 0.25}, {0.25, true, 0}, {0.125, true, 0.125}});
}

TEST_P(AudioTest, VolumeStaysInRange) {
  AudioSource* source = newSource("snd/half");
  // The first row names its pair type so that the list's element type can be deduced; bare braces
  // alone would not compile.
  for (auto [set, expected] : {std::pair{2.0f, 1.0f}, {-1.0f, 0.0f}, {0.4f, 0.4f}}) {
    source->setVolume(set);
    EXPECT_FLOAT_EQ(source->volume(), expected) << set;
  }
}

// The device follows the game clock: when game time says a sound is over, its channel is free,
// however little real time has passed; pause, stop, volume, mute, disable and destroy reach it.
TEST_P(AudioTest, TheDeviceFollowsTheSources) {
  AudioSource* looping = newSource("snd/half", true);
  looping->setVolume(0.5f);
  looping->play();
  // A refused device must stay closed even after play(). The rest of the test asks the mixer about
  // channels, so it ends here.
  if (!GetParam()) {
    EXPECT_FALSE(engine.audio().deviceOpen());
    return;
  }
  if (!engine.audio().deviceOpen()) GTEST_SKIP() << "no sound device opened here (set SDL_AUDIODRIVER=dummy)";
  // Has to be fatal: the search for the channel below ends only because one is known to be
  // playing.
  ASSERT_EQ(Mix_Playing(-1), 1);
  int channel = 0;
  while (!Mix_Playing(channel)) ++channel;
  // A volume of -1 only queries the channel. The full mixer volume is 128, so 0.5 reads as 64 and
  // 0.25 as 32.
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
  looping->setVolume(0.25f);
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4);
  looping->setMute(true);
  EXPECT_EQ(Mix_Volume(channel, -1), 0);
  looping->setMute(false);
  looping->pause();
  // With channel -1 the mixer returns how many channels are paused, not a yes or no.
  EXPECT_EQ(Mix_Paused(-1), 1);
  looping->unPause();
  EXPECT_EQ(Mix_Paused(-1), 0);
  looping->stop();
  // Mixer channels that are merely paused still count as playing, so 0 means that the channel was
  // really released.
  EXPECT_EQ(Mix_Playing(-1), 0);

  AudioSource* once = newSource("snd/half");
  once->play();
  runSteps(engine, *once, {{0.25, true, 0.25}, {0.125, true, 0.375}});
  EXPECT_EQ(Mix_Playing(-1), 1);
  runSteps(engine, *once, {{0.125, false, 0}});
  EXPECT_EQ(Mix_Playing(-1), 0) << "over by game time, so over on the device";

  looping->play();
  once->play();
  EXPECT_EQ(Mix_Playing(-1), 2);
  // The channel is released at once, without a frame in between.
  looping->node().setActive(false);
  EXPECT_EQ(Mix_Playing(-1), 1);
  once->node().destroy();
  // Only 0.0625 s of the 0.5 s clip has passed, so the channel is free because its node was
  // destroyed and not because the sound ran out.
  engine.frame(0.0625);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

// A paused game: every sounding source keeps its place by game time and rests on the device,
// a source started meanwhile waits silent, one the game paused itself stays paused after.
TEST_P(AudioTest, APausedGameHoldsItsSoundsInPlace) {
  AudioSource* looping = newSource("snd/half", true);
  AudioSource* pausedByGame = newSource("snd/half", true);
  looping->play();
  pausedByGame->play();
  // Paused through its own source before the engine pauses, to prove that resuming the engine does
  // not wake it.
  pausedByGame->pause();
  engine.frame(0.125);
  const double at = looping->time();
  engine.setPaused(PauseReason::Background, true);
  engine.frame(0.25);
  AudioSource* startedMeanwhile = newSource("snd/half");
  startedMeanwhile->play();
  engine.frame(0.25);
  // Pausing the engine leaves isPlaying() true, unlike pause() on the source itself.
  EXPECT_TRUE(looping->isPlaying());
  EXPECT_DOUBLE_EQ(looping->time(), at);
  EXPECT_DOUBLE_EQ(startedMeanwhile->time(), 0);
  // Without an open device only the game-time checks apply, and the mixer is not asked.
  const bool device = engine.audio().deviceOpen();
  if (device) {
    // All three sources hold a resting channel, including the one started during the pause.
    EXPECT_EQ(Mix_Paused(-1), 3);
  }
  engine.setPaused(PauseReason::Background, false);
  engine.frame(0.125);
  EXPECT_DOUBLE_EQ(looping->time(), at + 0.125);
  EXPECT_DOUBLE_EQ(startedMeanwhile->time(), 0.125);
  EXPECT_TRUE(pausedByGame->isPaused());
  if (device) {
    // Only the source paused by the game is still resting.
    EXPECT_EQ(Mix_Paused(-1), 1);
  }
}

TEST(AudioSoundFile, OggVorbisLengthComesFromTheLastPage) {
  // Builds one Ogg page around a single packet. The sequence number and checksum stay 0, so the
  // lengths expected below must not depend on them. The packet needs to be shorter than 255 bytes,
  // because its size is written as one segment and 255 would mean that the packet continues.
  auto page = [](uint64_t granule, const std::string& packet) {
    std::string out = "OggS";
    out.push_back('\0');
    out.push_back('\2');
    putLE(out, static_cast<uint32_t>(granule), 4);
    putLE(out, static_cast<uint32_t>(granule >> 32), 4);
    putLE(out, 0x1234, 4);  // stream serial
    putLE(out, 0, 4);
    putLE(out, 0, 4);
    out.push_back('\1');
    out.push_back(static_cast<char>(packet.size()));
    return out + packet;
  };
  // The start of a Vorbis identification header: version 0, one channel and a rate of 32000. The
  // rate turns the position in the pages into seconds.
  std::string id = std::string("\x01vorbis", 7);
  putLE(id, 0, 4);
  id.push_back('\1');
  putLE(id, 32000, 4);
  id += std::string(15, '\0');
  fs::path dir = freshTempDir("ogg");
  // A position of all ones means that no packet ends on that page, so the final page must be
  // passed over for the one before it: 80000 / 32000 gives 2.5 s.
  writeFile(dir / "a.ogg", page(0, id) + page(~uint64_t{0}, "middle") + page(80000, "end") + page(~uint64_t{0}, "x"));
  EXPECT_DOUBLE_EQ(measureSoundFile((dir / "a.ogg").string()).value_or(-1), 2.5);
  // A well-formed page whose packet is not Vorbis must give no length and one warning.
  writeFile(dir / "b.ogg", page(0, "\x01opus, not vorbis"));
  log::takeRecent();
  EXPECT_FALSE(measureSoundFile((dir / "b.ogg").string()).has_value());
  EXPECT_EQ(loadWarnings(), 1);
  fs::remove_all(dir);
}

TEST(AudioSoundFile, SharedLengthsAreMeasuredOnceAndABadFileIsLoggedForEveryReader) {
  fs::path dir = freshTempDir("shared-lengths");
  const std::string good = (dir / "good.wav").string(), bad = (dir / "bad.wav").string();
  writeFile(good, wavBytes(22050, 22050, 1));
  writeFile(bad, "not a sound");
  SharedSoundLengths shared;
  log::takeRecent();
  // 22050 frames at 22050 Hz make 1 s. The rewrite below doubles the frames, so a fresh read would
  // give 2 s and a kept length still 1 s.
  EXPECT_DOUBLE_EQ(shared.measure(good).value_or(-1), 1.0);
  // Kept: a second reader gets the length without reading the file again.
  writeFile(good, wavBytes(44100, 22050, 1));
  EXPECT_DOUBLE_EQ(shared.measure(good).value_or(-1), 1.0);
  EXPECT_DOUBLE_EQ(measureSoundFile(good).value_or(-1), 2.0) << "unshared measures read the file";
  // A failure must not be hidden by the sharing: the second reader gets its own warning, as the
  // first did.
  for (int reader = 0; reader < 2; ++reader) {
    EXPECT_FALSE(shared.measure(bad).has_value());
    EXPECT_EQ(loadWarnings(), 1) << "reader " << reader;
  }
  fs::remove_all(dir);
}

TEST(AudioComponents, SourceIsRegisteredByName) {
  ComponentRegistry registry;
  registerAudioComponents(registry);
  // The name is the key by which the registry finds the component, so renaming it breaks this
  // lookup.
  auto component = registry.create("AudioSource");
  ASSERT_NE(component, nullptr);
  EXPECT_NE(dynamic_cast<AudioSource*>(component.get()), nullptr);
}

const fs::path kSounds = fs::path(BUZZPAW_CONTENT_DIR) / "yinXiao";

TEST(AudioGameSounds, EveryClipTheGamePlaysIsThereWithAFittingLength) {
  struct Clip {
    const char* name;
    double minSeconds, maxSeconds;
  };
  const Clip clips[] = {
      {"搞笑游戏配乐-轻松有趣俏皮可爱", 16, 24}, {"btn1", 0.03, 0.3},
      {"tipShow", 0.2, 1.5},                 {"错误通用声", 0.1, 1},
      {"蜜蜂(Bees)游戏内蜜蜂声", 1, 4},       {"错误", 0.1, 1},
      {"小号-庆祝-综艺游戏胜利", 1, 4},       {"游戏失败-蜜蜂蜇失败", 1.5, 4.5},
  };
  // Saved because the content root is shared by the whole process and the tests that follow expect
  // it unchanged.
  std::string previousRoot = contentRoot();
  setContentRoot(BUZZPAW_CONTENT_DIR);
  AudioSystem audio;
  // Lengths are then measured from the files, so this check needs no sound hardware.
  audio.setDeviceAllowed(false);
  for (const Clip& c : clips) {
    auto clip = audio.loadClip(std::string("yinXiao/") + c.name);
    ASSERT_NE(clip, nullptr) << c.name;
    EXPECT_GE(clip->length(), c.minSeconds) << c.name;
    EXPECT_LE(clip->length(), c.maxSeconds) << c.name;
  }
  setContentRoot(previousRoot);
  uintmax_t bytes = 0;
  // Adds up everything in the folder, not only the clips listed above. The limit is 3 MiB, or
  // 3145728 bytes.
  for (const auto& entry : fs::directory_iterator(kSounds)) bytes += entry.file_size();
  EXPECT_LT(bytes, 3u * 1024 * 1024);
}

TEST(AudioGameSounds, TheSynthesiserRebuildsTheSameBytes) {
  // The shell command exits with a non-zero status when python3 is absent, and the test is then
  // skipped instead of failing.
  if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  fs::path out = freshTempDir("sounds");
  std::string script = std::string(BUZZPAW_TESTS_DIR) + "/../tools/sounds/make_sounds.py";
  // The quotes keep paths with spaces in one piece.
  std::string command = "python3 '" + script + "' --out '" + out.string() + "' >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::vector<std::string> made, shipped;
  for (const auto& entry : fs::directory_iterator(out)) made.push_back(entry.path().filename().string());
  for (const auto& entry : fs::directory_iterator(kSounds)) shipped.push_back(entry.path().filename().string());
  // Directory order is unspecified, so both lists are sorted before they are compared. Comparing
  // names first reports a sound that is absent on either side. A change to the script or to a
  // sound in the folder therefore has to be matched in the other.
  std::sort(made.begin(), made.end());
  std::sort(shipped.begin(), shipped.end());
  EXPECT_EQ(made, shipped);
  for (const std::string& name : made)
    EXPECT_TRUE(readFile(out / name) == readFile(kSounds / name)) << name << " differs from content/yinXiao";
  fs::remove_all(out);
}

}  // namespace
}  // namespace engine
