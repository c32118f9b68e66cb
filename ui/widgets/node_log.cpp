// The on-screen log.
#include "ui/widgets/node_log.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/label.h"

// Rebuilds the label's whole text for each new entry, newest first, and cuts it at a line limit.
void node_log::describe(engine::FieldVisitor& f) {
  f.field("text", text);
  f.field("maxLines", maxLines);
  f.handler("addLog", [this](const engine::HandlerArgs& a) { addLog(a.empty() ? std::string() : a[0]); });
}

void node_log::addLog(const std::string& str) {
  auto* label = text ? text->getComponent<engine::Label>() : nullptr;
  if (!label) return;  // no log line here: the log is what feeds this
  std::string shown = str + "\n" + label->text;
  size_t pos = 0;
  // With maxLines 2, "c\nb\na" is cut at its second break, leaving "c\nb". A limit of 0 or less
  // keeps everything.
  for (int kept = 1; maxLines > 0; ++kept) {
    pos = shown.find('\n', pos);
    if (pos == std::string::npos) break;
    if (kept == maxLines) {
      shown.erase(pos);
      break;
    }
    ++pos;
  }
  label->setText(shown);
}
