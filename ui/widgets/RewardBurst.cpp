// Reward icon bursts.
#include "ui/widgets/RewardBurst.h"

#include "engine/content/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"

void RewardBurst::describe(engine::FieldVisitor& f) {
  f.field("icon", icon);
  f.field("count", count);
  f.field("spacing", spacing);
}

void RewardBurst::onEnable() {
  if (!icon.get(engine())) {
    engine::log::warning("RewardBurst.onEnable: no icon template \"" + icon.path + "\"");
    return;
  }
  for (int i = 0; i < count; ++i)
    afterSeconds(i * spacing, [this] {
      if (auto source = icon.get(engine())) engine().instantiate(*source, &node());
    });
}
