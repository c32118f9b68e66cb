// The mediation SDK's main-thread event queue.
#include "engine/ads/ad_mediation.h"

#include <algorithm>

namespace engine {

void AdMediation::post(double at, std::function<void()> event) {
  std::lock_guard<std::mutex> lock(queueMutex_);
  queue_.push_back({at, nextOrder_++, std::move(event)});
}

size_t AdMediation::queuedEvents() const {
  std::lock_guard<std::mutex> lock(queueMutex_);
  return queue_.size();
}

void AdMediation::deliver(double now) {
  now_ = now;
  std::vector<Queued> due;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    // A small tolerance so an event due "in 2 s" is not a frame late from rounding of the clock.
    auto late = std::stable_partition(queue_.begin(), queue_.end(), [&](const Queued& q) { return q.at > now + 1e-9; });
    due.assign(std::make_move_iterator(late), std::make_move_iterator(queue_.end()));
    queue_.erase(late, queue_.end());
  }
  std::sort(due.begin(), due.end(),
            [](const Queued& a, const Queued& b) { return a.at != b.at ? a.at < b.at : a.order < b.order; });
  for (auto& q : due) q.event();
}

}  // namespace engine
