// Where a source is in its clip, by game time alone: a clip of length L started at game time t
// plays until t + L (forever when looping), pausing holds the position, stopping returns to 0.
// The sound device follows this clock, never the other way round, so runs under test are exact.
#pragma once

namespace engine {

class PlaybackClock {
 public:
  void play(double now);
  void pause(double now, double length, bool loop);
  void unPause(double now);
  void stop();

  bool playing(double now, double length, bool loop) const;
  bool paused() const { return state_ == State::Paused; }
  // Seconds into the clip (0 when stopped or run out).
  double position(double now, double length, bool loop) const;

 private:
  enum class State { Stopped, Playing, Paused };
  State state_ = State::Stopped;
  double origin_ = 0;      // the game time the clip's start played at, while playing
  double heldAt_ = 0;      // the position kept while paused
};

}  // namespace engine
