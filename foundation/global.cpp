// The shared helpers.
#include "foundation/global.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/content/resources.h"
#include "engine/content/template.h"
#include "engine/core/digest.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/platform.h"
#include "engine/host/host_bridge.h"
#include "engine/render/image.h"
#include "engine/tween/tween_manager.h"
#include "engine/web/web_content.h"
#include "foundation/CorvaWebRequestMgr.h"
#include "foundation/node_tips.h"
#include "foundation/player_data.h"
#include "foundation/wall_clock.h"

namespace {

// value / unit rounded to the nearest integer, a half to the even neighbour.
int64_t divideHalfToEven(int64_t value, int64_t unit) {
  // C++ division rounds toward zero, so a negative remainder is moved up by one unit to make q the
  // floor. With -1500 and 1000, q = -1 and r = -500 become q = -2 and r = 500.
  int64_t q = value / unit, r = value % unit;
  if (r < 0) {
    r += unit;
    --q;
  }
  // On an exact half only an odd q moves up: 2500 / 1000 stays at 2, while 3500 / 1000 goes from 3
  // to 4.
  if (2 * r > unit || (2 * r == unit && q % 2 != 0)) ++q;
  return q;
}

}  // namespace

// The pointers are borrowed from the node's child list, so the caller must not delete them. A null
// node gives an empty list.
std::vector<engine::Node*> Global::getAllChildren(const engine::Node* node) {
  std::vector<engine::Node*> out;
  if (!node) return out;
  out.reserve(node->childCount());
  for (auto& child : node->children()) out.push_back(child.get());
  return out;
}

void Global::destroyAllChildren(engine::Node* node) {
  if (!node) return;
  for (auto& child : node->children()) child->destroy();
}

void Global::loadResImg(engine::Node* node, const std::string& path) {
  // A null node and a node without an Image end in the same warning, and nothing is changed.
  auto* image = node ? node->getComponent<engine::Image>() : nullptr;
  if (!image) {
    engine::log::warning("Global.loadResImg: " + (node ? node->path() : std::string("no node")) + " has no Image");
    return;
  }
  image->setOverridePicture(path);
}

void Global::loadWWWImg(engine::Node* node, const std::string& url, bool setSizeDelta) {
  // The download finishes later, when the node may be gone, so the callback holds a reference it
  // can test instead of the raw pointer.
  engine::NodeRef target(node);
  // Without a node there is no engine to ask, so the manager comes from the session. When that
  // gives none either, the call ends here.
  CorvaWebRequestMgr* manager = node ? CorvaWebRequestMgr::Instance(node->engine()) : CorvaWebRequestMgr::ofSession("Global.loadWWWImg");
  if (!manager) return;
  manager->GetTexture(
      url, {},
      [target, setSizeDelta](const std::string& error, std::shared_ptr<engine::Texture> texture) {
        if (!error.empty() || !texture) {
          engine::log::warning("Global.loadWWWImg:" + error);
          return;
        }
        engine::Node* shown = target.get();
        auto* image = shown ? shown->getComponent<engine::Image>() : nullptr;
        if (!image) {
          engine::log::warning("Global.loadWWWImg:the node is gone or has no Image");
          return;
        }
        image->overridePicture = texture->pictureRef();
        // One texture pixel becomes one unit of size: a 256 by 128 picture sets the size to (256,
        // 128).
        if (setSizeDelta) shown->rect().size = engine::Vec2{static_cast<float>(texture->width()), static_cast<float>(texture->height())};
      },
      kWwwImgTimeout);
}

void Global::showTips(engine::Engine& engine, const std::string& text, bool uix, float duration) {
  (void)uix;
  // On Android only the text is handed over, so `duration` has no effect there.
  if (engine::platform::isAndroid()) {
    engine.host().call(kMainActivity, "showToast", {text});
    return;
  }
  engine::log::info("Global.showTips: " + text);
  auto source = engine.resources().loadTemplate("prefab/node_tips");
  if (!source) {
    engine::log::warning("Global.showTips: the toast template prefab/node_tips is missing");
    return;
  }
  engine::Node* toast = engine.instantiate(*source, nullptr, false);
  auto* tips = toast ? toast->getComponent<node_tips>() : nullptr;
  if (!tips) {
    engine::log::warning("Global.showTips: prefab/node_tips has no node_tips component");
    // Without node_tips nothing would ever remove this node, so it is destroyed here.
    if (toast) toast->destroy();
    return;
  }
  // Both fields must be set before the node is activated below, because node_tips::onEnable reads
  // them at that moment.
  tips->duration = duration;
  tips->text = text;
  if (engine::Node* canvas = engine.find("Canvas"))
    toast->setParent(canvas, true);
  else
    engine::log::warning("Global.showTips: no active Canvas; the toast stays a root node");
  // The toast may be destroyed during the 0.1 s before it is activated, hence the reference that
  // is tested first.
  engine::NodeRef ref(toast);
  engine.tweens().value(0.f, 1.f, 0.1, {}).onComplete([ref] {
    if (engine::Node* n = ref.get()) n->setActive(true);
  });
}

void Global::vibrator(engine::Engine& engine, int time) {
  // Only a stored 1 counts as switched on; any other number keeps the device still.
  if (engine::platform::isEditor() || PlayerData::getZhenDong() != 1) return;
  auto& host = engine.host();
  if (engine::platform::isAndroid())
    host.call(kMainActivity, "vibratorX", {std::to_string(time)});
  else
    host.vibrate(time);
}

std::string Global::GetTimeStamp(bool isMinseconds) {
  auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(wall_clock::now().time_since_epoch()).count();
  // Rounding can put the result up to half a unit ahead of the clock: 3.5 s after the epoch gives
  // "4", and 2.5 s gives "2".
  return std::to_string(divideHalfToEven(since, isMinseconds ? 1000000 : 1000000000));
}

std::string Global::GenerateMD5(const std::string& text) {
  // A real digest has 32 digits, so an empty result can only mean that the digest failed.
  std::optional<std::string> hex = engine::md5Hex(text);
  if (!hex) {
    engine::log::error("Global.GenerateMD5: the MD5 digest is not available");
    return {};
  }
  return *hex;
}

std::string Global::getParamSrc(const std::map<std::string, std::string>& params) {
  std::string out;
  // The map walks its keys in sorted order, so equal parameters give equal text however they were
  // inserted: b=2 and a=1 give "a=1&b=2". A signature over this text depends on that.
  for (auto& [key, value] : params) {
    if (!out.empty()) out += '&';
    out += key + "=" + value;
  }
  return out;
}

int Global::getArrayIndex(const nlohmann::json& array, const std::string& key, const std::string& value) {
  if (!array.is_array()) {
    engine::log::warning("Global.getArrayIndex: not a JSON array");
    return -1;
  }
  for (size_t i = 0; i < array.size(); ++i) {
    const auto& element = array[i];
    // The search ends at the first element without the member, even if a later element would
    // match.
    if (!element.is_object() || !element.contains(key)) {
      engine::log::warning("Global.getArrayIndex: element " + std::to_string(i) + " has no member \"" + key + "\"");
      return -1;
    }
    const auto& member = element[key];
    // Strings are compared without their quotes and other types by their compact JSON text, so the
    // number 7 matches "7" and true matches "true". The replace handler keeps dump from throwing
    // on invalid UTF-8.
    std::string text = member.is_string() ? member.get<std::string>()
                                          : member.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text == value) return static_cast<int>(i);
  }
  return -1;
}

int Global::Min(const std::vector<int>& values) {
  // The 0 for an empty list looks like a real minimum of 0, so a caller that must tell them apart
  // checks for emptiness first.
  if (values.empty()) {
    engine::log::warning("Global.Min: 没找到");
    return 0;
  }
  return *std::min_element(values.begin(), values.end());
}

int Global::Max(const std::vector<int>& values) {
  if (values.empty()) {
    engine::log::warning("Global.Max: 没找到");
    return 0;
  }
  return *std::max_element(values.begin(), values.end());
}

std::optional<double> Global::Average(const std::vector<int>& values) {
  if (values.empty()) return std::nullopt;
  // The sum is 64-bit because it can leave the int range: two entries of 2000000000 add up to
  // 4000000000.
  int64_t sum = 0;
  for (int v : values) sum += v;
  return static_cast<double>(sum) / static_cast<double>(values.size());
}

// percent is a fraction, not a number out of 100: from (0,0,0) to (8,0,0), 0.25 gives the distance
// 2 and the point (2,0,0).
engine::Vec3 Global::GetBetweenPoint_percent(engine::Vec3 start, engine::Vec3 end, float percent) {
  engine::Vec3 d = end - start;
  float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  return GetBetweenPoint_distance(start, end, length * percent);
}

engine::Vec3 Global::GetBetweenPoint_distance(engine::Vec3 start, engine::Vec3 end, float distance) {
  engine::Vec3 d = end - start;
  float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // Points that coincide have no direction, and dividing by their length would give infinities or
  // NaN.
  if (length < 1e-12f) return start;
  // distance is not clamped: a negative one lands behind start, and one longer than the segment
  // lands past end.
  return start + d * (distance / length);
}

std::string Global::getUUID(engine::Random& random) {
  // Draws hi before lo from the caller's generator, so the same generator state gives the same id.
  auto& gen = random.generator();
  uint64_t hi = gen(), lo = gen();
  // These bits are the 13th hexadecimal digit, which is therefore 4; the next line limits the 17th
  // to 8, 9, a or b.
  hi = (hi & ~0xF000ull) | 0x4000ull;                  // version 4
  lo = (lo & ~(3ull << 62)) | (2ull << 62);            // RFC 4122 variant
  // Room for 32 digits and the terminating zero.
  char text[33];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(hi),
                static_cast<unsigned long long>(lo));
  return text;
}
