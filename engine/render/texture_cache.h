// The textures made from one surface, one per renderer that drew it (the headless canvas and a
// window can both show the same picture). Textures are made on first draw and freed with the
// cache, unless their renderer already went and freed them itself. For the software renderer the
// cache also keeps a copy stretched to the size the picture is steadily drawn at: SDL would
// otherwise stretch it into a temporary surface on every draw.
#pragma once

#include <cstdint>
#include <vector>

#include <SDL2/SDL_rect.h>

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
  // The part `source` of the surface stretched (bilinear, as SDL does) to exactly w × h pixels;
  // nothing the first time a size is asked for, so a picture whose size changes every frame (a
  // tween) never pays for copies it draws only once.
  SDL_Texture* stretched(Renderer& renderer, SDL_Surface* surface, const SDL_Rect& source, int w, int h);
  // Whether every pixel of the surface is fully opaque (worked out once per surface).
  bool opaque(SDL_Surface* surface);
  // Forgets every texture: the next draw uploads the surface again.
  void clear();
  // Copies the part `changed` of the surface (whose pixels changed) into every texture made from
  // it, without uploading the rest; stretched copies are dropped and made again once the size is
  // drawn steadily. Returns false (and logs) when SDL refuses.
  bool update(SDL_Surface* surface, const SDL_Rect& changed);

 private:
  // A part of the surface at a drawn size.
  struct Stretch {
    SDL_Rect source{0, 0, 0, 0};
    int w = 0, h = 0;
    bool operator==(const Stretch& o) const;
  };
  struct Entry {
    uint64_t renderer = 0;
    SDL_Texture* texture = nullptr;
    SDL_Texture* stretched = nullptr;
    Stretch made, lastAsked;
  };
  Entry* find(Renderer& renderer, SDL_Surface* surface);

  std::vector<Entry> entries_;
  int opaque_ = -1;  // unknown, no, yes
};

}  // namespace engine
