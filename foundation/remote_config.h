// What the boot does with a remote configuration document that arrived while it was loading:
// keep the document and, when its master switch is on, copy the enabled overrides into Common.
// Document shape: {"code": 0, "data": {"enable": bool, "<item>": {"enable": bool, "data": ...}}}.
#pragma once

#include <nlohmann/json.hpp>

class RemoteConfig {
 public:
  // Stops at the first entry that is missing or of the wrong type (with a log line); what was
  // applied before it stays applied. The player data is never touched.
  static void apply(const nlohmann::json& document);
};
