// The textures made from one surface, one per renderer that drew it (the headless canvas and a
// window can both show the same picture). Textures are made on first draw and freed with the
// cache, unless their renderer already went and freed them itself. For the software renderer the
// cache also keeps copies stretched to the sizes the picture is steadily drawn at (SDL would
// otherwise stretch it into a temporary surface on every draw: one ground picture serves as the
// ground, a slope and a wall) and, at each such size, the picture turned to each step of
// kTurnStepDegrees it was drawn at (SDL would stretch and rotate a temporary surface on every
// turned draw: a bee facing the dog).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <SDL2/SDL_rect.h>

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Renderer;

class TextureCache {
 public:
  // Turned copies are made per this many degrees. A picture drawn half a step off its copy's
  // angle moves its edge by r × sin(1°): 0.4 pixels for a bee of radius 23 on the full-size screen.
  static constexpr double kTurnStepDegrees = 2.0;
  // The memory the turned copies of one picture may take; past it, turned draws go through SDL.
  static constexpr size_t kTurnedBytes = size_t(4) << 20;
  // Stretched sizes kept per picture and renderer; past it the one drawn least lately goes.
  static constexpr size_t kMaxStretches = 4;

  // A texture of the picture already turned, to be copied 1:1 (w × h pixels) centred where the
  // turned quad's centre is.
  struct Turned {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };

  TextureCache() = default;
  ~TextureCache() { clear(); }
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture of `surface` for this renderer; nothing (and a log line) if SDL refuses.
  SDL_Texture* get(Renderer& renderer, SDL_Surface* surface);
  // The part `source` of the surface stretched (bilinear, as SDL does) to exactly w × h pixels;
  // nothing until the size has been asked for in two frames running, so a picture whose size
  // changes every frame (a tween) never pays for copies it draws only once.
  SDL_Texture* stretched(Renderer& renderer, SDL_Surface* surface, const SDL_Rect& source, int w, int h);
  // The part `source` stretched to w × h as stretched() makes it, then turned by `degrees` (the
  // nearest step of kTurnStepDegrees) clockwise, mirrored top to bottom first when `mirrored`.
  // Nothing while that size is not steady (see stretched()) or the memory for turned copies is
  // spent.
  Turned turned(Renderer& renderer, SDL_Surface* surface, const SDL_Rect& source, int w, int h, double degrees,
                bool mirrored);
  // The turned copies held, for every renderer.
  size_t turnedCount() const;
  // Whether every pixel of the surface is fully opaque (worked out once per surface).
  bool opaque(SDL_Surface* surface);
  // Forgets every texture: the next draw uploads the surface again.
  void clear();
  // Copies the part `changed` of the surface (whose pixels changed) into every texture made from
  // it, without uploading the rest; stretched and turned copies are dropped and made again once
  // their size is drawn steadily. Returns false (and logs) when SDL refuses.
  bool update(SDL_Surface* surface, const SDL_Rect& changed);

 private:
  // A part of the surface at a drawn size.
  struct Stretch {
    SDL_Rect source{0, 0, 0, 0};
    int w = 0, h = 0;
    bool operator==(const Stretch& o) const;
  };
  struct Copy {
    Stretch size;
    SDL_Texture* texture = nullptr;
    SDL_Surface* pixels = nullptr;  // what the turned copies are turned from
    std::vector<Turned> turns;      // per step, then mirrored or not
    uint64_t lastFrame = 0;         // the renderer's frame that last drew it
  };
  struct Asked {
    Stretch size;
    uint64_t frame = 0;
  };
  struct Entry {
    uint64_t renderer = 0;
    SDL_Texture* texture = nullptr;
    std::vector<Copy> copies;  // at most kMaxStretches
    std::vector<Asked> asked;  // sizes without a copy asked for lately
    size_t turnedBytes = 0;
  };
  Entry* find(Renderer& renderer, SDL_Surface* surface);
  // The copy of that size, made once the size was asked for in two frames running.
  Copy* steadyStretch(Renderer& renderer, SDL_Surface* surface, const SDL_Rect& source, int w, int h, Entry*& entry);
  // Frees a copy (its textures only while their renderer lives).
  static void drop(Copy& copy, bool rendererAlive);
  static void dropCopies(Entry& e, bool rendererAlive);

  std::vector<Entry> entries_;
  int opaque_ = -1;  // unknown, no, yes
};

}  // namespace engine
