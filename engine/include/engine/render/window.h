// The desktop window's side of a front end: whether a display shows windows at all, and the
// window's events fed to the engine (the mouse and the first finger as the pointer, closing, and
// focus and minimising as the app going to the background).
#pragma once

namespace engine {

class Engine;

// False under a video driver that draws where nobody can see (no display found).
bool windowsAreVisible();

class WindowEvents {
 public:
  // Feeds every pending event to the engine's input, mapped to its renderer's output pixels;
  // false once the player closed the window.
  bool pump(Engine& engine);

 private:
  int finger_ = -1;  // the touch that is the pointer until it lifts; -1: none
};

}  // namespace engine
