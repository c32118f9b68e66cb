// SDL_mixer device, channel ownership and voices.
#include "engine/audio/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// Opens the SDL_mixer device and hands out voices, each a claim on one playing channel.
// Mixer::play() takes an idle channel, starts the chunk and writes a new ticket into g_owners. A
// Voice reaches its channel only through ownedChannel(), which compares that ticket with its own,
// so a voice whose channel has passed to another sound does nothing. The owner table and the
// counters are shared by all mixers of the process. Voices hold their mixer weakly and may outlive
// it.
constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;
constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;

// Who started what is playing on each channel. SDL_mixer reuses a channel as soon as its chunk
// ends, so a voice proves the channel is still its own by the ticket it got when it started.
struct ChannelOwner {
  // 0 means no owner: tickets count from 1, so a cleared entry matches no live voice.
  uint64_t ticket = 0;
  uint64_t mixer = 0;
};
std::vector<ChannelOwner> g_owners;
uint64_t g_nextTicket = 1;
uint64_t g_nextMixer = 1;
bool g_warnedNoDevice = false;

int mixVolume(float volume) {
  if (!(volume > 0)) return 0;  // NaN included
  // With SDL_mixer's maximum of 128, 0.5 becomes 64 and anything above 1 becomes 128.
  return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

void allocateChannels(int count) {
  Mix_AllocateChannels(count);
  g_owners.resize(static_cast<size_t>(Mix_AllocateChannels(-1)));
}

// Returns the lowest idle channel, or -1 when all are taken at the limit. A paused channel still
// counts as playing, so its voice keeps it. Growth doubles the count, from 32 to 64, 128 and then
// 256.
int freeChannel() {
  for (;;) {
    int count = Mix_AllocateChannels(-1);
    for (int i = 0; i < count; ++i)
      if (!Mix_Playing(i)) return i;
    if (count >= kMostChannels) return -1;
    allocateChannels(std::min(count * 2, kMostChannels));
  }
}

void warnNoDevice(const std::string& why) {
  if (g_warnedNoDevice) return;
  g_warnedNoDevice = true;
  log::warning("audio.open: no sound device (" + why + "); the game goes on silently");
}

}  // namespace

std::shared_ptr<Mixer> Mixer::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    warnNoDevice(SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
    // Copied now, because shutting the subsystem down may overwrite SDL's error text.
    std::string why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    warnNoDevice(why);
    return nullptr;
  }
  // SDL_mixer stamps a paused channel with SDL_GetTicks() and reads a stamp of 0 as "not paused", so
  // a pause within SDL's first millisecond would not hold: start the mixer after that millisecond.
  while (SDL_GetTicks() == 0) SDL_Delay(1);
  // The device may run in a different format from the one requested, and seconds() must count with
  // the real one.
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  if (Mix_AllocateChannels(-1) < kFirstChannels) allocateChannels(kFirstChannels);
  g_owners.resize(static_cast<size_t>(Mix_AllocateChannels(-1)));
  log::info("audio.open: " + std::to_string(frequency) + " Hz, " + std::to_string(channels) + " channels");
  return std::shared_ptr<Mixer>(new Mixer(frequency, channels, SDL_AUDIO_BITSIZE(format) / 8));
}

Mixer::Mixer(int frequency, int channels, int bytesPerSample)
    : frequency_(frequency), channels_(channels), bytesPerSample_(bytesPerSample), serial_(g_nextMixer++) {}

Mixer::~Mixer() {
  // Halts only the channels stamped with this mixer's serial, before the device closes.
  for (size_t i = 0; i < g_owners.size(); ++i)
    if (g_owners[i].mixer == serial_) {
      Mix_HaltChannel(static_cast<int>(i));
      g_owners[i] = {};
    }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* Mixer::load(const std::string& file) const {
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) log::warning("audio.load: cannot decode " + file + ": " + Mix_GetError());
  return chunk;
}

double Mixer::seconds(const Mix_Chunk& chunk) const {
  // At 44100 Hz, 2 channels and 2 bytes per sample this is 176400 bytes a second, so a chunk of
  // 352800 bytes lasts 2 seconds.
  double bytesPerSecond = static_cast<double>(frequency_) * channels_ * bytesPerSample_;
  return bytesPerSecond > 0 ? chunk.alen / bytesPerSecond : 0.0;
}

Voice Mixer::play(Mix_Chunk& chunk, bool loop, float volume) {
  int channel = freeChannel();
  if (channel < 0) {
    log::info("audio.play: all " + std::to_string(kMostChannels) + " channels busy; this sound stays silent");
    return {};
  }
  // Volume first, so not even one mixed buffer goes out at the channel's previous level.
  Mix_Volume(channel, mixVolume(volume));
  if (Mix_PlayChannel(channel, &chunk, loop ? -1 : 0) < 0) {
    log::warning(std::string("audio.play: ") + Mix_GetError());
    return {};
  }
  uint64_t ticket = g_nextTicket++;
  g_owners[static_cast<size_t>(channel)] = {ticket, serial_};
  return Voice(weak_from_this(), channel, ticket, mixVolume(volume));
}

Voice::Voice(std::weak_ptr<Mixer> mixer, int channel, uint64_t ticket, int level)
    : mixer_(std::move(mixer)), channel_(channel), ticket_(ticket), appliedVolume_(level) {}

Voice::Voice(Voice&& other) noexcept { *this = std::move(other); }

Voice& Voice::operator=(Voice&& other) noexcept {
  if (this == &other) return *this;
  // The target's old sound must end here, since after the assignment no voice would hold its
  // ticket.
  halt();
  mixer_ = std::move(other.mixer_);
  channel_ = other.channel_;
  ticket_ = other.ticket_;
  appliedVolume_ = other.appliedVolume_;
  other.mixer_.reset();
  other.channel_ = -1;
  other.ticket_ = 0;
  return *this;
}

Voice::~Voice() { halt(); }

int Voice::ownedChannel() const {
  if (channel_ < 0 || mixer_.expired()) return -1;
  auto index = static_cast<size_t>(channel_);
  return index < g_owners.size() && g_owners[index].ticket == ticket_ ? channel_ : -1;
}

void Voice::pause() {
  if (int channel = ownedChannel(); channel >= 0) Mix_Pause(channel);
}

void Voice::resume() {
  if (int channel = ownedChannel(); channel >= 0) Mix_Resume(channel);
}

void Voice::halt() {
  if (int channel = ownedChannel(); channel >= 0) {
    Mix_HaltChannel(channel);
    g_owners[static_cast<size_t>(channel)] = {};
  }
  mixer_.reset();
  channel_ = -1;
  ticket_ = 0;
}

void Voice::setVolume(float volume) {
  int level = mixVolume(volume);
  // Compares mixer steps, not floats: 0.5 and 0.502 both give 64, so repeated calls from sync()
  // stop here while the level stands still.
  if (level == appliedVolume_) return;
  appliedVolume_ = level;
  if (int channel = ownedChannel(); channel >= 0) Mix_Volume(channel, level);
}

}  // namespace engine
