// What a frame drew as pictures, in order and as each was asked for: the picture's own texture,
// the part of it, the rectangle on screen with its turn (degrees clockwise about its centre) and
// mirror as SDL's copy call takes them, and the tint; and the colour the frame cleared with. That
// is the frame as bare SDL calls would draw it, which the benchmarks measure the renderer against.
#pragma once

#include <vector>

#include <SDL2/SDL.h>

namespace engine {

struct DrawnPicture {
  SDL_Texture* texture;
  SDL_Rect source;
  SDL_FRect dest;
  double angle;
  SDL_RendererFlip flip;
  SDL_Color tint;
};

struct PictureRecord {
  SDL_Color background{0, 0, 0, 255};
  std::vector<DrawnPicture> pictures;
};

}  // namespace engine
