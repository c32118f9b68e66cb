// The boot's remote-configuration callback: the master switch, each enable flag, and a document
// that breaks off partway.
#include "foundation/player_data.h"
#include "services/remote_config.h"
#include "tests/foundation/foundation_fixture.h"

namespace {

using nlohmann::json;

// Every item enabled with values unlike the defaults.
json fullDocument() {
  // An ad switch has no data member: its enable is the value itself, so false here means no such
  // ads, not an item to be skipped.
  return json::parse(R"({"code": 0, "data": {
    "enable": true,
    "array_guanQiaPaiXu": {"enable": true, "data": "3,1,2"},
    "array_piFuJieSuoShunXu": {"enable": true, "data": "ndog_2,ndog_1"},
    "bool_interstitial": {"enable": false},
    "bool_rewarded": {"enable": false},
    "bool_banner": {"enable": false},
    "array_interstitial_guanQia": {"enable": true, "data": "5,3"},
    "float_interstitial_second": {"enable": true, "data": 30.5}}})");
}

using Strings = std::vector<std::string>;

// No server is involved: the tests hand documents straight to RemoteConfig::apply.
class RemoteConfigTest : public FoundationTest {};

TEST_F(RemoteConfigTest, MasterSwitchOffKeepsEverythingButTheDocument) {
  json doc = fullDocument();
  // The items' own flags stay on, so only the master switch can hold their values back.
  doc["data"]["enable"] = false;
  RemoteConfig::apply(doc);
  ASSERT_TRUE(Common::get().configs.has_value());
  // The document is stored even with the switch off, and unchanged, for readers that look at it
  // later.
  EXPECT_EQ(*Common::get().configs, doc);
  EXPECT_EQ(Common::get().guanQiaPaiXu, Common::defaultLevelOrder());
  EXPECT_EQ(Common::get().piFuJieSuoShunXu, Common::defaultSkinOrder());
  EXPECT_TRUE(Common::get().interstitial && Common::get().rewarded && Common::get().banner);
  EXPECT_EQ(Common::get().interstitial_guanQia, (Strings{"2", "1"}));
  EXPECT_FLOAT_EQ(Common::get().interstitial_second, 1.0f);
}

TEST_F(RemoteConfigTest, EachEnableFlagGuardsItsOwnValue) {
  struct Case {
    const char* item;
    bool enabled;
  } cases[] = {{"array_guanQiaPaiXu", true},         {"array_guanQiaPaiXu", false},
               {"array_piFuJieSuoShunXu", true},     {"array_piFuJieSuoShunXu", false},
               {"array_interstitial_guanQia", true}, {"array_interstitial_guanQia", false},
               {"float_interstitial_second", true},  {"float_interstitial_second", false}};
  for (const Case& c : cases) {
    // An item whose flag is off is left as it was, so without the reset a value from the previous
    // case would pass for a default.
    Common::resetToDefaults();
    json doc = fullDocument();
    // At most one flag is on. The case {"array_guanQiaPaiXu", true} turns on the level order and
    // turns off the other three; a case with false turns off all four.
    for (const char* item : {"array_guanQiaPaiXu", "array_piFuJieSuoShunXu", "array_interstitial_guanQia",
                             "float_interstitial_second"})
      doc["data"][item]["enable"] = c.enabled && std::string(item) == c.item;
    RemoteConfig::apply(doc);
    const std::string item = c.item;
    const Strings levels = c.enabled && item == "array_guanQiaPaiXu" ? Strings{"3", "1", "2"} : Common::defaultLevelOrder();
    const Strings skins =
        c.enabled && item == "array_piFuJieSuoShunXu" ? Strings{"ndog_2", "ndog_1"} : Common::defaultSkinOrder();
    const Strings schedule = c.enabled && item == "array_interstitial_guanQia" ? Strings{"5", "3"} : Strings{"2", "1"};
    EXPECT_EQ(Common::get().guanQiaPaiXu, levels) << item << c.enabled;
    EXPECT_EQ(Common::get().piFuJieSuoShunXu, skins) << item << c.enabled;
    EXPECT_EQ(Common::get().interstitial_guanQia, schedule) << item << c.enabled;
    // The served 30.5 appears only in the case that enables this item; the other seven keep 1.0.
    EXPECT_FLOAT_EQ(Common::get().interstitial_second, c.enabled && item == "float_interstitial_second" ? 30.5f : 1.0f);
    // The three ad switches have no flag of their own: they follow the document whenever it is on.
    EXPECT_FALSE(Common::get().interstitial || Common::get().rewarded || Common::get().banner);
  }
}

TEST_F(RemoteConfigTest, ABrokenEntryStopsTheCallbackThereAndThePlayerDataStays) {
  PlayerData::setGuanQiaDeFen("3,0,1");
  json doc = fullDocument();
  // Text that is no boolean, placed between the interstitial and banner switches. What was read
  // before it stays applied, without a rollback; what follows keeps its defaults.
  doc["data"]["bool_rewarded"]["enable"] = "yes";
  RemoteConfig::apply(doc);
  EXPECT_EQ(Common::get().guanQiaPaiXu, (Strings{"3", "1", "2"}));
  EXPECT_FALSE(Common::get().interstitial);
  EXPECT_TRUE(Common::get().rewarded && Common::get().banner);
  EXPECT_EQ(Common::get().interstitial_guanQia, (Strings{"2", "1"}));
  EXPECT_TRUE(logHas("orvinGameConfigs.bool_rewarded: not a boolean: \"yes\""));
  // The break in the configuration leaves the stored level scores as they were.
  EXPECT_EQ(PlayerData::getGuanQiaDeFen(), "3,0,1");

  // Without this the order and switch applied above would still stand and blur the next checks.
  Common::resetToDefaults();
  doc = fullDocument();
  // A missing entry fails already when its enable flag is read. That comes after the level order
  // and before the ad switches, so interstitial keeps its true.
  doc["data"].erase("array_piFuJieSuoShunXu");
  RemoteConfig::apply(doc);
  EXPECT_EQ(Common::get().guanQiaPaiXu, (Strings{"3", "1", "2"}));
  EXPECT_EQ(Common::get().piFuJieSuoShunXu, Common::defaultSkinOrder());
  EXPECT_TRUE(Common::get().interstitial);
  EXPECT_TRUE(logHas("orvinGameConfigs.array_piFuJieSuoShunXu_enable: the document has no data.array_piFuJieSuoShunXu"));

  Common::resetToDefaults();
  // Without data the callback ends at the master switch, the first value it reads, yet the
  // document has been stored by then.
  RemoteConfig::apply(json::parse(R"({"code": 0})"));
  EXPECT_TRUE(Common::get().configs.has_value());
  EXPECT_EQ(Common::get().guanQiaPaiXu, Common::defaultLevelOrder());
  EXPECT_TRUE(logHas("orvinGameConfigs.kaiGuan_all: the document has no data"));
}

}  // namespace
