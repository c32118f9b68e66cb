// Small acts on the nodes a screen holds references to, tolerant of a reference the template
// left empty: switching them on and off and writing their label text.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace ui {

void setActive(const engine::NodeRef& node, bool active);
// A node without a Label gets a log line naming the caller.
void setLabelText(const engine::NodeRef& node, const std::string& text, const char* caller);

}  // namespace ui
