// The hint overlay and the new-version popup on the game scene: the level content hidden and put
// back exactly as it was, the pop-in with its sound and vibration, the close controls of the
// templates; the popup's texts from a key-list configuration, the offer made once per start from
// home only for a later version, the upgrade handed to the host, and the progress the host sends.
#include "engine/core/handlers.h"
#include "engine/host/host_bridge.h"
#include "engine/render/slider.h"
#include "engine/ui/button.h"
#include "services/WxLogin.h"
#include "tests/ui/ui_fixture.h"
#include "ui/new_version.h"
#include "ui/node_tc_banBenShengJi.h"
#include "ui/node_zhuYe.h"

namespace {

using nlohmann::json;

constexpr const char* kOverlay = "Canvas/node_ui/node_guanQiaUI/node_tiShi";
constexpr const char* kPopup = "Canvas/node_ui/node_tc_banBenShengJi";
constexpr const char* kHome = "Canvas/node_ui/node_zhuYe";

// A key-list configuration document offering version, with the change list given.
json offering(const std::string& version, json changes = {"Faster bees", "Two new skins", "修复了闪退"},
              const std::string& link = "https://downloads.example/buzzpaw-1.0.10.apk") {
  // Here data is an array of entries, each carrying its own key and value, so a reader has to
  // search it by config_key.
  return {{"code", 0},
          {"data",
           {{{"config_name", "版本"}, {"config_key", "front_newest_version"}, {"config_val", version}},
            {{"config_name", "大小"}, {"config_key", "front_newest_version_size"}, {"config_val", "48.6MB"}},
            {{"config_name", "内容"}, {"config_key", "front_newest_version_content"}, {"config_val", changes}},
            {{"config_name", "地址"}, {"config_key", "front_newest_apk_link"}, {"config_val", link}}}}};
}

// The same offer in the start-up configuration's form: data is an object of named items, and the
// four values are members of it beside the switches.
json startUpOffering(const std::string& version, json changes = {"Faster bees"}) {
  return {{"code", 0},
          {"data",
           {{"enable", true},
            {"bool_banner", {{"enable", false}}},
            {"front_newest_version", version},
            {"front_newest_version_size", "48.6MB"},
            {"front_newest_version_content", changes},
            {"front_newest_apk_link", "https://downloads.example/buzzpaw-1.0.10.apk"}}}};
}

// Works on its own copy, so the caller's document stays whole. It suits only the start-up form:
// erasing by key from the array of the key-list form would throw.
json without(json document, const char* key) {
  document["data"].erase(key);
  return document;
}

class PopupsTest : public UiSceneTest {
 protected:
  // Home shown again, as at a new start.
  void freshStartAtHome() {
    // Forgets that the offer was already made. showHome() alone keeps that memory, which is what
    // the once-per-start check relies on.
    new_version::resetForNewRun();
    showHome();
  }
  void showHome() {
    // Switched off first, so that switching on is a real change and home runs its opening steps
    // again.
    node(kHome)->setActive(false);
    node(kHome)->setActive(true);
    frames(1);
  }
  // Calls the button's bindings directly instead of pressing at its position, so it tests what the
  // button does and not whether a finger could reach it.
  void click(const std::string& buttonPath) {
    auto* button = component<engine::Button>(buttonPath);
    ASSERT_NE(button, nullptr) << buttonPath;
    // With no bindings the loop below would do nothing and the click would seem to succeed.
    ASSERT_FALSE(button->onClick.empty()) << buttonPath << " is bound to nothing";
    for (const auto& binding : button->onClick) EXPECT_TRUE(engine::callHandler(engine, binding)) << buttonPath;
  }
  // Valid only after a test has entered level_1015.
  engine::Node* content() { return node("Canvas/node_game/node_level/level_1015/node_neiRong"); }
  // Taking the events uses them up, those of other methods too, so each call reports only what has
  // happened since the one before.
  std::vector<json> hostCalls(const std::string& method) {
    std::vector<json> out;
    for (auto& e : takeEvents("host"))
      if (e["method"] == method) out.push_back(e);
    return out;
  }
  float sliderValue() { return component<engine::Slider>(std::string(kPopup) + "/node_kk/slider")->value(); }
  std::string percent() { return text(std::string(kPopup) + "/node_kk/slider/Text"); }
};

TEST_F(PopupsTest, TheHintOverlayHidesTheLevelAndPutsItBackExactlyAsItWas) {
  component<node_zhuYe>(kHome)->kaiShiYouXi();
  seconds(0.1);
  // The second pass opens the overlay over content that is already hidden; closing must then leave
  // it hidden, so the overlay has to remember the state and not simply switch the content on.
  for (bool contentWasShown : {true, false}) {
    content()->setActive(contentWasShown);
    engine::events::take();
    // Compared as a difference, because a sound from the earlier pass may still count as playing.
    const int soundsBefore = playing("tipShow");
    node(kOverlay)->setActive(true);
    EXPECT_FALSE(content()->activeSelf()) << "the hint has the screen";
    // Checked before any frame has run: the panel must start at nothing, or it would flash at full
    // size before popping in.
    EXPECT_FLOAT_EQ(node(std::string(kOverlay) + "/node_kk")->localScale().x, 0.f);
    EXPECT_EQ(playing("tipShow"), soundsBefore + 1);
    EXPECT_EQ(takeEvents("vibrate"), (std::vector<json>{{{"kind", "vibrate"}, {"ms", 100}}}));
    seconds(0.3);
    EXPECT_FLOAT_EQ(node(std::string(kOverlay) + "/node_kk")->localScale().x, 1.f) << "popped in within 0.28 s";
    // Each pass uses a different control, so both buttons are shown to close the overlay.
    click(std::string(contentWasShown ? kOverlay + std::string("/node_kk/btn_guanBi")
                                      : kOverlay + std::string("/node_kk/btn_zhiDaoLe")));
    EXPECT_FALSE(node(kOverlay)->activeSelf());
    EXPECT_EQ(content()->activeSelf(), contentWasShown);
  }
}

TEST_F(PopupsTest, HomeOffersOnlyALaterVersionOncePerStart) {
  struct Case {
    // Empty stands for a game that has received no configuration, which must pass without an
    // offer.
    std::optional<json> configs;
    bool shown;
    const char* logged;  // a warning that must be there, or ""
  } cases[] = {
      {offering("1.0.10"), true, ""},  // by numbers, not as text ("1.0.10" < "1.0.2" as text)
      {offering("2"), true, ""},
      {offering("1.0.2.1"), true, ""},
      {offering("1.0.2"), false, ""},
      {offering("1.0.02"), false, ""},
      {offering("1.0.1"), false, ""},
      {offering("v1.1"), false, "\"v1.1\" is not a version number"},
      {json{{"code", 0}, {"data", {{"enable", true}}}}, false, "new_version.front_newest_version: the document has no data.front_newest_version"},
      {startUpOffering("1.0.10"), true, ""},
      {startUpOffering("1.0.2"), false, ""},
      {without(startUpOffering("1.0.10"), "front_newest_apk_link"), false,
       "new_version.front_newest_apk_link: the document has no data.front_newest_apk_link"},
      {startUpOffering("1.0.10", "New levels"), false, "\"front_newest_version_content\" is not a list"},
      {json{{"code", 0}, {"data", "front_newest_version=9"}}, false, "data is neither a list of entries nor an object"},
      {json{{"code", 0}}, false, "data is neither a list of entries nor an object"},
      {json{{"code", 0}, {"data", json::array({{{"config_key", "front_newest_version"}, {"config_val", "9"}}})}},
       false, "tessarGameConfigs.front_newest_version_size: index error"},
      {offering("9", "not a list"), false, "\"front_newest_version_content\" is not a list"},
      {std::nullopt, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.configs ? c.configs->dump() : "no configuration");
    // Closed before each case, so a popup left open by the one before cannot be taken for a new
    // offer.
    node(kPopup)->setActive(false);
    Common::get().configs = c.configs;
    engine::log::takeRecent();
    freshStartAtHome();
    EXPECT_EQ(node(kPopup)->activeSelf(), c.shown);
    // Looks at the first character, which is the terminator for "", so cases that expect no
    // warning skip the check.
    if (*c.logged) {
      EXPECT_TRUE(logHas(c.logged));
    }
  }
  // Shown once per start: closing it and coming home again does not bring it back.
  Common::get().configs = offering("1.0.10");
  freshStartAtHome();
  ASSERT_TRUE(node(kPopup)->activeSelf());
  click(std::string(kPopup) + "/node_kk/btn_guanBi");
  // Home comes back without the reset, so the same later version is still configured but has
  // already been offered.
  showHome();
  EXPECT_FALSE(node(kPopup)->activeSelf());
}

TEST_F(PopupsTest, ThePopupShowsTheOfferAndItsChangesOneLineEach) {
  struct Case {
    json changes;
    // Each change is preceded by a line break, so the text begins with one, and an empty list
    // gives an empty text.
    std::string text;
  } cases[] = {{{"Faster bees", "Two new skins", "修复了闪退"}, "\nFaster bees\nTwo new skins\n修复了闪退"},
               {json::array(), ""}};
  for (const Case& c : cases) {
    // Both configuration forms must lead to the same texts.
    for (const json& document : {offering("1.0.10", c.changes), startUpOffering("1.0.10", c.changes)}) {
      SCOPED_TRACE(document.dump());
      Common::get().configs = document;
      node(kPopup)->setActive(false);
      // Shown directly and not through home, so neither the version comparison nor the
      // once-per-start rule has a part here.
      node(kPopup)->setActive(true);
      EXPECT_EQ(text(std::string(kPopup) + "/node_kk/text_bt"), "是否升级到 1.0.10 ?");
      EXPECT_EQ(text(std::string(kPopup) + "/node_kk/text_dx"), "新版本大小：48.6MB");
      EXPECT_EQ(text(std::string(kPopup) + "/node_kk/text"), c.text);
    }
  }
  // Shown without an offer, it stays empty rather than half filled.
  Common::get().configs = json{{"code", 0}, {"data", json::array()}};
  // The popup still held the texts of the last offer, so this also shows that they are cleared.
  node(kPopup)->setActive(false);
  node(kPopup)->setActive(true);
  EXPECT_EQ(text(std::string(kPopup) + "/node_kk/text_bt"), "");
  EXPECT_TRUE(logHas("node_tc_banBenShengJi.setData: the configuration lacks a new-version entry"));
}

TEST_F(PopupsTest, ClosingTwiceRunsTheCloseActionOnce) {
  Common::get().configs = offering("1.0.10");
  int runs = 0;
  node(kPopup)->setActive(true);
  // Set once and expected to run once although the popup closes twice, so the first close has to
  // use it up. It refers to the local runs and must not be called after the test ends.
  component<node_tc_banBenShengJi>(kPopup)->onDisableAction = [&runs] { ++runs; };
  click(std::string(kPopup) + "/node_kk/btn_guanBi");
  node(kPopup)->setActive(true);
  click(std::string(kPopup) + "/node_kk/btn_guanBi");
  EXPECT_EQ(runs, 1);
}

TEST_F(PopupsTest, UpgradeHandsAnHttpsPackageAndAFileInTheDataFolderToTheHost) {
  Common::get().configs = offering("1.0.10");
  node(kPopup)->setActive(true);
  // Drops host calls made before the click, so the count of one below belongs to the click.
  takeEvents("host");
  click(std::string(kPopup) + "/node_kk/btn_shengJi");
  const auto calls = hostCalls("downloadAPK");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0]["class"], "com.velmora.hivewarden.android.MainActivity");
  // The arguments are the package's address and then the file to save it to, in that order.
  EXPECT_EQ(calls[0]["args"], json({"https://downloads.example/buzzpaw-1.0.10.apk", engine::dataDir() + "/123.apk"}));

  // An address the game will not hand on, or a file outside the data folder: logged, nothing asked.
  struct Refusal {
    // The path is appended to the data folder. An empty one names the folder itself and is refused
    // like one that climbs out with "..".
    std::string url, path, logged;
  } refusals[] = {
      {"http://downloads.example/a.apk", "/123.apk", "not an https address"},
      {"file:///sdcard/a.apk", "/123.apk", "not an https address"},
      {"https:///a.apk", "/123.apk", "names no host"},
      {"https://downloads.example/a b.apk", "/123.apk", "spaces or control characters"},
      {"https://downloads.example/a.apk", "/../123.apk", "leaves the data folder"},
      {"https://downloads.example/a.apk", "", "leaves the data folder"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.url + " " + r.path);
    component<WxLogin>("WxLogin")->shengJi(r.url, engine::dataDir() + r.path);
    EXPECT_TRUE(hostCalls("downloadAPK").empty());
    EXPECT_TRUE(logHas("WxLogin.shengJi: refused")) << r.logged;
  }
  // The popup stays open with the earlier https offer while the configuration changes. No call
  // follows, so the link is read at the click and not kept from the opening.
  Common::get().configs = offering("1.0.10", {"x"}, "http://downloads.example/a.apk");
  click(std::string(kPopup) + "/node_kk/btn_shengJi");
  EXPECT_TRUE(hostCalls("downloadAPK").empty());
}

TEST_F(PopupsTest, TheHostsProgressMovesTheSliderAndItsPercent) {
  Common::get().configs = offering("1.0.10");
  node(kPopup)->setActive(true);
  // The percent is rounded to a whole number while the slider keeps the exact value: 0.456 gives
  // 45.6, shown as 46%.
  struct Case {
    const char* sent;
    float value;
    const char* shown;
  } cases[] = {{"0.456", 0.456f, "46%"}, {"1", 1.f, "100%"}, {"0", 0.f, "0%"},
               {"0.125", 0.125f, "12%"},  // a half goes to the even neighbour
               {"0.5", 0.5f, "50%"}};
  for (const Case& c : cases) {
    engine.host().postMessage("WxLogin", "setShengJiJinDu", c.sent);
    // A frame passes between the host's message and the reading of the slider.
    frames(1);
    EXPECT_FLOAT_EQ(sliderValue(), c.value) << c.sent;
    EXPECT_EQ(percent(), c.shown) << c.sent;
  }
  // The last good message was 0.5, so this is the state each junk message must leave alone. "nan"
  // needs its own refusal, since common number parsers accept it.
  for (const char* junk : {"abc", "", "0.5x", "nan"}) {
    engine::log::takeRecent();
    engine.host().postMessage("WxLogin", "setShengJiJinDu", junk);
    frames(1);
    EXPECT_FLOAT_EQ(sliderValue(), 0.5f) << junk;
    EXPECT_EQ(percent(), "50%") << junk;
    EXPECT_TRUE(logHas("is not a number; the popup stays as it was")) << junk;
  }
  // Showing the popup again starts the slider over.
  node(kPopup)->setActive(false);
  node(kPopup)->setActive(true);
  EXPECT_FLOAT_EQ(sliderValue(), 0.f);
}

}  // namespace
