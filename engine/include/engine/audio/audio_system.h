// The engine's audio: loads clips from the resource folder ("yinXiao/btn1" is
// content/yinXiao/btn1.ogg or .wav), opens the sound device on first need, and once a frame keeps
// the device in step with the game-time state of every playing source. With no usable device it
// goes on silently: clips still have their lengths and sources still play by game time.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/core/object.h"

namespace engine {

class AudioClip;
class AudioSource;

// Sound lengths measured without a device, once for all the engines of a process that share them
// (the level checker's sessions each load the game's music and effects, and measuring one reads
// the whole file). Content files do not change under a run. A file that cannot be measured is not
// kept: every engine that asks reads it again and logs why.
class SharedSoundLengths {
 public:
  std::optional<double> measure(const std::string& file);

 private:
  std::mutex guard_;
  std::map<std::string, double> seconds_;
};

class AudioSystem {
 public:
  AudioSystem();
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Cached by path. A missing or unreadable file gives nullptr and one warning line.
  std::shared_ptr<AudioClip> loadClip(const std::string& resourcePath);
  // Clips measured without a device take their lengths from (and give them to) `shared` from now on.
  void share(std::shared_ptr<SharedSoundLengths> shared) { sharedLengths_ = std::move(shared); }

  // Once a frame, with the frame's game time (Engine::time().time).
  void update(double gameTime);

  // While the game is paused every sounding source is silent on the device and keeps its place
  // (sources go by game time, which stands still); a source started meanwhile waits silent.
  void setHeld(bool held);
  bool held() const { return held_; }

  // False keeps the device closed (closing it now if open); sources then play silently.
  void setDeviceAllowed(bool allowed);
  bool deviceOpen() const { return mixer_ != nullptr; }

  // For AudioSource: sound the clip on the device (an empty voice when there is none), and
  // follow the source each frame until it has finished.
  Voice start(AudioClip& clip, bool loop, float volume);
  void track(AudioSource& source);

 private:
  const std::shared_ptr<Mixer>& mixer();

  bool deviceAllowed_ = true;
  bool held_ = false;
  bool triedDevice_ = false;
  // Declared first so it closes last, after every cached clip has freed its samples.
  std::shared_ptr<Mixer> mixer_;
  std::map<std::string, std::shared_ptr<AudioClip>> clips_;
  std::shared_ptr<SharedSoundLengths> sharedLengths_;
  std::vector<Ref<AudioSource>> sounding_;
};

}  // namespace engine
