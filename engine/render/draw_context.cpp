// The shared drawing primitives. Quads that are still rectangles on screen (any rotation, any
// mirroring) go through SDL's copy calls, which the software renderer does fastest; skewed ones
// (a non-uniformly scaled parent rotated under its child) fall back to two textured triangles.
// On the software renderer, opaque work skips blending (with full alpha it gives the same pixels)
// and pictures drawn at a steady size use a copy stretched (and, turned ones, turned) ahead of
// time: a 1:1 copy instead of SDL's stretch and rotation of a temporary surface on every draw.
#include "engine/render/draw_context.h"

#include <cmath>
#include <vector>

#include "engine/render/picture_record.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"

namespace engine {
namespace {

constexpr float kRightAngleTolerance = 1e-3f;  // |cos| between the quad's edges
constexpr float kAngleEpsilon = 0.01f;         // degrees: below this a quad counts as unrotated

struct RectOnScreen {
  SDL_FRect dest;
  double angle;
  bool mirrored;
};

// The quad as a rotated rectangle, if it is one.
bool asRectangle(const ScreenQuad& q, RectOnScreen& out) {
  Vec2 u = q[1] - q[0], v = q[3] - q[0];
  float lu = u.length(), lv = v.length();
  if (lu < 1e-6f || lv < 1e-6f) return false;
  if (std::fabs(dot(u, v)) > kRightAngleTolerance * lu * lv) return false;
  Vec2 centre = (q[0] + q[2]) * 0.5f;
  out.dest = {centre.x - lu * 0.5f, centre.y - lv * 0.5f, lu, lv};
  out.angle = std::atan2(u.y, u.x) * kRadToDeg;
  // Screen y points down, so an unmirrored quad's local y edge turns counter-clockwise from x.
  out.mirrored = cross(u, v) > 0;
  return true;
}

constexpr float kCoverTolerance = 0.01f;  // pixels

// Whether the rectangle reaches every edge of the output (up to float noise from the transforms).
bool covers(const SDL_FRect& r, const Camera& camera) {
  return r.x <= kCoverTolerance && r.y <= kCoverTolerance && r.x + r.w >= float(camera.screenWidth) - kCoverTolerance &&
         r.y + r.h >= float(camera.screenHeight) - kCoverTolerance;
}

SDL_Vertex vertex(Vec2 p, SDL_Color c, float u, float v) { return {{p.x, p.y}, c, {u, v}}; }

// How close (pixels) an edge must come to the canvas's edge to count as lying on it.
constexpr float kCanvasEdgeTolerance = 1.0f;

// One piece of a bar: where it goes on screen, and which part of the picture it repeats (per axis:
// -1 the first column or row, 0 all of them, 1 the last).
struct BarPiece {
  SDL_FRect dest;
  int sideX, sideY;
};

// The bar pieces that continue an unrotated rectangle lying on the canvas's edges.
std::vector<BarPiece> barPieces(const ScreenQuad& quad, const Camera& camera) {
  std::vector<BarPiece> pieces;
  RectOnScreen r;
  if (!asRectangle(quad, r) || r.mirrored || std::fabs(r.angle) >= kAngleEpsilon) return pieces;
  float vx, vy, vw, vh;
  camera.viewport(vx, vy, vw, vh);
  const float right = r.dest.x + r.dest.w, bottom = r.dest.y + r.dest.h;
  const float screenW = float(camera.screenWidth), screenH = float(camera.screenHeight);
  // Per side: whether it continues, and the span of the bar along that axis.
  const bool left = r.dest.x <= vx + kCanvasEdgeTolerance && r.dest.x > 0;
  const bool rightSide = right >= vx + vw - kCanvasEdgeTolerance && right < screenW;
  const bool top = r.dest.y <= vy + kCanvasEdgeTolerance && r.dest.y > 0;
  const bool bottomSide = bottom >= vy + vh - kCanvasEdgeTolerance && bottom < screenH;
  const float xs[3][2] = {{0, r.dest.x}, {r.dest.x, right}, {right, screenW}};
  const float ys[3][2] = {{0, r.dest.y}, {r.dest.y, bottom}, {bottom, screenH}};
  const bool useX[3] = {left, true, rightSide}, useY[3] = {top, true, bottomSide};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      if ((i == 1 && j == 1) || !useX[i] || !useY[j]) continue;
      const SDL_FRect dest{xs[i][0], ys[j][0], xs[i][1] - xs[i][0], ys[j][1] - ys[j][0]};
      // A bar thinner than a pixel (an edge a hair inside the screen's) covers no pixel, and
      // drawing it would still start the frame's pending clear (Renderer::fillIntoClear).
      if (dest.w < kCanvasEdgeTolerance || dest.h < kCanvasEdgeTolerance) continue;
      pieces.push_back({dest, i - 1, j - 1});
    }
  return pieces;
}

// The part of source a bar piece repeats along one axis.
void sourceSpan(int side, int start, int length, int& outStart, int& outLength) {
  outStart = side < 0 ? start : side > 0 ? start + length - 1 : start;
  outLength = side == 0 ? length : 1;
}

}  // namespace

SDL_Color toSdl(Color c) { return {c.r8(), c.g8(), c.b8(), c.a8()}; }

Vec2 DrawContext::toScreen(const Affine& world, Vec2 local) const {
  return camera.worldToScreen(world.apply(local));
}

ScreenQuad DrawContext::toScreen(const Affine& world, Vec2 min, Vec2 max) const {
  return {toScreen(world, min), toScreen(world, {max.x, min.y}), toScreen(world, max), toScreen(world, {min.x, max.y})};
}

void DrawContext::drawTexture(TextureCache& textures, SDL_Surface* surface, const SDL_Rect& source,
                              const ScreenQuad& quad, Color tint) {
  SDL_Texture* texture = textures.get(renderer, surface);
  if (!texture || source.w <= 0 || source.h <= 0 || tint.a <= 0) return;
  renderer.beforeDraw();
  SDL_Color c = toSdl(tint);
  SDL_Renderer* sdl = renderer.sdl();
  RectOnScreen r;
  const bool rectangle = asRectangle(quad, r);
  const bool upright = rectangle && !r.mirrored && std::fabs(r.angle) < kAngleEpsilon;
  // As SDL's copy call takes a turned rectangle: a half turn of a mirrored one is a plain mirror
  // left to right; otherwise flipped top to bottom first, then turned (a mirror about local x).
  double angle = upright ? 0 : r.angle;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  if (rectangle && r.mirrored) {
    const bool halfTurn = std::fabs(std::fabs(r.angle) - 180.0) < kAngleEpsilon;
    flip = halfTurn ? SDL_FLIP_HORIZONTAL : SDL_FLIP_VERTICAL;
    if (halfTurn) angle = 0;
  }
  if (rectangle)
    if (PictureRecord* record = renderer.pictureRecord())
      record->pictures.push_back({texture, source, r.dest, angle, flip, c});
  if (upright) {
    SDL_Rect from = source;
    bool plain = false;
    if (renderer.software()) {
      // SDL draws the whole pixels of the destination rectangle, so that is the size to stretch to.
      int w = int(r.dest.w), h = int(r.dest.h);
      bool scaled = w != source.w || h != source.h;
      SDL_Texture* ready = scaled && renderer.smoothPictures() ? textures.stretched(renderer, surface, source, w, h) : nullptr;
      if (ready) {
        texture = ready;
        from = {0, 0, w, h};
      }
      // Only 1:1 copies, where skipping the blend of an opaque picture gives the same pixels.
      plain = c.a == 255 && (ready || !scaled) && textures.opaque(surface);
    }
    SDL_SetTextureBlendMode(texture, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyF(sdl, texture, &from, &r.dest);
    return;
  }
  if (rectangle && renderer.software() && renderer.smoothPictures()) {
    // A turned (or mirrored) copy made ahead of time, copied 1:1 and blended: SDL would stretch
    // and rotate a temporary surface for this draw. Tinting after the turn gives the same pixels.
    // The sides of a turned quad come out a hair above or below whole pixels from frame to frame;
    // rounding, not truncating, keeps its size steady.
    const TextureCache::Turned turned = textures.turned(renderer, surface, source, int(std::lround(r.dest.w)),
                                                        int(std::lround(r.dest.h)), r.angle, r.mirrored);
    if (turned.texture) {
      const float cx = r.dest.x + r.dest.w * 0.5f, cy = r.dest.y + r.dest.h * 0.5f;
      const SDL_Rect dest{int(std::lround(cx - turned.w * 0.5f)), int(std::lround(cy - turned.h * 0.5f)), turned.w,
                          turned.h};
      SDL_SetTextureBlendMode(turned.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureColorMod(turned.texture, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(turned.texture, c.a);
      SDL_RenderCopy(sdl, turned.texture, nullptr, &dest);
      return;
    }
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  if (rectangle) {
    SDL_RenderCopyExF(sdl, texture, &source, &r.dest, angle, nullptr, flip);
    return;
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  if (tw <= 0 || th <= 0) return;
  float u0 = float(source.x) / tw, u1 = float(source.x + source.w) / tw;
  float v0 = float(source.y) / th, v1 = float(source.y + source.h) / th;
  // Texture rows run top down; local y runs up, so local min y is the texture's bottom row.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_Vertex v[4] = {vertex(quad[0], c, u0, v1), vertex(quad[1], c, u1, v1), vertex(quad[2], c, u1, v0),
                     vertex(quad[3], c, u0, v0)};
  int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(sdl, texture, v, 4, indices, 6);
}

void DrawContext::fillQuad(const ScreenQuad& quad, Color color) {
  if (color.a <= 0) return;
  SDL_Color c = toSdl(color);
  SDL_Renderer* sdl = renderer.sdl();
  RectOnScreen r;
  if (asRectangle(quad, r) && (std::fabs(std::fmod(std::fabs(r.angle), 90.0)) < kAngleEpsilon)) {
    bool quarter = std::fabs(std::fabs(r.angle) - 90.0) < kAngleEpsilon;
    SDL_FRect dest = r.dest;
    if (quarter) dest = {r.dest.x + (r.dest.w - r.dest.h) * 0.5f, r.dest.y + (r.dest.h - r.dest.w) * 0.5f, r.dest.h, r.dest.w};
    // A clear ignores the clip, so inside a mask a fill is only ever a fill.
    const bool whole = !renderer.clipping() && covers(dest, camera);
    if (whole && renderer.fillIntoClear(c.r, c.g, c.b, c.a)) return;
    renderer.beforeDraw();
    SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
    if (whole && c.a == 255) {
      // Clearing paints the very pixels an opaque full-screen fill does, with no rounding of edges.
      SDL_RenderClear(sdl);
      return;
    }
    // SDL blends every pixel of a fill even when it is opaque, at several times the cost.
    if (c.a == 255) SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(sdl, &dest);
    if (c.a == 255) SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    return;
  }
  SDL_Vertex v[4] = {vertex(quad[0], c, 0, 0), vertex(quad[1], c, 0, 0), vertex(quad[2], c, 0, 0),
                     vertex(quad[3], c, 0, 0)};
  int indices[6] = {0, 1, 2, 0, 2, 3};
  renderer.beforeDraw();
  SDL_RenderGeometry(sdl, nullptr, v, 4, indices, 6);
}

void DrawContext::drawTriangles(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
  if (vertices.empty() || indices.empty()) return;
  renderer.beforeDraw();
  SDL_RenderGeometry(renderer.sdl(), nullptr, vertices.data(), int(vertices.size()), indices.data(),
                     int(indices.size()));
}

void DrawContext::extendToScreen(TextureCache& textures, SDL_Surface* surface, const SDL_Rect& source,
                                 const ScreenQuad& quad, Color tint) {
  if (source.w <= 0 || source.h <= 0 || tint.a <= 0) return;
  const std::vector<BarPiece> pieces = barPieces(quad, camera);
  if (pieces.empty()) return;
  SDL_Texture* texture = textures.get(renderer, surface);
  if (!texture) return;
  renderer.beforeDraw();
  SDL_Color c = toSdl(tint);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  for (const BarPiece& piece : pieces) {
    SDL_Rect from;
    sourceSpan(piece.sideX, source.x, source.w, from.x, from.w);
    sourceSpan(piece.sideY, source.y, source.h, from.y, from.h);
    SDL_RenderCopyF(renderer.sdl(), texture, &from, &piece.dest);
  }
}

void DrawContext::extendToScreen(const ScreenQuad& quad, Color color) {
  for (const BarPiece& piece : barPieces(quad, camera)) {
    const SDL_FRect& d = piece.dest;
    fillQuad({Vec2{d.x, d.y + d.h}, Vec2{d.x + d.w, d.y + d.h}, Vec2{d.x + d.w, d.y}, Vec2{d.x, d.y}}, color);
  }
}

}  // namespace engine
