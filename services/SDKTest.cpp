// The WeChat login test component.
#include "services/SDKTest.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/host/host_bridge.h"
#include "foundation/global.h"

void SDKTest::describe(engine::FieldVisitor& f) {
  f.handler("OnBtnClickHandler", [this](const engine::HandlerArgs&) { OnBtnClickHandler(); });
  // A message sent without arguments becomes an empty text, so the toast then shows the prefix
  // alone.
  f.handler("FromAndroid", [this](const engine::HandlerArgs& a) { FromAndroid(a.empty() ? "" : a[0]); });
}

void SDKTest::start() {
  if (engine::platform::isEditor()) return;
  // The id is held until onDestroy gives it back. In the editor it stays 0, and OnBtnClickHandler
  // returns before using it.
  _ajc = engine().host().keep(kEntryClass);
}

void SDKTest::onDestroy() {
  engine().host().release(_ajc);
  // Zero marks that no object is held any more.
  _ajc = 0;
}

void SDKTest::OnBtnClickHandler() {
  if (engine::platform::isEditor()) {
    engine::log::info("SDKTest.OnBtnClickHandler: no host on the development host");
    return;
  }
  engine().host().callKept(_ajc, "SdkLogin");
}

void SDKTest::FromAndroid(const std::string& message) { Global::showTips(engine(), kFromAndroidPrefix + message, false, 1); }
