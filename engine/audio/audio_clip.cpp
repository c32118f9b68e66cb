// Clip naming and the lifetime of its decoded samples.
#include "engine/audio/audio_clip.h"

#include <SDL_mixer.h>

#include "engine/audio/mixer.h"

namespace engine {

AudioClip::AudioClip(std::string resourcePath, double length, std::string file)
    : path_(std::move(resourcePath)), length_(length), file_(std::move(file)) {
  size_t slash = path_.find_last_of('/');
  name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

AudioClip::~AudioClip() { freeChunk(); }

void AudioClip::freeChunk() {
  // Safe with or without an open device: SDL_mixer stops any channel still playing it first.
  if (chunk_) Mix_FreeChunk(chunk_);
  chunk_ = nullptr;
  chunkMixer_.reset();
}

void AudioClip::adoptChunk(Mix_Chunk* chunk, const std::shared_ptr<Mixer>& mixer) {
  freeChunk();
  chunk_ = chunk;
  chunkMixer_ = mixer;
}

Mix_Chunk* AudioClip::chunkFor(const std::shared_ptr<Mixer>& mixer) {
  if (!mixer || file_.empty()) return nullptr;
  if (chunk_ && chunkMixer_.lock() == mixer) return chunk_;
  // Samples decoded for a device that has since closed may not match the one open now.
  freeChunk();
  if (decodeFailed_) return nullptr;
  chunk_ = mixer->load(file_);
  decodeFailed_ = chunk_ == nullptr;
  if (chunk_) chunkMixer_ = mixer;
  return chunk_;
}

}  // namespace engine
