// One tween or sequence as the TweenManager keeps it. Private to engine/tween.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_track.h"

namespace engine {

// Positions closer than this are the same moment: frame times summed in double rarely land
// exactly on a tween's end, and a 1 s tween must end on the 60th frame of 1/60 s.
constexpr double kTweenTimeEpsilon = 1e-6;

struct SequenceItem {
  double start = 0;
  double span = 0;     // the tween's delay and all its loops; 0 for a callback
  uint32_t child = 0;  // slot of the tween played here; 0 for a callback
  std::function<void()> callback;
};

struct TweenRecord {
  uint32_t index = 0;     // own slot
  uint32_t owner = 0;     // slot of the sequence playing this tween; 0 when it runs by itself
  bool isSequence = false;
  bool alive = true;
  bool begun = false;     // start values read (value tween) or playback set up (sequence)
  bool stepped = false;   // advanced at least once
  bool relative = false;
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  int loops = 1;          // −1: forever
  ObjectId target;        // index 0: no target, the tween never stops by itself
  int64_t bornFrame = 0;
  double duration = 0;    // one loop
  double delay = 0;
  double elapsed = 0;     // on its own: time since its first advance, delay included
  double seqPos = -1;     // in a sequence: its local time last played, −1 before it is reached
  std::unique_ptr<tween_detail::Track> track;
  std::function<void()> onComplete;
  std::function<void()> onUpdate;

  // Sequence playback.
  std::vector<SequenceItem> items;  // by start time, then by the order they were placed
  double lastStart = 0;             // where join() puts the next tween
  int loop = 0;
  double loopPos = 0;               // position inside the current loop, in play direction
  bool freshLoop = true;            // callbacks at the loop's very start are still due
};

}  // namespace engine
