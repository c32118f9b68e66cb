// The connector's placement: anchored at the start, as long as the gap, turned towards the end.
#include "actors/node_xian.h"

#include <cmath>

#include "engine/core/node.h"

// Each update rebuilds the bar from kaiShiPos and jieSuPos alone, so moving either point is enough
// to change it. The z difference adds to the length but not to the angle.
void node_xian::describe(engine::FieldVisitor& f) {
  f.field("kaiShiPos", kaiShiPos);
  f.field("jieSuPos", jieSuPos);
}

float node_xian::angleFor(engine::Vec3 start, engine::Vec3 end) {
  // For an end 10 straight above the start, -90 plus 90 gives no turn; for one 10 to the right,
  // 180 plus 90 gives 270.
  const double radians = std::atan2(static_cast<double>(start.y - end.y), static_cast<double>(start.x - end.x));
  return static_cast<float>(radians * (180 / 3.141592653589793) + 90);
}

void node_xian::start() { node().setActive(false); }

void node_xian::update() {
  node().setAnchoredPosition({kaiShiPos.x, kaiShiPos.y});
  const float dx = jieSuPos.x - kaiShiPos.x, dy = jieSuPos.y - kaiShiPos.y, dz = jieSuPos.z - kaiShiPos.z;
  node().rect().size = {kWidth, std::sqrt(dx * dx + dy * dy + dz * dz)};
  node().setLocalRotation(angleFor(kaiShiPos, jieSuPos));
}
