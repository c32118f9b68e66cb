// The development host's log feed.
#include "ui/widgets/DevLogFeed.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/platform.h"
#include "ui/widgets/node_log.h"

namespace {

// One screen line each (the full text is in the log itself), cut between UTF-8 characters.
std::string shortened(const std::string& line) {
  if (line.size() <= DevLogFeed::kMaxChars) return line;
  size_t cut = DevLogFeed::kMaxChars;
  while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
  return line.substr(0, cut) + "...";
}

}  // namespace

void DevLogFeed::onEnable() {
  if (!engine::platform::isEditor()) {
    node().setActive(false);
    return;
  }
  engine::Ref<node_log> target(node().getComponent<node_log>());
  listener_ = engine::log::addListener([target](engine::log::Level level, const std::string& line) {
    if (level == engine::log::Level::Info) return;
    if (node_log* log = target.get()) log->addLog(shortened(line));
  });
}

void DevLogFeed::onDisable() {
  engine::log::removeListener(listener_);
  listener_ = 0;
}
