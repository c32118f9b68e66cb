// The configuration client over HTTPS against the reference server, which checks every signature
// on its own: the wire forms of awkward values, the boot applying a served configuration, the
// defaults kept under each fault without the boot taking a frame longer, and the readers.
#include <chrono>
#include <thread>

#include "app/front_end.h"
#include "engine/core/node.h"
#include "foundation/player_data.h"
#include "services/orvinGameConfigs.h"
#include "services/orvinGameSDK.h"
#include "services/remote_config.h"
#include "ui/new_version.h"
#include "engine/render/label.h"
#include "tests/foundation/foundation_fixture.h"
#include "tests/support/reference_server.h"

namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;

// Mixes the forms an enable flag may take: a JSON boolean, "False" and "TRUE" as text, and a
// number given as text ("12.5"). The skin order carries data while its flag is off, so a test can
// tell a skipped item from a missing one.
json servedDocument() {
  return json::parse(R"({"code": 0, "msg": "ok", "data": {
    "enable": true,
    "array_guanQiaPaiXu": {"enable": true, "data": "2,1015,1012"},
    "array_piFuJieSuoShunXu": {"enable": false, "data": "ndog_8"},
    "bool_interstitial": {"enable": false},
    "bool_rewarded": {"enable": "False"},
    "bool_banner": {"enable": false},
    "array_interstitial_guanQia": {"enable": "TRUE", "data": "4,2"},
    "float_interstitial_second": {"enable": true, "data": "12.5"}}})");
}

// The server member is built with the fixture, before SetUp runs, so its address is known there,
// and it is destroyed only after TearDown has pointed the client elsewhere.
class OrvinGameSdkTest : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    // The address is shared by the whole process and not held by the fixture, so TearDown has to
    // put the default back for the tests that follow.
    orvinGameSDK::url = server.root() + "gameConfigs/";
    // Keyed by the file name the client itself computes, so its request finds this document.
    server.control({{"configs", {{orvinGameSDK::configFileName(), servedDocument()}}}});
  }
  void TearDown() override {
    orvinGameSDK::url = orvinGameSDK::defaultUrl();
    FoundationTest::TearDown();
  }
  // Runs frames until the predicate holds. The limit is wall time, not game time, because the
  // answers come over a real socket. The predicate is tested first, so one that already holds
  // costs no frame; a timeout returns false and leaves the failing to the caller's ASSERT.
  template <class Pred>
  bool pump(engine::Engine& e, Pred done, double seconds = 20) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      e.frame(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Boots the real boot scene in an engine of its own, a few milliseconds of wall time per frame
  // (so a loopback answer can arrive while the bar fills); the frames until the game scene is up.
  int bootFrames() {
    // Only the engine is new for each boot. Common and the server's records carry over from one
    // boot to the next, so callers reset Common between boots.
    engine::Engine e;
    EXPECT_TRUE(app::startScene(e, "scenes/boot"));
    int frames = 0;
    // The cap of 400 frames is about 6.7 s of game time and, with the sleep below, at least 2 s of
    // wall time.
    while (!e.find("Canvas/node_game") && frames < 400) {
      e.frame(1.0 / 60);
      ++frames;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return frames;
  }
  // Takes the same id and key the client signs with, so the server can work out each signature for
  // itself and compare.
  test_support::ReferenceServer server{Common::get().appId, Common::get().appKey};
};

TEST_F(OrvinGameSdkTest, AwkwardValuesAreSignedRawAndSentWhole) {
  // Each of & = # + % and the space has a meaning in a query or form, and the rest needs several
  // bytes in UTF-8. The %20 is literal text: it must arrive as three characters, not as a space.
  const std::string token = "a&b=c d#e+f%20 蜜蜂 🐝";
  PlayerData::setToken(token);
  PlayerData::setCode("x=1&y=2");
  std::vector<json> answers;
  orvinGameSDK::configs([&](const json& d) { answers.push_back(d); });
  orvinGameSDK::user([&](const json& d) { answers.push_back(d); });
  orvinGameSDK::adventures([&](const json& d) { answers.push_back(d); });
  // The callbacks write to a local vector by reference, so the test waits here until all three
  // have run.
  ASSERT_TRUE(pump(engine, [&] { return answers.size() == 3; }));
  // The three answers may come in any order; look at them by operation.
  std::map<std::string, json> byOp;
  // A second request of the same operation would replace the first, so the size below counts
  // distinct operations, not requests.
  for (auto& r : server.requests()) byOp[r["op"]] = r;
  ASSERT_EQ(byOp.size(), 3u);
  // An array in a fixed order whatever the arrival: 0 is the configuration, 1 the user call, 2 the
  // adventures call.
  json seen = {byOp["gameConfigs"], byOp["orvin_user"], byOp["orvin_adventures"]};
  for (auto& r : seen) {
    EXPECT_EQ(r["verdict"], "ok") << r.dump();
    EXPECT_EQ(r["params"]["token"], token) << "the value arrives whole";
  }
  EXPECT_EQ(seen[0]["file"], "gameConfigs_Buzzpaw_1.0.2.json");
  // The configuration request has its names in alphabetical order, with the signature in the
  // middle, unlike the form call below.
  EXPECT_EQ(seen[0]["names"], json({"appid", "nonce", "signature", "timestamp", "token"}));
  EXPECT_EQ(seen[1]["names"], json({"appid", "code", "mb_token", "timestamp", "token", "nonce", "signature"}))
      << "form fields in insertion order, signature last";
  EXPECT_EQ(seen[1]["params"]["code"], "x=1&y=2");
  // Nothing here sets this field, and it is still sent, as an empty value, instead of being left
  // out.
  EXPECT_EQ(seen[1]["params"]["mb_token"], "");
  // The callback receives the whole answer, code and msg included, not just its data member.
  EXPECT_NE(std::find(answers.begin(), answers.end(), servedDocument()), answers.end());
  EXPECT_NE(seen[0]["params"]["signature"], seen[2]["params"]["signature"]);
  for (auto& line : engine::log::takeRecent()) EXPECT_EQ(line.find(Common::get().appKey), std::string::npos) << line;
}

TEST_F(OrvinGameSdkTest, PlainHttpCarriesNoSignatureToAServerThatIsNotLocal) {
  // The refusal below is expected only under this condition, so the test stops here if the
  // deployment changes. The address used next is a loopback one and is refused all the same: a
  // local address alone does not permit plain HTTP.
  ASSERT_FALSE(Common::serversAreLocal()) << "the example deployment's servers are not local";
  orvinGameSDK::url = "http://127.0.0.1:" + std::to_string(server.port()) + "/gameConfigs/";
  bool called = false;
  orvinGameSDK::configs([&](const json&) { called = true; });
  // Gives a callback put off to a later frame the chance to show itself before its absence is
  // judged.
  for (int i = 0; i < 20; ++i) engine.frame(1.0 / 60);
  EXPECT_FALSE(called);
  EXPECT_TRUE(logHas("orvinGameSDK.configs:refusing to send a signed request to http://127.0.0.1"));
  EXPECT_EQ(engine.web().inFlight(), 0u);
}

TEST_F(OrvinGameSdkTest, TheBootAppliesAServedConfigurationWithoutTakingLonger) {
  // With this switch off the boot asks for no configuration, which gives the frame count of a boot
  // without the network. The reset below turns it on again.
  Common::get().orvinGameSDK = false;
  const int baseline = bootFrames();
  EXPECT_EQ(Common::get().guanQiaPaiXu, Common::defaultLevelOrder());
  Common::resetToDefaults();
  const int served = bootFrames();
  // Frames are compared, not seconds: a boot that waited for the answer would need more of them
  // than the baseline.
  EXPECT_LE(served, baseline);
  EXPECT_EQ(Common::get().guanQiaPaiXu, (Strings{"2", "1015", "1012"}));
  EXPECT_EQ(Common::get().piFuJieSuoShunXu, Common::defaultSkinOrder()) << "its enable flag is off";
  // Covers two forms at once: false as a boolean for two switches and "False" as text for the
  // rewarded one.
  EXPECT_FALSE(Common::get().interstitial || Common::get().rewarded || Common::get().banner);
  EXPECT_EQ(Common::get().interstitial_guanQia, (Strings{"4", "2"}));
  EXPECT_FLOAT_EQ(Common::get().interstitial_second, 12.5f);
  EXPECT_EQ(PlayerData::getYiJieSuoGuanQia(), "1015") << "first-run defaults come from the built-in table";
  // One request for two boots: the baseline boot sent none.
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(OrvinGameSdkTest, EveryFaultKeepsTheDefaultsAndTheBootsLength) {
  Common::get().orvinGameSDK = false;
  // The yardstick for each fault: a boot that does not use the network at all.
  const int baseline = bootFrames();
  struct Case {
    const char* fault;
    const char* logPart;  // nothing for an answer that comes after the switch
  } cases[] = {{"refused", "orvinGameSDK.configs:Couldn't connect"},
               {"status500", "orvinGameSDK.configs:HTTP/1.1 500"},
               {"slow", nullptr},
               {"cut", "orvinGameSDK.configs:"},
               {"notjson", "orvinGameSDK.configs:the answer is not JSON"},
               {"code1", "orvinGameSDK.configs:{\"code\": 1"},
               {"huge", "orvinGameSDK.configs:the answer is larger than"}};
  for (const Case& c : cases) {
    // Undoes the switch turned off for the baseline and anything the previous fault left behind.
    Common::resetToDefaults();
    // Empties the log, so a line found below belongs to this fault and not to the one before.
    engine::log::takeRecent();
    const std::string fault = c.fault;
    // This fault needs no help from the server: the client is sent to a port where the connection
    // is refused.
    if (fault == "refused")
      orvinGameSDK::url = "https://127.0.0.1:" + std::to_string(test_support::refusedPort()) + "/gameConfigs/";
    else
      server.control({{"fault", fault}, {"slowSeconds", 4}});
    // Equality, not an upper bound: a failure must not shorten the boot either.
    EXPECT_EQ(bootFrames(), baseline) << fault;
    EXPECT_EQ(Common::get().guanQiaPaiXu, Common::defaultLevelOrder()) << fault;
    EXPECT_TRUE(Common::get().interstitial && Common::get().rewarded && Common::get().banner) << fault;
    EXPECT_FLOAT_EQ(Common::get().interstitial_second, 1.0f) << fault;
    // The code 1 answer is readable JSON, unlike the other faults' results, so whether it is kept
    // in Common is not judged here.
    if (fault != "code1") {
      EXPECT_FALSE(Common::get().configs.has_value()) << fault;
    }
    if (c.logPart) {
      EXPECT_TRUE(logHas(c.logPart)) << fault;
    }
    orvinGameSDK::url = server.root() + "gameConfigs/";
  }
}

TEST_F(OrvinGameSdkTest, ANewVersionInTheServedConfigurationIsOfferedFromHome) {
  // The server's start-up answer carries the offer beside its switches, as members of data.
  json served = servedDocument();
  served["data"]["front_newest_version"] = "1.0.10";
  served["data"]["front_newest_version_size"] = "48.6MB";
  served["data"]["front_newest_version_content"] = {"New levels", "Faster bees"};
  served["data"]["front_newest_apk_link"] = "https://downloads.example/buzzpaw-1.0.10.apk";
  // Replaces the document SetUp gave the server under the same file name.
  server.control({{"configs", {{orvinGameSDK::configFileName(), served}}}});
  new_version::resetForNewRun();
  engine::Engine e;
  ASSERT_TRUE(app::startScene(e, "scenes/boot"));
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The home page must be active, not merely present in the scene, before the popup is looked for.
  // The deadline ends the loop if the boot never gets there.
  while (!(e.find("Canvas/node_ui/node_zhuYe") && e.find("Canvas/node_ui/node_zhuYe")->activeInHierarchy()) &&
         std::chrono::steady_clock::now() < until) {
    e.frame(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(Common::get().guanQiaPaiXu, (Strings{"2", "1015", "1012"})) << "the switches were applied as ever";
  engine::Node* popup = e.find("Canvas/node_ui/node_tc_banBenShengJi");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->activeSelf());
  // A missing node or label comes back as a readable text, so the comparison fails with a message
  // instead of a null pointer ending the run.
  auto label = [&](const char* path) {
    engine::Node* n = e.find(std::string("Canvas/node_ui/node_tc_banBenShengJi/node_kk/") + path);
    auto* l = n ? n->getComponent<engine::Label>() : nullptr;
    return l ? l->text : std::string("(no label)");
  };
  EXPECT_EQ(label("text_bt"), "是否升级到 1.0.10 ?");
  EXPECT_EQ(label("text_dx"), "新版本大小：48.6MB");
  // Each content entry is written with a line break before it, hence the one at the very start.
  EXPECT_EQ(label("text"), "\nNew levels\nFaster bees");
}

TEST_F(OrvinGameSdkTest, ReadersTakeTextFormsAndRefuseOthers) {
  const json d = servedDocument();
  // The ad switch readers look at Common before their argument: with no document stored there they
  // give true, and the refusals below would go unseen.
  Common::get().configs = d;
  EXPECT_EQ(orvinGameConfigs::bool_rewarded(d), false);
  EXPECT_EQ(orvinGameConfigs::array_interstitial_guanQia_enable(d), true);
  EXPECT_EQ(orvinGameConfigs::float_interstitial_second(d), 12.5f);
  // The value is JSON source that the loops parse, so true and "true" are separate cases: a
  // boolean and a text.
  struct Case {
    const char* value;
    bool readable;
  } bools[] = {{R"(true)", true}, {R"("tRuE")", true}, {R"("false")", true}, {R"("yes")", false},
               {R"(1)", false},   {R"(null)", false},  {R"(" true")", false}};
  // Letter case does not matter, but the text must be the whole word: a leading space, another
  // word, the number 1 and null give no value.
  for (const Case& c : bools) {
    json doc = d;
    doc["data"]["bool_banner"]["enable"] = json::parse(c.value);
    EXPECT_EQ(orvinGameConfigs::bool_banner(doc).has_value(), c.readable) << c.value;
  }
  // The whole text must be a finite number: "-1e1" reads as -10, while "2.5s" is refused for its
  // tail instead of being read as 2.5.
  Case numbers[] = {{R"(3)", true}, {R"("2.25")", true}, {R"("-1e1")", true}, {R"("2.5s")", false},
                    {R"("")", false}, {R"(true)", false}, {R"("nan")", false}};
  for (const Case& c : numbers) {
    json doc = d;
    doc["data"]["float_interstitial_second"]["data"] = json::parse(c.value);
    EXPECT_EQ(orvinGameConfigs::float_interstitial_second(doc).has_value(), c.readable) << c.value;
  }
  // Without a document in Common the ad switches read true, whatever the argument.
  Common::get().configs.reset();
  EXPECT_EQ(orvinGameConfigs::bool_banner(json::object()), true);
  json doc = d;
  doc["data"]["array_guanQiaPaiXu"]["data"] = "1,,2";
  // Splitting keeps the empty piece between two commas, so "1,,2" gives three entries.
  EXPECT_EQ(orvinGameConfigs::array_guanQiaPaiXu(doc), (Strings{"1", "", "2"}));
}

TEST_F(OrvinGameSdkTest, AReaderStopsTheCallbackAtTheFirstBadValue) {
  json doc = servedDocument();
  // The banner is read after the level order and the other two ad switches but before the ad
  // schedule, so the checks below see both sides of the break.
  doc["data"]["bool_banner"]["enable"] = "maybe";
  RemoteConfig::apply(doc);
  EXPECT_EQ(Common::get().guanQiaPaiXu, (Strings{"2", "1015", "1012"})) << "applied before the bad value";
  EXPECT_FALSE(Common::get().interstitial || Common::get().rewarded);
  // Keeps its default, since its reader had no value to give.
  EXPECT_TRUE(Common::get().banner);
  EXPECT_EQ(Common::get().interstitial_guanQia, (Strings{"2", "1"})) << "not reached";
  EXPECT_TRUE(logHas("orvinGameConfigs.bool_banner: not a boolean: \"maybe\""));
}

}  // namespace
