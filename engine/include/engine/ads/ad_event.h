// A multicast event of the ad SDK: handlers are attached and detached by the id attach gives,
// the way the game attaches and re-attaches its dismissal handler before each show.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class AdEvent {
 public:
  using Id = uint64_t;
  using Handler = std::function<void(Args...)>;

  Id attach(Handler handler) {
    handlers_.emplace_back(next_, std::move(handler));
    return next_++;
  }
  // False when no handler has that id (already detached, or never attached).
  bool detach(Id id) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
      if (it->first == id) {
        handlers_.erase(it);
        return true;
      }
    return false;
  }
  size_t count() const { return handlers_.size(); }
  // Every handler attached when the event fires, in attach order; a handler may attach or detach.
  void emit(Args... args) const {
    auto snapshot = handlers_;
    for (auto& entry : snapshot) entry.second(args...);
  }

 private:
  std::vector<std::pair<Id, Handler>> handlers_;
  Id next_ = 1;
};

}  // namespace engine
