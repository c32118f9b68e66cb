// The window front end: an SDL window with an accelerated renderer (software when there is none).
// Screenshots re-draw the last frame and read it back before it is presented, since the back
// buffer's content is undefined after a present.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

// Owns the window, while the SDL renderer is handed to the base class, which reaches it through
// sdl().
class WindowRenderer : public Renderer {
 public:
  WindowRenderer(SDL_Window* window, SDL_Renderer* sdl) : Renderer(sdl), window_(window) {}
  ~WindowRenderer() override {
    // The base destructor runs only after this body, when the window is already gone, so release()
    // has to be called here first.
    release();
    SDL_DestroyWindow(window_);
  }

  bool screenshot(const std::string& pngPath) override {
    if (!lastEngine()) {
      log::warning("render.screenshot: nothing drawn yet, " + pngPath + " not written");
      return false;
    }
    drawFrame(*lastEngine());
    // The size is in output pixels, not window units: an 800 x 600 window on a display scaled by 2
    // reads back as 1600 x 1200.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl(), &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888);
    // The && chain stops at the first failure, so a null surface is never dereferenced; the format
    // asked for must match the surface's.
    bool ok = shot && SDL_RenderReadPixels(sdl(), nullptr, SDL_PIXELFORMAT_XRGB8888, shot->pixels, shot->pitch) == 0 &&
              IMG_SavePNG(shot, pngPath.c_str()) == 0;
    if (!ok) log::warning("render.screenshot: cannot write " + pngPath + ": " + SDL_GetError());
    SDL_FreeSurface(shot);
    // Runs on failure too, so the frame drawn above still reaches the window.
    present();
    return ok;
  }

 protected:
  void present() override { SDL_RenderPresent(sdl()); }

 private:
  SDL_Window* window_;
};

}  // namespace

std::unique_ptr<Renderer> makeWindowRenderer(const std::string& title, int width, int height) {
  if (width <= 0 || height <= 0) {
    log::error("render.window: unusable size " + std::to_string(width) + " x " + std::to_string(height));
    return nullptr;
  }
  // Skipped when video is already up, as SDL counts each subsystem start.
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log::error(std::string("render.window: no video: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    log::error(std::string("render.window: no window: ") + SDL_GetError());
    return nullptr;
  }
  // -1 takes the first driver that supports the flags.
  SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!sdl) {
    log::warning(std::string("render.window: no accelerated renderer (") + SDL_GetError() + "), using software");
    sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!sdl) {
    log::error(std::string("render.window: no renderer: ") + SDL_GetError());
    // No WindowRenderer owns the window yet, so it is destroyed by hand.
    SDL_DestroyWindow(window);
    return nullptr;
  }
  return std::make_unique<WindowRenderer>(window, sdl);
}

}  // namespace engine
