// Music and effects by clip name.
#include "audio/audio_controller.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "foundation/player_data.h"
#include "foundation/scene_lookup.h"
#include "foundation/scene_names.h"

namespace {

// Plays music on one reused source and effects on a pool of sources, loading each clip from
// `audioPath` plus its name. An effect's source is taken from `effectList` or added to it, then
// dropped from the list and destroyed once the clip's length has passed. Both play calls check
// their stored switch before they touch a source. They also swap `kStoredVolume` for the stored
// volume, while the volume setters pass their value on unchanged.
float volumeOrStored(float volume) { return volume == AudioController::kStoredVolume ? PlayerData::getYinLiang() : volume; }

// Accepts the text only when stof used all of it: for "0.5x" it stops after 3 of 4 characters, so
// the result is false although `out` already holds 0.5. Empty text makes stof throw, which also
// ends as false.
bool parseFloat(const std::string& text, float& out) {
  try {
    size_t used = 0;
    out = std::stof(text, &used);
    return used == text.size();
  } catch (...) {
    return false;
  }
}

}  // namespace

AudioController* AudioController::find(engine::Engine& engine, const char* caller) {
  return componentAt<AudioController>(engine, scene_names::kAudio, caller);
}

void AudioController::describe(engine::FieldVisitor& f) {
  f.field("audioPath", audioPath);
  // For inspection only (the runner's get): whether the music plays at this moment. Refreshed on
  // every read; a value written to it is overwritten at the next.
  bgmPlaying_ = bgmAudio && bgmAudio->isPlaying();
  f.field("bgmPlaying", bgmPlaying_);
  // For the runner and bindings: PlayEffect NAME [VOLUME], PlayBgm NAME [VOLUME], BGMStop.
  auto volumeArg = [](const engine::HandlerArgs& a) {
    float v = kStoredVolume;
    if (a.size() > 1 && !parseFloat(a[1], v)) {
      engine::log::warning("AudioController: \"" + a[1] + "\" is not a volume; using the stored volume");
      // A rejected text may have left its leading number in `v`, so the default is put back.
      v = kStoredVolume;
    }
    return v;
  };
  f.handler("PlayEffect", [this, volumeArg](const engine::HandlerArgs& a) {
    if (!a.empty()) PlayEffect(a[0], false, volumeArg(a));
  });
  f.handler("PlayBgm", [this, volumeArg](const engine::HandlerArgs& a) {
    if (!a.empty()) PlayBgm(a[0], volumeArg(a));
  });
  f.handler("BGMStop", [this](const engine::HandlerArgs&) { BGMStop(); });
}

void AudioController::PlayBgm(const std::string& bgmName, float volume) {
  if (PlayerData::getYinYue() != 1) return;
  // Made on the first track and kept, so a later track replaces the one before instead of playing
  // over it.
  if (!bgmAudio) bgmAudio = node().addComponent<engine::AudioSource>();
  bgmAudio->setClip(engine().audio().loadClip(audioPath + bgmName));
  bgmAudio->setLoop(true);
  bgmAudio->setVolume(volumeOrStored(volume));
  bgmAudio->play();
}

void AudioController::BGMPause() {
  if (bgmAudio) bgmAudio->pause();
}

void AudioController::BGMStop() {
  if (bgmAudio) bgmAudio->stop();
}

void AudioController::BGMReplay() {
  if (PlayerData::getYinYue() != 1 || !bgmAudio) return;
  // A paused track goes on from where it was, a stopped one is started again, and one already
  // playing is not restarted.
  if (bgmAudio->isPaused())
    bgmAudio->unPause();
  else if (!bgmAudio->isPlaying())
    bgmAudio->play();
}

void AudioController::SetBgmVolume(float valume) {
  if (bgmAudio) bgmAudio->setVolume(valume);
}

void AudioController::PlayEffect(const std::string& name, bool loop, float volume) {
  // Leaves before GetAudio, which could otherwise add a source that plays nothing.
  if (PlayerData::getShengYin() != 1) return;
  engine::AudioSource* source = GetAudio();
  auto clip = engine().audio().loadClip(audioPath + name);
  if (!clip) {
    engine::log::error("PlayGameEffect is null:" + name);
    return;
  }
  source->setVolume(volumeOrStored(volume));
  source->setLoop(loop);
  source->setClip(clip);
  source->play();
  // The callback holds a Ref, not the raw pointer, because the source may be gone before the time
  // is up.
  engine::Ref<engine::AudioSource> played(source);
  AudioPlayFinished(static_cast<float>(clip->length()), [this, played] {
    effectList.erase(std::remove(effectList.begin(), effectList.end(), played), effectList.end());
    if (engine::AudioSource* s = played.get()) engine().destroy(s);
  });
}

engine::AudioSource* AudioController::GetAudio() {
  for (auto& entry : effectList) {
    engine::AudioSource* source = entry.get();
    // Destruction can still be pending on a source that resolves, so idle alone is not enough to
    // hand it out.
    if (source && !source->destroyPending() && !source->isPlaying()) return source;
  }
  auto* source = node().addComponent<engine::AudioSource>();
  effectList.emplace_back(source);
  return source;
}

engine::TaskId AudioController::AudioPlayFinished(float time, std::function<void()> callback) {
  return afterSeconds(time, [callback = std::move(callback)] {
    // Calling an empty std::function would throw.
    if (callback) callback();
  });
}

template <class Fn>
void AudioController::forEachEffectWithClip(const std::string& name, Fn fn) {
  for (auto& entry : effectList) {
    engine::AudioSource* source = entry.get();
    if (!source) continue;
    auto clip = source->clip();
    if (clip && clip->name() == name) fn(*source);
  }
}

void AudioController::StopGameEffect(const std::string& name) {
  forEachEffectWithClip(name, [](engine::AudioSource& s) { s.stop(); });
}

void AudioController::PauseEffect(const std::string& name) {
  forEachEffectWithClip(name, [](engine::AudioSource& s) { s.pause(); });
}

void AudioController::PauseAll() {
  for (auto& entry : effectList)
    if (engine::AudioSource* s = entry.get()) s->pause();
}

// Also overrides the volume of effects that were started with one of their own.
void AudioController::SetVolumeAll(float volume) {
  SetBgmVolume(volume);
  for (auto& entry : effectList)
    if (engine::AudioSource* s = entry.get()) s->setVolume(volume);
}

bool AudioController::MusicSwitch() const { return PlayerData::getYinYue() == 1; }

// Acts on the track and stores nothing: BGMReplay reads the stored switch, so that must already be
// 1 for `on` to have an effect.
void AudioController::MusicSwitch(bool on) {
  if (on)
    BGMReplay();
  else
    BGMStop();
}

bool AudioController::SoundSwitch() const { return PlayerData::getShengYin() == 1; }

void AudioController::SoundSwitch(bool on) {
  if (!on) PauseAll();
}

float AudioController::Sound() const { return PlayerData::getYinLiang(); }

void AudioController::Sound(float volume) {
  PlayerData::setYinLiang(volume);
  SetVolumeAll(volume);
}
