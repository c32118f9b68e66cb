// Contact sheets through SDL's surfaces: load, scale into the tile, save.
#include "engine/render/picture_sheet.h"

#include <algorithm>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/core/log.h"

namespace engine {

// Lays picture files out on one surface filled with the background colour and saves it as a PNG.
// Files fill a row from left to right before the next row begins, and each picture is stretched to
// its whole tile, so its proportions can change. A file that cannot be loaded is logged and its
// tile stays background; the result tells only whether the PNG was written.
bool tilePictures(const std::vector<std::string>& files, const SheetLayout& layout, const std::string& outPng) {
  if (files.empty() || layout.columns <= 0 || layout.tileWidth <= 0 || layout.tileHeight <= 0 || layout.gap < 0) {
    log::warning("render.sheet: nothing to tile into " + outPng);
    return false;
  }
  const int columns = std::min(layout.columns, static_cast<int>(files.size()));
  // Rounds up so that a part-filled last row counts: 7 files in 3 columns give (7 + 2) / 3 = 3
  // rows.
  const int rows = (static_cast<int>(files.size()) + layout.columns - 1) / layout.columns;
  const int width = layout.gap + columns * (layout.tileWidth + layout.gap);
  const int height = layout.gap + rows * (layout.tileHeight + layout.gap);
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
  if (!sheet) {
    log::warning(std::string("render.sheet: no surface: ") + SDL_GetError());
    return false;
  }
  SDL_FillRect(sheet, nullptr,
               SDL_MapRGB(sheet->format, (layout.background >> 16) & 0xff, (layout.background >> 8) & 0xff,
                          layout.background & 0xff));
  for (size_t i = 0; i < files.size(); ++i) {
    SDL_Surface* picture = IMG_Load(files[i].c_str());
    if (!picture) {
      log::warning("render.sheet: cannot read " + files[i] + ": " + IMG_GetError());
      continue;
    }
    const int column = static_cast<int>(i) % layout.columns, row = static_cast<int>(i) / layout.columns;
    SDL_Rect tile{layout.gap + column * (layout.tileWidth + layout.gap),
                  layout.gap + row * (layout.tileHeight + layout.gap), layout.tileWidth, layout.tileHeight};
    // Without blending the picture's colours replace the background outright, so transparent parts
    // do not let it show through.
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    if (SDL_BlitScaled(picture, nullptr, sheet, &tile) != 0)
      log::warning("render.sheet: cannot place " + files[i] + ": " + SDL_GetError());
    SDL_FreeSurface(picture);
  }
  const bool saved = IMG_SavePNG(sheet, outPng.c_str()) == 0;
  if (!saved) log::warning("render.sheet: cannot write " + outPng + ": " + IMG_GetError());
  SDL_FreeSurface(sheet);
  return saved;
}

}  // namespace engine
