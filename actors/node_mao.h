// The dog the player protects: dressed in the selected skin, keeps its health, shows a calmer or
// more frightened face as the health drops, and loses the level once the stroke has been drawn
// and the health is used up.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/render/animator.h"

class node_mao final : public engine::Component {
 public:
  ENGINE_COMPONENT(node_mao)

  float csxlNum = 10;   // full health
  float dqsyxlNum = 10; // remaining health; bees and spikes lower it
  // The animator of the skin made on activation (runtime only, never read from a template).
  engine::Ref<engine::Animator> node_dongHua;

  // How far the drawing-refusal ring reaches beyond the body's circle, in the dog's local units.
  static constexpr float kRingMargin = 10;

  void describe(engine::FieldVisitor& f) override;
  void onEnable() override;
  void start() override;
  void update() override;

  // The face for a health ratio: 1, 2 or 3. The 0.4 edge is compared after widening the float
  // ratio to double, so 4 of 10 (0.4f widens to 0.4000000059604645) still counts as hurt.
  static int faceFor(float ratio);

 private:
  void playFace(int face);
  std::string skinId_;
  bool warnedNoLevel_ = false;
  bool warnedNoGame_ = false;
};
