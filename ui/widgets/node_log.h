// An on-screen log: each line goes on top of the label's text. It keeps the newest `maxLines`
// lines, so a long session does not grow the label (and its rendered picture) without end.
#pragma once

#include <string>

#include "engine/core/fields.h"
#include "engine/core/registry.h"

class node_log : public engine::Component {
 public:
  ENGINE_COMPONENT(node_log)

  engine::NodeRef text;
  int maxLines = 12;

  void describe(engine::FieldVisitor& f) override;
  void addLog(const std::string& str);
};
