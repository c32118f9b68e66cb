// Reward icon bursts.
#include "ui/widgets/RewardBurst.h"

#include <string>

#include "engine/content/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "foundation/global.h"
#include "foundation/player_data.h"
#include "ui/screen_nodes.h"
#include "ui/widgets/node_xiaoHongBao.h"

void RewardBurst::describe(engine::FieldVisitor& f) {
  f.field("icon", icon);
  f.field("count", count);
  f.field("spacing", spacing);
}

void RewardBurst::onEnable() { send(); }

void RewardBurst::onDisable() {
  // Icons still flying go with the screen they fly on; their waiting ones went with the tasks.
  stopCounting();
  onTheirWay_ = 0;
  Global::destroyAllChildren(&node());
}

void RewardBurst::send() {
  if (!icon.get(engine())) {
    engine::log::warning("RewardBurst.send: no icon template \"" + icon.path + "\"");
    return;
  }
  for (int i = 0; i < count; ++i) {
    ++onTheirWay_;
    afterSeconds(i * spacing, [this] {
      auto source = icon.get(engine());
      engine::Node* sent = source ? engine().instantiate(*source, &node()) : nullptr;
      auto* flying = sent ? sent->getComponent<node_xiaoHongBao>() : nullptr;
      if (flying)
        flying->onLanded = [self = engine::Ref<RewardBurst>(this)] {
          if (RewardBurst* burst = self.get()) burst->landed();
        };
      else
        landed();  // an icon that cannot fly counts as arrived, so the total is not left behind
    });
  }
}

void RewardBurst::countUp(const engine::NodeRef& counter, int64_t from, int64_t to) {
  counter_ = counter;
  shown_ = from;
  target_ = to;
  showCount();
}

void RewardBurst::countOnTo(int64_t to) {
  if (counter_) target_ = to;
}

void RewardBurst::stopCounting() { counter_ = engine::NodeRef(); }

void RewardBurst::landed() {
  if (onTheirWay_ <= 0) return;
  // Each landing takes its share of what is left to count, so the last one lands on the total.
  shown_ += (target_ - shown_) / onTheirWay_;
  --onTheirWay_;
  if (counter_) showCount();
}

void RewardBurst::showCount() {
  ui::setLabelText(counter_, std::to_string(PlayerData::saturate(shown_)), "RewardBurst.count");
}
