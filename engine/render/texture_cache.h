// The textures made from one surface, one per renderer that drew it (the headless canvas and a
// window can both show the same picture). Textures are made on first draw and freed with the
// cache, unless their renderer already went and freed them itself.
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Renderer;

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache() { clear(); }
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture of `surface` for this renderer; nothing (and a log line) if SDL refuses.
  SDL_Texture* get(Renderer& renderer, SDL_Surface* surface);
  // Forgets every texture: the next draw uploads the surface again.
  void clear();

 private:
  struct Entry {
    uint64_t renderer;
    SDL_Texture* texture;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
