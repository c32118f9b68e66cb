// The headless canvas: software rendering into a memory surface, for tests, the runner's
// screenshots and machines without a display.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

class HeadlessRenderer : public Renderer {
 public:
  HeadlessRenderer(SDL_Surface* surface, SDL_Renderer* sdl) : Renderer(sdl), surface_(surface) {}
  ~HeadlessRenderer() override {
    release();
    SDL_FreeSurface(surface_);
  }

  bool screenshot(const std::string& pngPath) override {
    if (IMG_SavePNG(surface_, pngPath.c_str()) != 0) {
      log::warning("render.screenshot: cannot write " + pngPath + ": " + IMG_GetError());
      return false;
    }
    return true;
  }

 protected:
  // The software renderer queues commands; presenting runs them into the surface.
  void present() override { SDL_RenderPresent(sdl()); }

 private:
  SDL_Surface* surface_;
};

}  // namespace

std::unique_ptr<Renderer> makeHeadlessRenderer(int width, int height) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    log::error("render.headless: unusable size " + std::to_string(width) + " x " + std::to_string(height));
    return nullptr;
  }
  // XRGB: blending into an ARGB target leaves the alpha channel short of opaque.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
  if (!surface) {
    log::error(std::string("render.headless: no surface: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  if (!sdl) {
    log::error(std::string("render.headless: no software renderer: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::make_unique<HeadlessRenderer>(surface, sdl);
}

}  // namespace engine
