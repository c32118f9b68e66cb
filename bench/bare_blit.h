// The reference a software frame is measured against: the same pictures drawn with bare SDL
// calls (the renderer's clear colour, one copy call per picture as the frame asked for it,
// present), on the same SDL renderer, with no scene walk and none of the renderer's own work.
#pragma once

struct SDL_Renderer;

namespace engine {
struct PictureRecord;
}

namespace bench {

void drawBare(SDL_Renderer* sdl, const engine::PictureRecord& record);

}  // namespace bench
