// The Android bridge on the node "WxLogin": the package download the new-version popup starts,
// the progress and messages the host sends back, and a call of any method of the running
// activity. The WeChat login itself is not done here (nothing completes it).
#pragma once

#include <string>
#include <vector>

#include "engine/core/registry.h"

class WxLogin : public engine::Component {
 public:
  ENGINE_COMPONENT(WxLogin)

  static constexpr const char* kAndroidLogPrefix = "AndroidLog：";

  // The component on "WxLogin", or nothing (with a log line naming the caller).
  static WxLogin* find(engine::Engine& engine, const char* caller);

  void describe(engine::FieldVisitor& f) override;

  void WeChatLogin() {}
  // Asks the host to download the package at url to path (refused, with a log line, unless the
  // address is https and the path lies inside the data folder).
  void shengJi(const std::string& url, const std::string& path);
  // The host's download progress, a decimal number from 0 to 1, into the popup's slider and its
  // percent label. Text that is not a number changes nothing.
  void setShengJiJinDu(const std::string& progress);
  void FromAndroid(const std::string& message);
  void CorvaToAndroid(const std::string& method, const std::vector<std::string>& texts);

  // The percent label's text for a progress value: 0.456 gives "46%", 1 gives "100%".
  static std::string percentText(float progress);
};
