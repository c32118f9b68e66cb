// The WeChat login test: when it starts it makes the host's WeChat entry object once and keeps it;
// its test button asks that object for a login, and the host answers with a toast.
#pragma once

#include <string>

#include "engine/core/registry.h"
#include "engine/host/host_backend.h"

class SDKTest : public engine::Component {
 public:
  ENGINE_COMPONENT(SDKTest)

  static constexpr const char* kEntryClass = "com.velmora.hivewarden.android.WXEntryActivity";
  static constexpr const char* kFromAndroidPrefix = "来自安卓：";

  // The host's WeChat entry object (0 until the component starts, and on the development host).
  engine::HostObjectId _ajc = 0;

  void describe(engine::FieldVisitor& f) override;
  void start() override;
  void onDestroy() override;

  void OnBtnClickHandler();
  void FromAndroid(const std::string& message);
};
