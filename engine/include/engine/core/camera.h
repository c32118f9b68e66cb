// The orthographic main camera and the conversions screen ↔ world ↔ canvas.
// The camera shows a 10.8 × 19.2 world-unit view (the 1080 × 1920 canvas at 100 units per world
// unit), fitted into the screen with letterboxing so the aspect is kept. Screen pixels have their
// origin at the top left with y down; world and canvas have y up.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct Camera {
  Vec2 position{0, 0};            // world position of the view centre
  Vec2 viewSize{10.8f, 19.2f};    // world units shown
  int screenWidth = 1080;
  int screenHeight = 1920;
  Color background{0.965f, 0.965f, 0.965f, 1};

  static constexpr float kCanvasUnitsPerWorldUnit = 100.f;

  // Pixels per world unit after letterboxing.
  float pixelsPerUnit() const;
  // The screen rectangle (x, y, w, h) the view occupies.
  void viewport(float& x, float& y, float& w, float& h) const;
  Vec2 worldToScreen(Vec2 world) const;
  Vec2 screenToWorld(Vec2 screen) const;
  // Canvas space: origin at the view centre, 100 canvas units per world unit, y up.
  static Vec2 canvasToWorld(Vec2 canvas) { return canvas / kCanvasUnitsPerWorldUnit; }
  static Vec2 worldToCanvas(Vec2 world) { return world * kCanvasUnitsPerWorldUnit; }
};

}  // namespace engine
