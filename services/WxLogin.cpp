// The Android bridge component.
#include "services/WxLogin.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/platform.h"
#include "engine/host/host_bridge.h"
#include "engine/render/label.h"
#include "engine/render/slider.h"
#include "foundation/global.h"
#include "foundation/scene_lookup.h"
#include "foundation/scene_names.h"
#include "services/package_address.h"
#include "services/upgrade_progress.h"

namespace {

// The whole text as a finite number (spaces around it allowed), else nothing.
std::optional<float> parseProgress(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const float value = std::strtof(begin, &end);
  // strtof leaves end at begin when it finds no number, so "" or "abc" gives nothing instead of
  // passing for a progress of 0.
  if (end == begin) return std::nullopt;
  while (*end == ' ' || *end == '\t') ++end;
  // Text left over after the number, as in "0.5x", refuses the whole input. strtof also reads
  // "inf" and "nan", which the finite check keeps away from the slider and the label.
  if (*end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The shortest plain decimal that reads back as the same float ("46", "0.5", "12.34").
std::string shortestText(float value) {
  char text[64];
  // Stops at the first count of decimals that reads back exactly: for 12.34 the texts "12" and
  // "12.3" give other floats, so the loop returns "12.34".
  for (int decimals = 0; decimals <= 9; ++decimals) {
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) return text;
  }
  // Reached when nine decimals do not reproduce the value, as with very small numbers. Nine
  // significant digits are enough to tell any two floats apart.
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

}  // namespace

WxLogin* WxLogin::find(engine::Engine& engine, const char* caller) { return componentAt<WxLogin>(engine, scene_names::kAndroidBridge, caller); }

void WxLogin::describe(engine::FieldVisitor& f) {
  // A missing argument reads as an empty text, so no handler indexes past the end of the list and
  // each method judges the empty text itself.
  auto arg = [](const engine::HandlerArgs& a, size_t i) { return i < a.size() ? a[i] : std::string(); };
  f.handler("WeChatLogin", [this](const engine::HandlerArgs&) { WeChatLogin(); });
  f.handler("shengJi", [this, arg](const engine::HandlerArgs& a) { shengJi(arg(a, 0), arg(a, 1)); });
  f.handler("setShengJiJinDu", [this, arg](const engine::HandlerArgs& a) { setShengJiJinDu(arg(a, 0)); });
  f.handler("FromAndroid", [this, arg](const engine::HandlerArgs& a) { FromAndroid(arg(a, 0)); });
  f.handler("CorvaToAndroid", [this](const engine::HandlerArgs& a) {
    if (a.empty()) {
      engine::log::warning("WxLogin.CorvaToAndroid: no method name");
      return;
    }
    // The first argument names the activity's method; the rest are passed on in their order.
    CorvaToAndroid(a[0], std::vector<std::string>(a.begin() + 1, a.end()));
  });
}

void WxLogin::shengJi(const std::string& url, const std::string& path) {
  std::string why;
  // Both checks come before the editor test, so a refused address or path is logged on the
  // development host too. Each check fills why for the log line.
  if (!package_address::isHttps(url, why)) {
    engine::log::warning("WxLogin.shengJi: refused \"" + url + "\": " + why);
    return;
  }
  if (!package_address::insideDataFolder(path, why)) {
    engine::log::warning("WxLogin.shengJi: refused the target \"" + path + "\": " + why);
    return;
  }
  if (engine::platform::isEditor()) {
    engine::log::info("WxLogin.shengJi: no host on the development host; " + url + " is not downloaded");
    return;
  }
  engine().host().call(Global::kMainActivity, "downloadAPK", {url, path});
}

std::string WxLogin::percentText(float progress) {
  // Two decimals as a double, halves to the even neighbour (the rounding the progress always had),
  // then read back as a float and shown in percent.
  const int mode = std::fegetround();
  // nearbyint follows the thread's current rounding mode, so the mode is set for this one call and
  // put back afterwards. A progress of 0.125 becomes 12.5, rounds to the even 12, and is shown as
  // "12%"; 0.375 becomes 37.5 and is shown as "38%".
  std::fesetround(FE_TONEAREST);
  const double rounded = std::nearbyint(static_cast<double>(progress) * 100.0) / 100.0;
  std::fesetround(mode);
  const float shown = static_cast<float>(rounded) * 100.0f;
  return shortestText(shown) + "%";
}

void WxLogin::setShengJiJinDu(const std::string& progress) {
  auto* view = componentAt<UpgradeProgress>(engine(), scene_names::kVersionPopup, "WxLogin.setShengJiJinDu",
                                            "new-version popup");
  if (!view) return;
  // The text is parsed before anything in the popup is touched, so a bad message leaves slider and
  // label in step with each other.
  const std::optional<float> value = parseProgress(progress);
  if (!value) {
    engine::log::warning("WxLogin.setShengJiJinDu: \"" + progress + "\" is not a number; the popup stays as it was");
    return;
  }
  engine::Node* sliderNode = view->progressSlider();
  auto* slider = sliderNode ? sliderNode->getComponent<engine::Slider>() : nullptr;
  if (!slider) {
    engine::log::warning("WxLogin.setShengJiJinDu: the popup has no slider");
    return;
  }
  slider->setValue(*value);
  // The label is looked up after the slider has moved, so a popup without a "Text" child still
  // shows progress on the bar. The percentage comes from the parsed value, not from reading the
  // slider back.
  engine::Node* textNode = sliderNode->findChild("Text");
  if (auto* label = textNode ? textNode->getComponent<engine::Label>() : nullptr)
    label->setText(percentText(*value));
  else
    engine::log::warning("WxLogin.setShengJiJinDu: the slider has no label \"Text\"");
}

void WxLogin::FromAndroid(const std::string& message) { Global::showTips(engine(), kAndroidLogPrefix + message, false, 1); }

void WxLogin::CorvaToAndroid(const std::string& method, const std::vector<std::string>& texts) {
  if (engine::platform::isEditor()) return;
  engine().host().callActivity(method, texts);
}
