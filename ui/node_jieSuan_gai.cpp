// The results screen's click diagnostic.
#include "ui/node_jieSuan_gai.h"

#include "engine/core/log.h"
#include "engine/core/node.h"

// Logs a press and a click on its node as separate lines with the node's name, changing nothing
// else.
void node_jieSuan_gai::onPointerDown(const engine::PointerEvent&) {
  engine::log::info("点击了：OnMouseDown_" + node().name());
}

void node_jieSuan_gai::onPointerClick(const engine::PointerEvent&) {
  engine::log::info("点击了：OnPointerClick_" + node().name());
}
