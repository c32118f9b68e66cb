// The hive's release schedule and the release of one bee.
#include "actors/node_miFengWo.h"

#include "actors/Bee.h"
#include "engine/content/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/tween/tween_manager.h"

void node_miFengWo::describe(engine::FieldVisitor& f) {
  f.field("node_miFeng", node_miFeng);
  f.field("jianGeShiJian", jianGeShiJian);
  f.field("ziDanShuLiang", ziDanShuLiang);
  f.field("node_muBiao", node_muBiao);
  f.field("launchForce", launchForce);
  f.field("go", go);
}

void node_miFengWo::update() {
  if (!go) return;
  // The timers belong to no node: a restart tears the hive down, and a timer that outlives it
  // finds the handle dead and releases nothing.
  engine::Ref<node_miFengWo> self(this);
  for (int i = 0; i < ziDanShuLiang; ++i) {
    engine().tweens().value(0.f, 1.f, i * static_cast<double>(jianGeShiJian), {}).onComplete([self] {
      if (node_miFengWo* hive = self.get()) hive->chuangJianMiFeng();
    });
  }
  go = false;
}

void node_miFengWo::chuangJianMiFeng() {
  auto bee = node_miFeng.get(engine());
  if (!bee) {
    engine::log::warning("hive.release: " + node().name() + " has no bee template \"" + node_miFeng.path + "\"");
    return;
  }
  // Held inactive until placed and aimed, so the bee's body is made on the hive, not at the origin.
  engine::Node* copy = bee->instantiate(engine(), node().parent(), false);
  if (!copy) return;
  copy->setLocalPosition(node().localPosition());
  if (auto* b = copy->getComponent<Bee>()) b->node_muBiao = node_muBiao;
  else engine::log::warning("hive.release: bee template \"" + node_miFeng.path + "\" has no Bee component");
  copy->setActive(true);
}
