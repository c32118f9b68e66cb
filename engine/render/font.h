// The game's font opened at any pixel size: the regular and bold files named in
// content/settings/fonts.json. One font carries Latin and Chinese: SDL_ttf has no fallback between
// fonts.
#pragma once

typedef struct _TTF_Font TTF_Font;

namespace engine::fonts {

// The font at `pixelSize` pixels per em, with an outline of `outline` pixels (0: plain). Bold falls
// back to regular when the bold file is missing. Nothing (and one warning) without a font file.
TTF_Font* get(bool bold, int pixelSize, int outline = 0);

}  // namespace engine::fonts
