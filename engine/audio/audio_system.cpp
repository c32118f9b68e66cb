// Clip loading and the per-frame device follow-up.
#include "engine/audio/audio_system.h"

#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_file.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace engine {

// Loads and caches clips, opens the device on first need and keeps the list of sources that are
// sounding. A source's play() calls start() for a voice and then track(); update() syncs the
// tracked sources with game time and drops those that are gone or finished. With no device, clip
// lengths come from measuring the file and start() returns an empty voice, so playback still runs
// its course in silence.
AudioSystem::AudioSystem() = default;
AudioSystem::~AudioSystem() = default;

const std::shared_ptr<Mixer>& AudioSystem::mixer() {
  // A failed open is remembered in triedDevice_, so later calls do not retry until
  // setDeviceAllowed() clears it.
  if (!mixer_ && deviceAllowed_ && !triedDevice_) {
    triedDevice_ = true;
    mixer_ = Mixer::open();
  }
  return mixer_;
}

std::optional<double> SharedSoundLengths::measure(const std::string& file) {
  {
    const std::lock_guard<std::mutex> hold(guard_);
    if (auto it = seconds_.find(file); it != seconds_.end()) return it->second;
  }
  // Measured outside the lock: two threads may read the same file once each.
  std::optional<double> length = measureSoundFile(file);
  if (!length) return length;
  const std::lock_guard<std::mutex> hold(guard_);
  // If another thread stored the length first, emplace keeps that entry and both callers get the
  // same value.
  return seconds_.emplace(file, *length).first->second;
}

std::shared_ptr<AudioClip> AudioSystem::loadClip(const std::string& resourcePath) {
  if (auto it = clips_.find(resourcePath); it != clips_.end()) return it->second;
  std::string file = findResource(resourcePath, {".ogg", ".wav"});
  if (file.empty()) {
    log::warning("audio.load: no sound at \"" + resourcePath + "\"");
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip;
  if (const auto& device = mixer()) {
    Mix_Chunk* chunk = device->load(file);
    if (!chunk) return nullptr;
    clip = std::make_shared<AudioClip>(resourcePath, device->seconds(*chunk), file);
    // Hands over the chunk just decoded, so the first play on this device need not decode the file
    // again.
    clip->adoptChunk(chunk, device);
  } else {
    std::optional<double> length = sharedLengths_ ? sharedLengths_->measure(file) : measureSoundFile(file);
    if (!length) return nullptr;
    clip = std::make_shared<AudioClip>(resourcePath, *length, file);
  }
  clips_[resourcePath] = clip;
  return clip;
}

void AudioSystem::update(double gameTime) {
  sounding_.erase(std::remove_if(sounding_.begin(), sounding_.end(),
                                 [gameTime](const Ref<AudioSource>& source) {
                                   return !source || !source->sync(gameTime);
                                 }),
                  sounding_.end());
}

void AudioSystem::setHeld(bool held) {
  if (held == held_) return;
  held_ = held;
  for (const Ref<AudioSource>& source : sounding_)
    if (AudioSource* s = source.get()) s->holdVoice(held);
}

void AudioSystem::setDeviceAllowed(bool allowed) {
  deviceAllowed_ = allowed;
  triedDevice_ = false;
  if (!allowed) mixer_.reset();
}

Voice AudioSystem::start(AudioClip& clip, bool loop, float volume) {
  const auto& device = mixer();
  if (!device) return {};
  Mix_Chunk* chunk = clip.chunkFor(device);
  return chunk ? device->play(*chunk, loop, volume) : Voice();
}

void AudioSystem::track(AudioSource& source) {
  Ref<AudioSource> ref(&source);
  // Replaying a source already on the list must not add it again, or update() would sync it twice
  // a frame.
  if (std::find(sounding_.begin(), sounding_.end(), ref) == sounding_.end()) sounding_.push_back(ref);
}

}  // namespace engine
