// Turning a picture: every pixel of the turned surface samples the four nearest pixels of the
// upright one at the spot that turns onto it.
#include "engine/render/turn_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <SDL2/SDL.h>

namespace engine {
namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;

// The colour at (u, v) in pixel coordinates (pixel centres on whole numbers); outside the picture
// everything is transparent.
Uint32 sample(const SDL_Surface* s, double u, double v) {
  const double fx = std::floor(u), fy = std::floor(v);
  const int x0 = int(fx), y0 = int(fy);
  if (x0 < -1 || y0 < -1 || x0 >= s->w || y0 >= s->h) return 0;
  const float tx = float(u - fx), ty = float(v - fy);
  const float weights[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
  float a = 0, r = 0, g = 0, b = 0;
  for (int k = 0; k < 4; ++k) {
    const int x = x0 + (k & 1), y = y0 + (k >> 1);
    if (x < 0 || y < 0 || x >= s->w || y >= s->h || weights[k] <= 0) continue;
    const Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
    const float wa = weights[k] * float(p >> 24);
    a += wa;
    r += wa * float((p >> 16) & 0xFF);
    g += wa * float((p >> 8) & 0xFF);
    b += wa * float(p & 0xFF);
  }
  if (a < 0.5f) return 0;
  auto channel = [a](float premultiplied) { return Uint32(std::min(255.f, premultiplied / a + 0.5f)); };
  return Uint32(std::min(255.f, a + 0.5f)) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
}

}  // namespace

SDL_Surface* turnPicture(SDL_Surface* upright, double degrees, bool mirrored) {
  if (!upright || upright->format->format != SDL_PIXELFORMAT_ARGB8888 || upright->w <= 0 || upright->h <= 0)
    return nullptr;
  const double radians = degrees * kRadiansPerDegree;
  const double c = std::cos(radians), s = std::sin(radians);
  const double w = upright->w, h = upright->h;
  // The turned extent, grown by whole pixels on both sides so that its centre falls where the
  // upright picture's does (an odd width stays odd); a hair is allowed for rounding.
  auto extent = [](double exact, int upright) {
    return std::max(1, upright + 2 * int(std::ceil((exact - upright) * 0.5 - 1e-3)));
  };
  const int tw = extent(std::fabs(w * c) + std::fabs(h * s), upright->w);
  const int th = extent(std::fabs(w * s) + std::fabs(h * c), upright->h);
  SDL_Surface* turned = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!turned) return nullptr;
  if (SDL_LockSurface(upright) != 0) {
    SDL_FreeSurface(turned);
    return nullptr;
  }
  for (int y = 0; y < th; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(turned->pixels) + y * turned->pitch);
    const double dy = y + 0.5 - th * 0.5;
    for (int x = 0; x < tw; ++x) {
      const double dx = x + 0.5 - tw * 0.5;
      // Screen y points down, so turning back by the angle is (c, s; -s, c).
      const double along = c * dx + s * dy, across = -s * dx + c * dy;
      row[x] = sample(upright, along + w * 0.5 - 0.5, (mirrored ? -across : across) + h * 0.5 - 0.5);
    }
  }
  SDL_UnlockSurface(upright);
  return turned;
}

}  // namespace engine
