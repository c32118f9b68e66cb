// Triangles of a thick polyline in screen pixels: a band along the points (mitred where it bends
// gently, round where it bends sharply), round caps at both ends, all with a one-pixel feathered
// edge fading to transparent so the stroke looks smooth without multisampling. The colour runs
// from `start` to `end` along the line's length.
#pragma once

#include <vector>

#include <SDL2/SDL.h>

#include "engine/core/math.h"

namespace engine {

struct LineMesh {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  void clear() {
    vertices.clear();
    indices.clear();
  }
};

// Appends the line's triangles to `mesh`. Fewer than two points, or no width, draw nothing.
void buildThickLine(const std::vector<Vec2>& points, float width, Color start, Color end, LineMesh& mesh);

}  // namespace engine
