// A picture turned once on the CPU, for the software renderer's turned frames (texture_cache.h):
// bilinear, as SDL's own rotation samples it on every draw, but with alpha-weighted colours so the
// transparent surround does not darken the picture's edge.
#pragma once

struct SDL_Surface;

namespace engine {

// The ARGB8888 picture turned by `degrees` clockwise on screen about its centre (flipped top to
// bottom first when `mirrored`), on a transparent surface just large enough to hold it, its sides
// odd or even as the picture's are, so that its centre is the picture's centre. Nothing when the
// picture is not ARGB8888 or SDL refuses.
SDL_Surface* turnPicture(SDL_Surface* upright, double degrees, bool mirrored);

}  // namespace engine
