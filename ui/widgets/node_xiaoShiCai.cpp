// Template-set size and position.
#include "ui/widgets/node_xiaoShiCai.h"

#include "engine/core/node.h"

// Copies two template fields onto the node once, in start; their z parts are not used.
void node_xiaoShiCai::describe(engine::FieldVisitor& f) {
  f.field("sizeDelta", sizeDelta);
  f.field("anchoredPosition", anchoredPosition);
}

void node_xiaoShiCai::start() {
  node().rect().size = {sizeDelta.x, sizeDelta.y};
  node().setAnchoredPosition(engine::Vec2{anchoredPosition.x, anchoredPosition.y});
}
