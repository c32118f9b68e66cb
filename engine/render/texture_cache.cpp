// Per-renderer textures of a surface, made lazily.
#include "engine/render/texture_cache.h"

#include <algorithm>
#include <string>

#include <SDL2/SDL.h>

#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace engine {

SDL_Texture* TextureCache::get(Renderer& renderer, SDL_Surface* surface) {
  if (!surface) return nullptr;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const Entry& e) { return !Renderer::alive(e.renderer); }),
                 entries_.end());
  for (auto& e : entries_)
    if (e.renderer == renderer.serial()) return e.texture;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer.sdl(), surface);
  if (!texture) {
    log::warning(std::string("render.texture: cannot upload a picture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, renderer.smoothPictures() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  entries_.push_back({renderer.serial(), texture});
  return texture;
}

void TextureCache::clear() {
  for (auto& e : entries_)
    if (Renderer::alive(e.renderer)) SDL_DestroyTexture(e.texture);
  entries_.clear();
}

}  // namespace engine
