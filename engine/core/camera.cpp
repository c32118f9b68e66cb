// Letterboxed orthographic mapping between screen pixels and world units.
#include "engine/core/camera.h"

#include <algorithm>

namespace engine {

// Fits the whole view on the screen by taking the smaller of the two scales and centring the rest.
// An 800x600 screen with a 10x10 view gives 60 pixels per unit and a 100-pixel bar left and right.
// World y grows upwards and screen y downwards, hence the opposite signs.
float Camera::pixelsPerUnit() const {
  return std::min(screenWidth / viewSize.x, screenHeight / viewSize.y);
}

void Camera::viewport(float& x, float& y, float& w, float& h) const {
  float ppu = pixelsPerUnit();
  w = viewSize.x * ppu;
  h = viewSize.y * ppu;
  x = (screenWidth - w) * 0.5f;
  y = (screenHeight - h) * 0.5f;
}

Vec2 Camera::worldToScreen(Vec2 world) const {
  float ppu = pixelsPerUnit();
  Vec2 rel = world - position;
  return {screenWidth * 0.5f + rel.x * ppu, screenHeight * 0.5f - rel.y * ppu};
}

Vec2 Camera::screenToWorld(Vec2 screen) const {
  float ppu = pixelsPerUnit();
  return {position.x + (screen.x - screenWidth * 0.5f) / ppu,
          position.y - (screen.y - screenHeight * 0.5f) / ppu};
}

}  // namespace engine
