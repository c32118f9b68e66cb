// A decoded picture: its pixels kept as a surface, turned into a texture per renderer on demand.
// Pictures are drawn at 100 pixels per world unit unless a component says otherwise.
#pragma once

#include <memory>
#include <string>

#include "engine/render/texture_cache.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Renderer;

class Picture {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100.f;

  // Takes ownership of the surface (converted to ARGB8888). `name` is what log lines call it.
  Picture(SDL_Surface* surface, std::string name);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  // A PNG or SVG file; nothing and a warning line when it cannot be read.
  static std::shared_ptr<Picture> loadFile(const std::string& file, const std::string& name);

  int width() const;
  int height() const;
  const std::string& name() const { return name_; }
  // The pixels (ARGB8888). After changing them, call pixelsChanged() so the next draw shows them.
  SDL_Surface* surface() const { return surface_; }
  void pixelsChanged() { textures_.clear(); }
  SDL_Texture* texture(Renderer& renderer) { return textures_.get(renderer, surface_); }
  TextureCache& textures() { return textures_; }

 private:
  SDL_Surface* surface_ = nullptr;
  std::string name_;
  TextureCache textures_;
};

}  // namespace engine
