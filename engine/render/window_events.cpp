// SDL events of the desktop window to the engine: the pointer, and the window's focus and
// minimising as the app going to the background and coming back.
#include "engine/render/window.h"

#include <algorithm>
#include <string>

#include <SDL2/SDL.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

// Window pixels → renderer output pixels (they differ on high-density displays).
Vec2 toOutput(SDL_Window* window, SDL_Renderer* sdl, float x, float y) {
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GetRendererOutputSize(sdl, &ow, &oh);
  return {x * ow / std::max(1, ww), y * oh / std::max(1, wh)};
}

// The window's focus and minimising (a phone's app going to the background and back); true when
// the event was one of them.
bool handleBackground(Engine& engine, const SDL_Event& e, int& finger) {
  bool background;
  if (e.type == SDL_APP_WILLENTERBACKGROUND) {
    background = true;
  } else if (e.type == SDL_APP_DIDENTERFOREGROUND) {
    background = false;
  } else if (e.type == SDL_WINDOWEVENT &&
             (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)) {
    background = true;
  } else if (e.type == SDL_WINDOWEVENT &&
             (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)) {
    background = false;
  } else {
    return false;
  }
  engine.setInBackground(background);
  if (background) finger = -1;
  return true;
}

// Feeds one event to the engine; false when the player closed the window.
bool handleEvent(Engine& engine, const SDL_Event& e, SDL_Renderer* sdl, int& finger) {
  if (e.type == SDL_QUIT) return false;
  if (handleBackground(engine, e, finger) || !sdl) return true;
  SDL_Window* window = SDL_RenderGetWindow(sdl);
  auto& input = engine.input();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        input.pointerDown(toOutput(window, sdl, e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if ((e.motion.state & SDL_BUTTON_LMASK) && e.motion.which != SDL_TOUCH_MOUSEID)
        input.pointerMove(toOutput(window, sdl, e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) input.pointerUp();
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // The first finger down is the pointer until it lifts; other fingers are ignored.
      if (e.type == SDL_FINGERDOWN && finger < 0) finger = static_cast<int>(e.tfinger.fingerId);
      if (static_cast<int>(e.tfinger.fingerId) != finger) break;
      int ow = 1, oh = 1;
      SDL_GetRendererOutputSize(sdl, &ow, &oh);
      Vec2 at{e.tfinger.x * ow, e.tfinger.y * oh};
      if (e.type == SDL_FINGERDOWN) input.pointerDown(at);
      else if (e.type == SDL_FINGERMOTION) input.pointerMove(at);
      else {
        input.pointerUp();
        finger = -1;
      }
      break;
    }
    default: break;
  }
  return true;
}

}  // namespace

bool windowsAreVisible() {
  // With no display SDL falls back to its offscreen driver: a window nobody can see.
  const char* driver = SDL_GetCurrentVideoDriver();
  return !(driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy"));
}

bool WindowEvents::pump(Engine& engine) {
  SDL_Renderer* sdl = engine.renderer() ? engine.renderer()->sdl() : nullptr;
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (!handleEvent(engine, e, sdl, finger_)) return false;
  return true;
}

}  // namespace engine
