// The component that plays a clip on its node. Whether it is playing follows game time exactly
// (playback_clock.h); when a sound device is open the clip also sounds, at the source's volume.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/mixer.h"
#include "engine/audio/playback_clock.h"
#include "engine/core/registry.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
 public:
  ENGINE_COMPONENT(AudioSource)
  void describe(FieldVisitor& f) override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // The clip, loaded from the "clip" field's resource path when that was set by a file or the
  // runner. Changing the clip stops the source.
  std::shared_ptr<AudioClip> clip() const;
  void setClip(std::shared_ptr<AudioClip> clip);
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  float volume() const { return volume_; }
  void setVolume(float volume);  // kept in 0..1; a playing sound changes at once
  bool mute() const { return mute_; }
  void setMute(bool mute);
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool play) { playOnAwake_ = play; }

  // From the start of the clip; without a clip nothing plays.
  void play();
  void pause();
  void unPause();
  void stop();
  bool isPlaying() const;
  bool isPaused() const { return clock_.paused(); }
  double time() const;  // seconds into the clip

  // From the audio system while the game pauses and resumes: the device voice rests or goes on
  // (a source paused by the game stays paused).
  void holdVoice(bool held);

  // The frame's check from the audio system: keeps the device in step with game time. False once
  // the source has nothing more to sound.
  bool sync(double gameTime);

 private:
  double now() const;
  double length() const;
  float audibleVolume() const;

  std::string clipPath_;
  mutable std::string loadedPath_;
  mutable std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  bool mute_ = false;
  bool playOnAwake_ = false;
  PlaybackClock clock_;
  Voice voice_;
};

}  // namespace engine
