// Screen node helpers.
#include "ui/screen_nodes.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/label.h"

namespace ui {

// Wraps common node calls so that an empty reference does no harm: switching ignores it silently,
// while writing a label logs a warning.
void setActive(const engine::NodeRef& node, bool active) {
  if (node) node->setActive(active);
}

void setLabelText(const engine::NodeRef& node, const std::string& text, const char* caller) {
  auto* label = node ? node->getComponent<engine::Label>() : nullptr;
  // Covers both a missing node and a node without a Label; the message asks for the path only when
  // there is a node.
  if (!label) {
    engine::log::warning(std::string(caller) + ": " + (node ? node->path() : std::string("a missing node")) +
                         " has no Label for \"" + text + "\"");
    return;
  }
  label->setText(text);
}

}  // namespace ui
