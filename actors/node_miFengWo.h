// A hive: idle while the player draws; once the level releases it (go), it sends out a small batch
// of bees one after another, each a copy of its bee template aimed at its target dog.
#pragma once

#include "engine/core/fields.h"
#include "engine/core/registry.h"

class node_miFengWo : public engine::Component {
 public:
  ENGINE_COMPONENT(node_miFengWo)

  // The bee to release; its root carries a Bee component.
  engine::TemplateRef node_miFeng;
  float jianGeShiJian = 0.168f;  // seconds between two releases
  int ziDanShuLiang = 2;         // bees per batch
  engine::NodeRef node_muBiao;   // the dog every released bee hunts
  float launchForce = 150;       // kept for templates that set it; the release does not use it
  // Set by the level when the stroke ends; cleared as soon as the batch is scheduled.
  bool go = false;

  void describe(engine::FieldVisitor& f) override;
  void update() override;

 private:
  void chuangJianMiFeng();
};
