// The game scene for screen tests, over a content folder that is the real one plus three small
// fixture levels (tests/ui/fixtures/level: ids 1015, 1012 and 99, each with only a 1 s countdown
// and a hint node), so the screens are tested apart from the real levels' contents.
#pragma once

#include <filesystem>
#include <string>

#include "app/front_end.h"
#include "audio/audio_controller.h"
#include "engine/ads/ad_info.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/node.h"
#include "engine/core/paths.h"
#include "engine/render/label.h"
#include "foundation/player_data.h"
#include "tests/foundation/foundation_fixture.h"

namespace ui_test {

// A folder that mirrors `real` entry by entry through symbolic links, except that
// prefab/level holds the fixture levels (and links to the real levels of other ids).
inline std::filesystem::path layeredContent(const std::filesystem::path& where) {
  namespace fs = std::filesystem;
  const fs::path real = fs::path(BUZZPAW_TESTS_DIR) / ".." / "content";
  const fs::path fixtures = fs::path(BUZZPAW_TESTS_DIR) / "ui" / "fixtures" / "level";
  fs::remove_all(where);
  fs::create_directories(where / "prefab" / "level");
  for (auto& entry : fs::directory_iterator(real))
    if (entry.path().filename() != "prefab") fs::create_directory_symlink(entry.path(), where / entry.path().filename());
  for (auto& entry : fs::directory_iterator(real / "prefab"))
    if (entry.path().filename() != "level") fs::create_symlink(entry.path(), where / "prefab" / entry.path().filename());
  for (auto& entry : fs::directory_iterator(fixtures)) fs::copy_file(entry.path(), where / "prefab" / "level" / entry.path().filename());
  if (fs::exists(real / "prefab" / "level"))
    for (auto& entry : fs::directory_iterator(real / "prefab" / "level"))
      if (!fs::exists(where / "prefab" / "level" / entry.path().filename()))
        fs::create_symlink(entry.path(), where / "prefab" / "level" / entry.path().filename());
  return where;
}

}  // namespace ui_test

class UiSceneTest : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    previousContent_ = engine::contentRoot();
    engine::setContentRoot(ui_test::layeredContent(dataDir_ / "content").string());
    PlayerData::setShengYin(1);
    PlayerData::setZhenDong(1);
    PlayerData::setNowGuanQiaID(1);
    Common::get().guanQiaPaiXu = {"1015", "1012", "99"};
    ASSERT_TRUE(app::startScene(engine, "scenes/game1"));
    frames(1);
    engine::events::take();
  }
  void TearDown() override {
    engine::setContentRoot(previousContent_);
    FoundationTest::TearDown();
  }
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
  engine::Node* node(const std::string& path) { return engine.find(path); }
  template <class T>
  T* component(const std::string& path) {
    engine::Node* n = node(path);
    return n ? n->getComponent<T>() : nullptr;
  }
  std::string text(const std::string& path) {
    auto* label = component<engine::Label>(path);
    return label ? label->text : "<no label>";
  }
  bool active(const std::string& path) {
    engine::Node* n = node(path);
    return n && n->activeInHierarchy();
  }
  // The name of the level being played, or "" when none is loaded.
  std::string levelName() {
    engine::Node* container = node("Canvas/node_game/node_level");
    for (auto& child : container->children())
      if (!child->destroyPending()) return child->name();
    return "";
  }
  // Effects now playing with the clip name.
  int playing(const std::string& clip) {
    int n = 0;
    for (auto& source : component<AudioController>("node_yinXiao")->effectList)
      if (source && source->isPlaying() && source->clip() && source->clip()->name() == clip) ++n;
    return n;
  }
  // What the ad bridge hands a closing action.
  static engine::AdInfo adInfo(const char* unit, const char* format) {
    engine::AdInfo info;
    info.adUnitId = unit;
    info.format = format;
    info.placement = "place";
    return info;
  }
  // Everything recorded since the last call, kept for the filters below.
  void takeRecord() { record_ = engine::events::take(); }
  // Names of the design events in the taken record.
  std::vector<std::string> designEvents() const {
    std::vector<std::string> names;
    for (auto& e : record_)
      if (e["kind"] == "analytics" && e["call"] == "designEvent") names.push_back(e["name"]);
    return names;
  }
  // Whether `expected` appears in `names` in this order (other events may come between).
  static ::testing::AssertionResult inOrder(const std::vector<std::string>& names,
                                            const std::vector<std::string>& expected) {
    size_t next = 0;
    for (const std::string& name : names)
      if (next < expected.size() && name == expected[next]) ++next;
    if (next == expected.size()) return ::testing::AssertionSuccess();
    std::string got;
    for (const std::string& name : names) got += " " + name;
    return ::testing::AssertionFailure() << "missing \"" << expected[next] << "\" in order; got:" << got;
  }
  // The ad bridge's requests in the taken record ("ShowRewardedAd", "ShowBanner", ...), without
  // the SDK calls and events they cause.
  std::vector<std::string> adCalls() const {
    std::vector<std::string> calls;
    for (auto& e : record_)
      if (e["kind"] == "ads" && e.value("bridge", false)) calls.push_back(e["call"]);
    return calls;
  }
  int adClicks(int adType) const {
    int n = 0;
    for (auto& e : record_)
      if (e["kind"] == "analytics" && e["call"] == "adClick" && e.value("adType", 0) == adType) ++n;
    return n;
  }

  std::string previousContent_;
  std::vector<nlohmann::json> record_;
};
