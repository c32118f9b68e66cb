// The boot's remote-configuration callback and its request: keep the document and, when its
// master switch is on, copy the enabled overrides into Common. The boot scene sits below this
// layer, so it reaches the request through loading::remoteConfigurationRequest, which install()
// fills in.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

class RemoteConfig {
 public:
  // Stops at the first reader that fails (its own log line); what was applied before stays
  // applied. The player data is never touched.
  static void apply(const nlohmann::json& document);
  // Gives the boot its request: orvinGameSDK.configs with apply as the callback.
  static void install();
  // The same, with the answer read from a file (the --remote-config start-up option).
  static void installFromFile(const std::string& path);
};
