// The static toolbox every screen uses: child lists, pictures, the toast, vibration, time stamps,
// MD5, the parameter text of signed requests, lookups in JSON arrays and a few small numeric
// helpers. It keeps no state of its own (a toast keeps its state on its node).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

class Global {
 public:
  // The host's activity class that shows toasts and vibrates on Android.
  static constexpr const char* kMainActivity = "com.velmora.hivewarden.android.MainActivity";

  // Direct children in child order, inactive ones included; no grandchildren.
  static std::vector<engine::Node*> getAllChildren(const engine::Node* node);
  static void destroyAllChildren(engine::Node* node);
  // Shows the picture at the resource path on the node's Image instead of its own picture.
  static void loadResImg(engine::Node* node, const std::string& path);
  // Downloads the picture at url (20 s at most) and shows it on the node's Image, sized to the
  // picture when setSizeDelta; a failure is one warning line and the node keeps what it showed.
  static constexpr int kWwwImgTimeout = 20;
  static void loadWWWImg(engine::Node* node, const std::string& url, bool setSizeDelta);
  // A toast: the host's on Android, else the "prefab/node_tips" template under "Canvas".
  // uix is not used; duration is how long it stays after fading in.
  static void showTips(engine::Engine& engine, const std::string& text, bool uix = false, float duration = 1.0f);
  // Vibrates when the vibration switch is on, except on the development host.
  static void vibrator(engine::Engine& engine, int time);

  // Seconds (or milliseconds) since 1970-01-01 UTC, rounded half to even, as decimal text.
  static std::string GetTimeStamp(bool isMinseconds);
  // 32 lowercase hexadecimal digits of the MD5 of the text's UTF-8 bytes.
  static std::string GenerateMD5(const std::string& text);
  // key=value pairs in key order joined by "&", nothing escaped; "" for an empty map.
  static std::string getParamSrc(const std::map<std::string, std::string>& params);
  // Index of the first object whose member `key`, as text, equals value; −1 when none does, and
  // also (with a log line) when the input is not an array or an element lacks the member.
  static int getArrayIndex(const nlohmann::json& array, const std::string& key, const std::string& value);

  // Smallest / largest entry; an empty list logs and gives 0.
  static int Min(const std::vector<int>& values);
  static int Max(const std::vector<int>& values);
  // Arithmetic mean; nothing for an empty list.
  static std::optional<double> Average(const std::vector<int>& values);
  // A shuffled copy (each index swapped with a uniformly drawn one), from the seeded random handed in
  // (the engine's).
  template <class T>
  static std::vector<T> RandomArray(engine::Random& random, const std::vector<T>& values);
  static engine::Vec3 GetBetweenPoint_percent(engine::Vec3 start, engine::Vec3 end, float percent);
  static engine::Vec3 GetBetweenPoint_distance(engine::Vec3 start, engine::Vec3 end, float distance);
  // A random UUID (version 4) as 32 lowercase hexadecimal digits without hyphens.
  static std::string getUUID(engine::Random& random);
};

template <class T>
std::vector<T> Global::RandomArray(engine::Random& random, const std::vector<T>& values) {
  std::vector<T> out = values;
  if (out.empty()) return out;
  const int last = static_cast<int>(out.size()) - 1;
  for (int i = 0; i <= last; ++i) std::swap(out[i], out[random.range(0, last)]);
  return out;
}
