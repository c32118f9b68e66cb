// The one component that plays sound: a looping music track and any number of short effects,
// each by clip name under "yinXiao/", obeying the stored music and sound switches and volume.
// It lives on the node "node_yinXiao"; callers look it up at the moment of use.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"

class AudioController : public engine::Component {
 public:
  ENGINE_COMPONENT(AudioController)

  // A volume argument of exactly this value stands for the stored volume.
  static constexpr float kStoredVolume = -1.0f;

  engine::Ref<engine::AudioSource> bgmAudio;
  std::vector<engine::Ref<engine::AudioSource>> effectList;
  std::string audioPath = "yinXiao/";

  // The controller on "node_yinXiao", or nothing (with a log line naming the caller).
  static AudioController* find(engine::Engine& engine, const char* caller);

  void describe(engine::FieldVisitor& f) override;

  void PlayBgm(const std::string& bgmName, float volume);
  void BGMPause();
  void BGMStop();
  void BGMReplay();
  void SetBgmVolume(float valume);
  void PlayEffect(const std::string& name, bool loop, float volume);
  void StopGameEffect(const std::string& name);
  void PauseEffect(const std::string& name);
  void PauseAll();
  void SetVolumeAll(float volume);

  bool MusicSwitch() const;
  void MusicSwitch(bool on);
  bool SoundSwitch() const;
  void SoundSwitch(bool on);
  float Sound() const;
  void Sound(float volume);

  // An idle pooled source, else a new one added to the pool.
  engine::AudioSource* GetAudio();
  // Waits `time` seconds of game time, then runs callback; ends with the controller's
  // deactivation or destruction.
  engine::TaskId AudioPlayFinished(float time, std::function<void()> callback);

 private:
  bool bgmPlaying_ = false;
  template <class Fn>
  void forEachEffectWithClip(const std::string& name, Fn fn);
};
