// Per-renderer textures of a surface, made lazily, and their stretched and turned copies.
#include "engine/render/texture_cache.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL2/SDL.h>

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/turn_picture.h"

namespace engine {
namespace {

// Keeps, for each renderer that asked for a surface, one full texture, copies stretched to exact
// sizes, and turned versions of those copies. Requests go through find(), which first discards the
// entries of dead renderers and uploads on first use. steadyStretch() decides when a stretched
// copy is worth making, and turned() builds on its pixels. update() and clear() drop the copies
// because they no longer match the surface. Entries and copies live in vectors, so pointers to
// them hold only until the next call that changes those vectors.
SDL_Texture* upload(Renderer& renderer, SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer.sdl(), surface);
  if (!texture) {
    log::warning(std::string("render.texture: cannot upload a picture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, renderer.smoothPictures() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return texture;
}

}  // namespace

bool TextureCache::Stretch::operator==(const Stretch& o) const {
  return source.x == o.source.x && source.y == o.source.y && source.w == o.source.w && source.h == o.source.h &&
         w == o.w && h == o.h;
}

TextureCache::Entry* TextureCache::find(Renderer& renderer, SDL_Surface* surface) {
  if (!surface) return nullptr;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](Entry& e) {
                                  if (Renderer::alive(e.renderer)) return false;
                                  // The textures went with their renderer, so only the copies'
                                  // surfaces in main memory are left to free.
                                  dropCopies(e, false);
                                  return true;
                                }),
                 entries_.end());
  for (auto& e : entries_)
    if (e.renderer == renderer.serial()) return &e;
  SDL_Texture* texture = upload(renderer, surface);
  if (!texture) return nullptr;
  Entry entry;
  entry.renderer = renderer.serial();
  entry.texture = texture;
  entries_.push_back(entry);
  return &entries_.back();
}

// Frees a copy's surface in either case, but its textures only while their renderer lives. The
// reset at the end leaves no pointer that could be freed twice.
void TextureCache::drop(Copy& copy, bool rendererAlive) {
  if (rendererAlive) {
    if (copy.texture) SDL_DestroyTexture(copy.texture);
    for (const Turned& t : copy.turns)
      if (t.texture) SDL_DestroyTexture(t.texture);
  }
  SDL_FreeSurface(copy.pixels);
  copy = Copy{};
}

void TextureCache::dropCopies(Entry& e, bool rendererAlive) {
  for (Copy& copy : e.copies) drop(copy, rendererAlive);
  e.copies.clear();
  e.asked.clear();
  e.turnedBytes = 0;
}

SDL_Texture* TextureCache::get(Renderer& renderer, SDL_Surface* surface) {
  Entry* e = find(renderer, surface);
  return e ? e->texture : nullptr;
}

// Returns the copy for this exact part and size, or null when the caller has to draw without one.
// A first request is only noted; one in the very next frame builds the copy, so a size that
// changes every frame costs no stretching. Asked for in frames 10 and 11 it is built in 11; asked
// for in 10 and 12, the count starts again from 12.
TextureCache::Copy* TextureCache::steadyStretch(Renderer& renderer, SDL_Surface* surface, const SDL_Rect& source,
                                                int w, int h, Entry*& entry) {
  Entry* e = entry = find(renderer, surface);
  if (!e || w <= 0 || h <= 0 || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
  const Stretch wanted{source, w, h};
  const uint64_t now = renderer.frame();
  for (Copy& copy : e->copies)
    if (copy.size == wanted) {
      copy.lastFrame = now;
      return &copy;
    }
  auto asked = std::find_if(e->asked.begin(), e->asked.end(), [&](const Asked& a) { return a.size == wanted; });
  if (asked == e->asked.end()) {
    constexpr size_t kMaxAsked = 2 * kMaxStretches;
    // The notes are bounded as well: the one with the oldest frame makes way, or a steadily
    // changing size would let the list grow without end.
    if (e->asked.size() >= kMaxAsked)
      e->asked.erase(std::min_element(e->asked.begin(), e->asked.end(),
                                      [](const Asked& a, const Asked& b) { return a.frame < b.frame; }));
    e->asked.push_back({wanted, now});
    return nullptr;
  }
  const bool steady = asked->frame + 1 == now;
  if (!steady) {
    asked->frame = now;
    return nullptr;
  }
  // Room for it: the copy drawn least lately goes, unless every copy was drawn in this frame.
  if (e->copies.size() >= kMaxStretches) {
    auto oldest = std::min_element(e->copies.begin(), e->copies.end(),
                                   [](const Copy& a, const Copy& b) { return a.lastFrame < b.lastFrame; });
    if (oldest->lastFrame == now) return nullptr;
    // Hands the turned pictures' bytes back to the budget. This has to come before drop(), which
    // wipes the sizes the sum needs.
    for (const Turned& t : oldest->turns)
      if (t.texture) e->turnedBytes -= size_t(t.w) * size_t(t.h) * 4;
    drop(*oldest, true);
    e->copies.erase(oldest);
  }
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!pixels) return nullptr;
  SDL_Rect from = source;
  SDL_Texture* texture = SDL_SoftStretchLinear(surface, &from, pixels, nullptr) == 0 ? upload(renderer, pixels) : nullptr;
  if (!texture) {
    SDL_FreeSurface(pixels);
    return nullptr;
  }
  // The note goes only once the copy exists. After a failure above it stays, so later frames can
  // try again.
  e->asked.erase(asked);
  Copy copy;
  copy.size = wanted;
  copy.texture = texture;
  // The pixels stay in memory after the upload because turned() rotates them; drop() frees them.
  copy.pixels = pixels;
  copy.lastFrame = now;
  e->copies.push_back(std::move(copy));
  return &e->copies.back();
}

SDL_Texture* TextureCache::stretched(Renderer& renderer, SDL_Surface* surface, const SDL_Rect& source, int w, int h) {
  Entry* e = nullptr;
  Copy* copy = steadyStretch(renderer, surface, source, w, h, e);
  return copy ? copy->texture : nullptr;
}

TextureCache::Turned TextureCache::turned(Renderer& renderer, SDL_Surface* surface, const SDL_Rect& source, int w,
                                          int h, double degrees, bool mirrored) {
  Entry* e = nullptr;
  Copy* copy = steadyStretch(renderer, surface, source, w, h, e);
  if (!copy) return {};
  const int steps = int(std::lround(360.0 / kTurnStepDegrees));
  // Rounds to the nearest step and wraps to one circle. In C++ the remainder keeps the sign, so
  // the next line lifts negative steps: with steps of one degree, -90 would become 270.
  int step = int(std::lround(degrees / kTurnStepDegrees)) % steps;
  if (step < 0) step += steps;
  // Two slots for each step, plain then mirrored: step 3 uses slots 6 and 7. The table is made on
  // the first turn, so copies that are never turned do not carry it.
  if (copy->turns.empty()) copy->turns.resize(size_t(steps) * 2);
  Turned& slot = copy->turns[size_t(step) * 2 + (mirrored ? 1 : 0)];
  // A finished picture is returned even when the budget is spent; otherwise the slot comes back
  // empty. The test runs before the new size is known, so the last picture admitted may overshoot
  // the budget.
  if (slot.texture || e->turnedBytes >= kTurnedBytes) return slot;
  SDL_Surface* pixels = turnPicture(copy->pixels, step * kTurnStepDegrees, mirrored);
  if (!pixels) return {};
  SDL_Texture* texture = upload(renderer, pixels);
  if (texture) {
    slot = {texture, pixels->w, pixels->h};
    e->turnedBytes += size_t(pixels->w) * size_t(pixels->h) * 4;
  }
  SDL_FreeSurface(pixels);
  return slot;
}

size_t TextureCache::turnedCount() const {
  size_t n = 0;
  for (const Entry& e : entries_)
    for (const Copy& copy : e.copies)
      n += size_t(std::count_if(copy.turns.begin(), copy.turns.end(), [](const Turned& t) { return t.texture; }));
  return n;
}

// Scans the alpha bytes once and remembers the answer until update() or clear() resets it to -1. A
// surface that is missing, in another format or cannot be locked counts as not opaque, and that
// answer is remembered too.
bool TextureCache::opaque(SDL_Surface* surface) {
  if (opaque_ >= 0) return opaque_ == 1;
  opaque_ = 0;
  if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_LockSurface(surface) != 0) return false;
  bool all = true;
  for (int y = 0; y < surface->h && all; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w && all; ++x) all = (row[x] >> 24) == 0xFF;
  }
  SDL_UnlockSurface(surface);
  opaque_ = all ? 1 : 0;
  return all;
}

bool TextureCache::update(SDL_Surface* surface, const SDL_Rect& changed) {
  if (!surface) return false;
  const SDL_Rect whole{0, 0, surface->w, surface->h};
  SDL_Rect part;
  // A change wholly outside the surface counts as success and leaves textures and copies alone;
  // one that overlaps is cut to the part inside.
  if (!SDL_IntersectRect(&changed, &whole, &part)) return true;
  // SDL expects the address of the part's first pixel and steps by the full pitch: with 4-byte
  // pixels and a pitch of 400, x 5 and y 2 start at byte 820.
  const auto* first = static_cast<const Uint8*>(surface->pixels) + part.y * surface->pitch +
                      part.x * surface->format->BytesPerPixel;
  bool ok = true;
  for (auto& e : entries_) {
    if (!Renderer::alive(e.renderer)) continue;
    if (SDL_UpdateTexture(e.texture, &part, first, surface->pitch) != 0) {
      log::warning(std::string("render.texture: cannot update a picture: ") + SDL_GetError());
      ok = false;
    }
    // The copies show the old pixels. The noted requests go too, so a size must again be asked for
    // in two consecutive frames.
    dropCopies(e, true);
  }
  opaque_ = -1;
  return ok;
}

void TextureCache::clear() {
  for (auto& e : entries_) {
    // Destroying a texture after its renderer is gone would touch freed memory, so each entry is
    // checked first.
    const bool alive = Renderer::alive(e.renderer);
    if (alive) SDL_DestroyTexture(e.texture);
    dropCopies(e, alive);
  }
  entries_.clear();
  opaque_ = -1;
}

}  // namespace engine
