// Marks that templates put on nodes: a node that is a button, and the energy button. They carry
// no behaviour; other widgets and tools find nodes by them.
#pragma once

#include "engine/core/registry.h"

class btn : public engine::Component {
 public:
  ENGINE_COMPONENT(btn)
};

class btn_nengLiang : public engine::Component {
 public:
  ENGINE_COMPONENT(btn_nengLiang)
};
