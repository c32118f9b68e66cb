// A scratch-off cover on a RawImage: pressing or dragging over it clears circular patches of its
// picture (fully transparent), revealing what lies beneath. From the first stamp on the cleared
// share of all pixels is measured five times a second; at `rate` percent the scratching is
// finished, the node hides and input is ignored. Two hooks tell a host when scratching starts and
// when it is finished. Screen positions are pixels, as the pointer events give them.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/registry.h"
#include "engine/input/pointer_events.h"

namespace engine {
class RawImage;
}

class EraseMask : public engine::Component, public engine::PointerHandler {
 public:
  ENGINE_COMPONENT(EraseMask)

  bool isStartEraser = false;
  bool isEndEraser = false;
  std::function<void()> eraserStartEvent;
  std::function<void()> eraserEndEvent;
  int brushSize = 50;
  int rate = 90;
  double fate = 0;

  static constexpr double kMeasureSeconds = 0.2;

  // The curve of a drag step: `mid` first, then the quadratic curve from mid to end bent by
  // start at k / segments (k = 1 … segments − 1), then `end`: segments + 1 points.
  static std::vector<engine::Vec2> Beizier(engine::Vec2 start, engine::Vec2 mid, engine::Vec2 end, int segments);
  // A cleared share as stored: percent in single precision, rounded to 2 decimals (halves to even).
  static double shareOf(float cleared, float total);

  void describe(engine::FieldVisitor& f) override;
  void onEnable() override;

  void onPointerDown(const engine::PointerEvent& event) override;
  void onDrag(const engine::PointerEvent& event) override;
  void onPointerUp(const engine::PointerEvent& event) override;

  void OPD(engine::Vec2 position);
  void OD(engine::Vec2 position);
  void OPU(engine::Vec2 position);
  // One circular stamp at a screen position (depth ignored); nothing outside the picture.
  void CheckPoint(engine::Vec3 position);
  void getTransparentPercent();

  float clearedPixels() const { return colorA; }
  int uploads() const { return uploads_; }

 private:
  engine::Ref<engine::RawImage> uiTex;
  int mWidth = 0, mHeight = 0;
  float maxColorA = 0, colorA = 0;
  bool startDraw = false, twoPoints = false;
  engine::Vec2 lastPos{0, 0}, penultPos{0, 0};
  float radius = 12, distance = 1;
  engine::TaskId measuring_ = 0;
  int uploads_ = 0;
};
