// Game-time playback state.
#include "engine/audio/playback_clock.h"

#include <cmath>

namespace engine {

// Derives the playback position from the time the caller passes in, with no counter to advance:
// origin_ is the moment at which the sound stood at zero, and pausing replaces it with a held
// position.
void PlaybackClock::play(double now) {
  state_ = State::Playing;
  origin_ = now;
}

void PlaybackClock::pause(double now, double length, bool loop) {
  if (state_ != State::Playing) return;
  if (!playing(now, length, loop)) {
    state_ = State::Stopped;
    return;
  }
  heldAt_ = position(now, length, loop);
  state_ = State::Paused;
}

void PlaybackClock::unPause(double now) {
  if (state_ != State::Paused) return;
  // Moves the origin back so that elapsed time resumes at the held position: held at 3 and resumed
  // at 10, the origin becomes 7.
  origin_ = now - heldAt_;
  state_ = State::Playing;
}

void PlaybackClock::stop() { state_ = State::Stopped; }

bool PlaybackClock::playing(double now, double length, bool loop) const {
  return state_ == State::Playing && length > 0 && (loop || now - origin_ < length);
}

double PlaybackClock::position(double now, double length, bool loop) const {
  if (state_ == State::Paused) return heldAt_;
  if (!playing(now, length, loop)) return 0;
  double elapsed = now - origin_;
  return loop ? std::fmod(elapsed, length) : elapsed;
}

}  // namespace engine
