// The sound device through SDL_mixer, and the voices playing on its channels. SDL_mixer is one
// device per process; every Mixer shares it (opened and closed by count), and a Voice only ever
// touches a channel while that channel still plays the chunk the Voice started.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

class Mixer;

// One playback of a chunk. Empty (silent, every call a no-op) when nothing was started or the
// device has gone; halts its channel when it is destroyed or overwritten.
class Voice {
 public:
  Voice() = default;
  Voice(std::weak_ptr<Mixer> mixer, int channel, uint64_t ticket, int level);
  Voice(Voice&& other) noexcept;
  Voice& operator=(Voice&& other) noexcept;
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;
  ~Voice();

  void pause();
  void resume();
  void halt();
  void setVolume(float volume);  // 0..1, applied to the channel at once

 private:
  int ownedChannel() const;  // -1 when the channel is no longer this voice's
  std::weak_ptr<Mixer> mixer_;
  int channel_ = -1;
  uint64_t ticket_ = 0;
  int appliedVolume_ = -1;
};

class Mixer : public std::enable_shared_from_this<Mixer> {
 public:
  // The device, or nothing (with one warning line per process) when no device can be opened.
  static std::shared_ptr<Mixer> open();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Decoded into the device's format; nullptr and a warning line when the file cannot be decoded.
  Mix_Chunk* load(const std::string& file) const;
  // Seconds of sound in a chunk decoded by this device.
  double seconds(const Mix_Chunk& chunk) const;
  Voice play(Mix_Chunk& chunk, bool loop, float volume);

 private:
  Mixer(int frequency, int channels, int bytesPerSample);
  int frequency_;
  int channels_;
  int bytesPerSample_;
  uint64_t serial_;
};

}  // namespace engine
