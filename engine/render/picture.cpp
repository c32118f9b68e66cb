// Decoding pictures (PNG through SDL_image, SVG through its vector loader) into ARGB surfaces.
#include "engine/render/picture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/core/log.h"

namespace engine {

// Turns image files into ARGB8888 surfaces that a Picture owns until it is destroyed. The
// constructor converts a surface of another format and frees the original, so the caller must not
// touch its pointer afterwards. A failed conversion leaves a null surface, which loadFile() checks
// for and turns into a null result.
Picture::Picture(SDL_Surface* surface, std::string name) : name_(std::move(name)) {
  if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    surface_ = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
  } else {
    surface_ = surface;
  }
}

Picture::~Picture() {
  textures_.clear();
  SDL_FreeSurface(surface_);
}

std::shared_ptr<Picture> Picture::loadFile(const std::string& file, const std::string& name) {
  SDL_Surface* surface = IMG_Load(file.c_str());
  if (!surface) {
    log::warning("render.picture: cannot read " + file + ": " + IMG_GetError());
    return nullptr;
  }
  auto picture = std::make_shared<Picture>(surface, name);
  if (!picture->surface()) {
    log::warning("render.picture: cannot convert " + file + ": " + SDL_GetError());
    return nullptr;
  }
  return picture;
}

// A picture left without a surface measures 0 by 0 instead of dereferencing null.
int Picture::width() const { return surface_ ? surface_->w : 0; }
int Picture::height() const { return surface_ ? surface_->h : 0; }

}  // namespace engine
