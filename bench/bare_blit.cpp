// The bare SDL frame of a recorded list of pictures.
#include "bare_blit.h"

#include <SDL2/SDL.h>

#include "engine/render/picture_record.h"

namespace bench {

// Draws the recorded pictures in list order over a cleared background, then presents the frame.
void drawBare(SDL_Renderer* sdl, const engine::PictureRecord& record) {
  SDL_SetRenderDrawColor(sdl, record.background.r, record.background.g, record.background.b, 255);
  SDL_RenderClear(sdl);
  for (const engine::DrawnPicture& p : record.pictures) {
    // Blend mode, tint and alpha stay on a texture between copies, so each picture sets its own,
    // or it would inherit those of an earlier picture with the same texture.
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(p.texture, p.tint.r, p.tint.g, p.tint.b);
    SDL_SetTextureAlphaMod(p.texture, p.tint.a);
    if (p.angle == 0 && p.flip == SDL_FLIP_NONE)
      SDL_RenderCopyF(sdl, p.texture, &p.source, &p.dest);
    else
      SDL_RenderCopyExF(sdl, p.texture, &p.source, &p.dest, p.angle, nullptr, p.flip);
  }
  SDL_RenderPresent(sdl);
}

}  // namespace bench
