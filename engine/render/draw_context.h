// What a drawable component draws with: the renderer, the main camera, and the few primitives the
// components share (textured and filled quads, raw triangles). Quads are given as four screen
// corners in the order local (min x, min y), (max x, min y), (max x, max y), (min x, max y).
#pragma once

#include <array>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/core/camera.h"
#include "engine/core/math.h"

namespace engine {

class Renderer;
class TextureCache;

using ScreenQuad = std::array<Vec2, 4>;

struct DrawContext {
  Renderer& renderer;
  const Camera& camera;

  // The local rectangle [min, max] of a node with world matrix `world`, in screen pixels.
  ScreenQuad toScreen(const Affine& world, Vec2 min, Vec2 max) const;
  Vec2 toScreen(const Affine& world, Vec2 local) const;

  // The part `source` (pixels) of the surface stretched over the quad, tinted by `tint`; its
  // textures come from (and stay in) `textures`.
  void drawTexture(TextureCache& textures, SDL_Surface* surface, const SDL_Rect& source, const ScreenQuad& quad,
                   Color tint);
  void fillQuad(const ScreenQuad& quad, Color color);
  // On a screen of another aspect than the canvas the letterbox leaves bars around it. Where an
  // unrotated quad's edge lies on the canvas's edge, these continue it out to the screen's edge:
  // the picture's outermost column or row of pixels (its corner pixel in a corner) stretched over
  // the bar, or the plain colour. Nothing for rotated or mirrored quads, or edges inside the canvas.
  void extendToScreen(TextureCache& textures, SDL_Surface* surface, const SDL_Rect& source, const ScreenQuad& quad,
                      Color tint);
  void extendToScreen(const ScreenQuad& quad, Color color);
  void drawTriangles(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
};

SDL_Color toSdl(Color color);

}  // namespace engine
