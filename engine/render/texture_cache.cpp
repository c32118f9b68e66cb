// Per-renderer textures of a surface, made lazily, and their stretched copies.
#include "engine/render/texture_cache.h"

#include <algorithm>
#include <string>

#include <SDL2/SDL.h>

#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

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
                                [](const Entry& e) { return !Renderer::alive(e.renderer); }),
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

SDL_Texture* TextureCache::get(Renderer& renderer, SDL_Surface* surface) {
  Entry* e = find(renderer, surface);
  return e ? e->texture : nullptr;
}

SDL_Texture* TextureCache::stretched(Renderer& renderer, SDL_Surface* surface, const SDL_Rect& source, int w, int h) {
  Entry* e = find(renderer, surface);
  if (!e || w <= 0 || h <= 0 || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
  Stretch wanted{source, w, h};
  if (e->stretched && e->made == wanted) return e->stretched;
  const bool askedBefore = e->lastAsked == wanted;
  e->lastAsked = wanted;
  if (!askedBefore) return nullptr;
  SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!copy) return nullptr;
  SDL_Rect from = source;
  SDL_Texture* texture = SDL_SoftStretchLinear(surface, &from, copy, nullptr) == 0 ? upload(renderer, copy) : nullptr;
  SDL_FreeSurface(copy);
  if (!texture) return nullptr;
  if (e->stretched) SDL_DestroyTexture(e->stretched);
  e->stretched = texture;
  e->made = wanted;
  return texture;
}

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
  if (!SDL_IntersectRect(&changed, &whole, &part)) return true;
  const auto* first = static_cast<const Uint8*>(surface->pixels) + part.y * surface->pitch +
                      part.x * surface->format->BytesPerPixel;
  bool ok = true;
  for (auto& e : entries_) {
    if (!Renderer::alive(e.renderer)) continue;
    if (SDL_UpdateTexture(e.texture, &part, first, surface->pitch) != 0) {
      log::warning(std::string("render.texture: cannot update a picture: ") + SDL_GetError());
      ok = false;
    }
    if (e.stretched) SDL_DestroyTexture(e.stretched);
    e.stretched = nullptr;
    e.made = e.lastAsked = Stretch{};
  }
  opaque_ = -1;
  return ok;
}

void TextureCache::clear() {
  for (auto& e : entries_)
    if (Renderer::alive(e.renderer)) {
      SDL_DestroyTexture(e.texture);
      if (e.stretched) SDL_DestroyTexture(e.stretched);
    }
  entries_.clear();
  opaque_ = -1;
}

}  // namespace engine
