// The scratch-off cover.
#include "ui/widgets/EraseMask.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/raw_image.h"

// Turns pointer strokes into transparent discs in the picture's pixels and finishes once enough of
// it is gone. A press stamps once through CheckPoint, while a drag goes through OD, which joins
// recent positions with a curve and stamps at its points. CheckPoint adds newly cleared pixels to
// colorA, and a repeating task started by the first stamp compares that with maxColorA. onEnable
// has to run first, since it takes the picture's size and resets the counters.
std::vector<engine::Vec2> EraseMask::Beizier(engine::Vec2 start, engine::Vec2 mid, engine::Vec2 end, int segments) {
  std::vector<engine::Vec2> points;
  points.reserve(static_cast<size_t>(std::max(segments, 1)) + 1);
  points.push_back(mid);
  const float step = 1.0f / static_cast<float>(segments);
  for (int k = 1; k < segments; ++k) {
    const float t = step * static_cast<float>(k), u = 1 - t;
    points.push_back(mid * (u * u) + start * (2 * t * u) + end * (t * t));
  }
  points.push_back(end);
  return points;
}

// Rounding can lift a share onto the threshold: 89.996 percent is stored as 90 and ends the
// scratching at a rate of 90.
double EraseMask::shareOf(float cleared, float total) {
  const float percent = cleared / total * 100.0f;
  return static_cast<double>(static_cast<float>(std::nearbyint(static_cast<double>(percent) * 100.0) / 100.0));
}

void EraseMask::describe(engine::FieldVisitor& f) {
  f.field("isStartEraser", isStartEraser);
  f.field("isEndEraser", isEndEraser);
  f.field("brushSize", brushSize);
  f.field("rate", rate);
  f.field("fate", fate);
}

void EraseMask::onEnable() {
  uiTex = node().getComponent<engine::RawImage>();
  engine::RawImage* image = uiTex.get();
  if (!image || !image->makeWritable()) {
    engine::log::warning("EraseMask.onEnable: " + node().path() + " has no RawImage with a picture to scratch");
    // With both sizes 0 the range test in CheckPoint rejects every position, so measuring never
    // starts and shareOf is not asked to divide by 0.
    mWidth = mHeight = 0;
  } else {
    mWidth = image->width();
    mHeight = image->height();
  }
  maxColorA = static_cast<float>(mWidth) * static_cast<float>(mHeight);
  colorA = 0;
  fate = 0;
  isStartEraser = isEndEraser = false;
  startDraw = twoPoints = false;
  // A measuring task left from an earlier showing is dropped, as the next first stamp starts its
  // own.
  if (measuring_) cancelTask(measuring_);
  measuring_ = 0;
}

void EraseMask::onPointerDown(const engine::PointerEvent& event) {
  if (!isEndEraser) OPD(event.screenPosition);
}

void EraseMask::onDrag(const engine::PointerEvent& event) {
  if (!isEndEraser) OD(event.screenPosition);
}

void EraseMask::onPointerUp(const engine::PointerEvent& event) {
  if (!isEndEraser) OPU(event.screenPosition);
}

void EraseMask::OPD(engine::Vec2 position) {
  startDraw = true;
  penultPos = position;
  CheckPoint(engine::Vec3{position.x, position.y, 0});
}

void EraseMask::OPU(engine::Vec2) {
  startDraw = false;
  // The next drag then begins by recording its position, so no curve joins it to the end of this
  // stroke.
  twoPoints = false;
}

void EraseMask::OD(engine::Vec2 position) {
  const float d = (position - lastPos).length();
  // The first move has no earlier point to join, and moves of up to `distance` pixels only shift
  // lastPos without stamping.
  if (!twoPoints || d <= distance) {
    twoPoints = true;
    lastPos = position;
    return;
  }
  CheckPoint(engine::Vec3{position.x, position.y, 0});
  // One segment per `radius` pixels moved: 30 pixels give 2 segments and so 3 points, and 200
  // pixels are held at 10 segments.
  const int segments = std::clamp(static_cast<int>(d / radius), 1, 10);
  const std::vector<engine::Vec2> points = Beizier(penultPos, lastPos, position, segments);
  for (const engine::Vec2& p : points) CheckPoint(engine::Vec3{p.x, p.y, 0});
  lastPos = position;
  // The last point before the end bends the next curve. A single segment has no such point, so the
  // old one stays.
  if (points.size() >= 3) penultPos = points[points.size() - 2];
}

void EraseMask::CheckPoint(engine::Vec3 position) {
  engine::RawImage* image = uiTex.get();
  if (!image || !image->writable()) return;
  const engine::Vec2 world = engine().camera().screenToWorld(engine::Vec2{position.x, position.y});
  const engine::Vec2 local = node().worldToLocal(world);
  const float x = local.x, y = local.y;
  const int halfW = mWidth / 2, halfH = mHeight / 2;
  // Local coordinates run from the picture's centre, hence the half sizes.
  if (!(x > -halfW && x < halfW && y > -halfH && y < halfH)) return;

  const int cx = static_cast<int>(x), cy = static_cast<int>(y);
  const float r2 = static_cast<float>(brushSize) * static_cast<float>(brushSize);
  uint32_t* pixels = image->pixels();
  const int stride = image->rowPixels();
  // The box of touched pixels starts inside out, so it stays empty if no row is cleared.
  int left = mWidth, right = -1, top = mHeight, bottom = -1;
  // Counted in whole numbers and added once: the float total stays exact (below 2^24 pixels).
  int cleared = 0;
  for (int j = cy - brushSize; j < cy + brushSize; ++j) {
    const int row = j + halfH;  // counted from the bottom, as the picture's y runs up
    if (row < 0 || row >= mHeight) continue;
    const float dy = static_cast<float>(j) - y;
    const float room = r2 - dy * dy;
    if (room < 0) continue;
    // The span of the disc on this row, from a square root, then settled on the exact test at
    // both ends so that exactly the cells with (i − x)² + (j − y)² ≤ r² are visited.
    const float half = std::sqrt(room);
    int from = std::max(cx - brushSize, static_cast<int>(std::floor(x - half)) - 1);
    int to = std::min(cx + brushSize - 1, static_cast<int>(std::ceil(x + half)) + 1);
    auto inside = [&](int i) {
      const float dx = static_cast<float>(i) - x;
      return dx * dx + dy * dy <= r2;
    };
    while (from <= to && !inside(from)) ++from;
    while (to >= from && !inside(to)) --to;
    from = std::max(from + halfW, 0) - halfW;
    to = std::min(to + halfW, mWidth - 1) - halfW;
    if (from > to) continue;
    uint32_t* line = pixels + static_cast<size_t>(mHeight - 1 - row) * static_cast<size_t>(stride) + halfW;
    for (int i = from; i <= to; ++i) {
      // Only pixels with some alpha left count, so overlapping stamps do not add the same pixel
      // twice.
      cleared += (line[i] >> 24) != 0;
      line[i] &= 0x00FFFFFFu;
    }
    left = std::min(left, from + halfW);
    right = std::max(right, to + halfW);
    top = std::min(top, mHeight - 1 - row);
    bottom = std::max(bottom, mHeight - 1 - row);
  }
  colorA += static_cast<float>(cleared);
  // The flag is set before the hook runs, so a stamp made from inside the hook cannot start a
  // second measuring task.
  if (!isStartEraser) {
    isStartEraser = true;
    measuring_ = invokeRepeating(0, kMeasureSeconds, [this] { getTransparentPercent(); });
    if (eraserStartEvent) eraserStartEvent();
  }
  if (right >= left && bottom >= top) {
    image->pixelsChanged(left, top, right - left + 1, bottom - top + 1);
    ++uploads_;
  }
}

void EraseMask::getTransparentPercent() {
  if (isEndEraser) return;
  fate = shareOf(colorA, maxColorA);
  if (fate < rate) return;
  // State is settled and the node hidden before the hook runs, so the host sees a finished cover.
  isEndEraser = true;
  cancelTask(measuring_);
  measuring_ = 0;
  node().setActive(false);
  if (eraserEndEvent) eraserEndEvent();
}
