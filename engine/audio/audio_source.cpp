// Audio source: game-time playback with the device following along.
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace engine {

// Plays one clip on game time: clock_ alone decides whether the source is playing and at what
// position, and voice_ is the device channel that follows it, so timing holds even with no device.
// play() resolves the clip, starts both and registers with the AudioSystem, whose update() calls
// sync() until the sound has ended or been stopped. A system-wide hold pauses the voice but leaves
// clock_ alone.
void AudioSource::describe(FieldVisitor& f) {
  f.field("clip", clipPath_);
  f.field("loop", loop_);
  f.field("volume", volume_);
  f.field("mute", mute_);
  f.field("playOnAwake", playOnAwake_);
  f.handler("play", [this](const HandlerArgs&) { play(); });
  f.handler("pause", [this](const HandlerArgs&) { pause(); });
  f.handler("unPause", [this](const HandlerArgs&) { unPause(); });
  f.handler("stop", [this](const HandlerArgs&) { stop(); });
}

void AudioSource::onEnable() {
  if (playOnAwake_) play();
}

void AudioSource::onDisable() { stop(); }
void AudioSource::onDestroy() { stop(); }

std::shared_ptr<AudioClip> AudioSource::clip() const {
  // loadedPath_ is set before the load, so a path that fails is not tried again until clipPath_
  // changes.
  if (clipPath_ != loadedPath_) {
    loadedPath_ = clipPath_;
    clip_ = clipPath_.empty() ? nullptr : engine().audio().loadClip(clipPath_);
  }
  return clip_;
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
  stop();
  clip_ = std::move(clip);
  clipPath_ = loadedPath_ = clip_ ? clip_->path() : std::string();
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  voice_.setVolume(audibleVolume());
}

void AudioSource::setMute(bool mute) {
  mute_ = mute;
  voice_.setVolume(audibleVolume());
}

void AudioSource::play() {
  voice_.halt();
  std::shared_ptr<AudioClip> current = clip();
  if (!current || current->length() <= 0) {
    clock_.stop();
    return;
  }
  clock_.play(now());
  AudioSystem& audio = engine().audio();
  voice_ = audio.start(*current, loop_, audibleVolume());
  // A sound started during a hold has its voice paused at once; holdVoice(false) lets it out
  // later.
  if (audio.held()) voice_.pause();
  audio.track(*this);
}

void AudioSource::pause() {
  clock_.pause(now(), length(), loop_);
  if (clock_.paused())
    voice_.pause();
  else
    voice_.halt();
}

void AudioSource::unPause() {
  if (!clock_.paused()) return;
  clock_.unPause(now());
  if (!engine().audio().held()) voice_.resume();
}

void AudioSource::holdVoice(bool held) {
  // A source paused on its own must stay silent when the hold ends.
  if (clock_.paused()) return;
  if (held)
    voice_.pause();
  else
    voice_.resume();
}

void AudioSource::stop() {
  clock_.stop();
  voice_.halt();
}

bool AudioSource::isPlaying() const { return clock_.playing(now(), length(), loop_); }

double AudioSource::time() const { return clock_.position(now(), length(), loop_); }

bool AudioSource::sync(double gameTime) {
  if (clock_.playing(gameTime, length(), loop_) || clock_.paused()) {
    // Reapplied on each update, so volume and mute values written straight to the fields reach the
    // channel.
    voice_.setVolume(audibleVolume());
    return true;
  }
  voice_.halt();
  return false;
}

double AudioSource::now() const { return engine().time().time; }

double AudioSource::length() const { return clip_ ? clip_->length() : 0.0; }

// Fields written by a file or the runner bypass setVolume, so the range is enforced here too.
float AudioSource::audibleVolume() const {
  if (mute_ || !(volume_ > 0)) return 0.0f;
  return std::min(volume_, 1.0f);
}

}  // namespace engine
