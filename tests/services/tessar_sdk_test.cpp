// The reward backend client against the reference server, which checks each call's names, order,
// nonce, timestamp and signature on its own; the answer forms; and the key-list readers.
#include <map>

#include "foundation/player_data.h"
#include "services/tessarGameConfigs.h"
#include "services/tessarSDK.h"
#include "tests/foundation/served_fixture.h"

namespace {

using nlohmann::json;

class TessarSdkTest : public ServedTest {
 protected:
  void SetUp() override {
    ServedTest::SetUp();
    // Set after the base SetUp and undone before the base TearDown, since the address outlives the
    // fixture.
    tessarSDK::url = server.root() + "api/v1/";
  }
  void TearDown() override {
    tessarSDK::url = tessarSDK::defaultUrl();
    ServedTest::TearDown();
  }
  // Lets the transfers finish (answers or not) and gives the server's records by operation.
  std::map<std::string, json> settle() {
    // Waits for the transfers and not for callbacks, because a refused or failed call may never
    // run its callback.
    pump([&] { return engine.web().inFlight() == 0; });
    // Lets callbacks of transfers that have just ended run before the caller looks at their
    // results.
    frames(2);
    std::map<std::string, json> byOp;
    // The last request of an operation wins, so a test that repeats a call sees the newest record.
    for (auto& r : server.requests()) byOp[r["op"].get<std::string>()] = r;
    return byOp;
  }
};

TEST_F(TessarSdkTest, EveryCallIsSignedAsTheBackendChecksIt) {
  PlayerData::setToken("t&k=1 令牌");
  PlayerData::setCode("c#d e");
  std::map<std::string, json> answers;
  // Makes a callback that files its answer under the operation's name. The name is captured by
  // value because the parameter is gone once keep returns; the map outlives the calls and is
  // captured by reference.
  auto keep = [&](const char* op) { return [&answers, op](const json& d) { answers[op] = d; }; };
  bool loggedIn = false;
  // Login hands over a typed object instead of JSON, so it cannot use keep and is tracked by its
  // own flag.
  tessarSDK::login([&](const httpJsonObj_login::Root& r) {
    loggedIn = true;
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.data.expires_in, 7200);
    EXPECT_EQ(r.data.token.rfind("tok-", 0), 0u);
  });
  tessarSDK::user(keep("user"));
  tessarSDK::adventures(keep("adventures"));
  tessarSDK::configs(keep("configs"));
  tessarSDK::signs(keep("signs"));
  tessarSDK::stage_complete(47, keep("stage_complete"));
  tessarSDK::withdraw_config(keep("withdraw_config"));
  tessarSDK::check_vc(keep("check_vc"));
  tessarSDK::withdraw(3, keep("withdraw"));
  tessarSDK::withdraw_records(keep("withdraw_records"));
  tessarSDK::member_real_name("张 三&=#", "11010519491231002X", keep("member_real_name"));
  tessarSDK::piggy_bank_show(keep("piggy_bank_show"));
  tessarSDK::piggy_bank_to_account(keep("piggy_bank_to_account"));
  tessarSDK::report_hardware("oa id&1", keep("report_hardware"));
  tessarSDK::task_state(keep("task_state"));
  tessarSDK::task_complete("task=7&x", "1", keep("task_complete"));
  tessarSDK::activity(keep("activity"));
  tessarSDK::activity_goods("act 5#", keep("activity_goods"));
  tessarSDK::select_act_goods("act/6", keep("select_act_goods"));
  tessarSDK::goods_exchange_record("2&page=9", keep("goods_exchange_record"));
  tessarSDK::voucher_record("第3页", keep("voucher_record"));
  tessarSDK::get_activity_task_state(keep("get_activity_task_state"));
  auto seen = settle();
  // Each of the 22 calls above has an operation of its own, so a call that never reached the
  // server shows as a smaller count.
  ASSERT_EQ(seen.size(), 22u);
  for (auto& [op, r] : seen) EXPECT_EQ(r["verdict"], "ok") << op << ": " << r.dump();
  EXPECT_TRUE(loggedIn);
  // One fewer than the operations, because login does not write to this map.
  EXPECT_EQ(answers.size(), 21u);
  EXPECT_EQ(seen["login"]["names"], json({"appid", "code", "timestamp", "signature"})) << "no nonce, no token";
  // The names are listed in the order they were sent, and the signature comes last. Comparing
  // arrays makes a changed order fail, not only a missing name.
  EXPECT_EQ(seen["task_complete"]["names"],
            json({"is_allot_piggy", "code", "timestamp", "nonce", "task_id", "appid", "token", "signature"}));
  EXPECT_EQ(seen["task_complete"]["params"]["task_id"], "task=7&x");
  EXPECT_EQ(seen["member_real_name"]["params"]["real_name"], "张 三&=#");
  // Sent without escaping, this would split into page=2 and a second page=9.
  EXPECT_EQ(seen["goods_exchange_record"]["params"]["page"], "2&page=9");
  EXPECT_EQ(seen["voucher_record"]["params"]["page"], "第3页");
  // The stage number is passed as an integer and travels as text.
  EXPECT_EQ(seen["stage_complete"]["params"]["stage_id"], "47");
  EXPECT_EQ(seen["report_hardware"]["params"]["token"], "t&k=1 令牌");
  // The server's echo shows that the value came through whole and that its answer was handed on
  // with it.
  EXPECT_EQ(answers["activity_goods"]["data"]["echo"]["act_id"], "act 5#");
  // Neither the signing key nor the login token, which starts with tok-, may appear in a line
  // written by these calls.
  for (auto& line : engine::log::takeRecent()) {
    EXPECT_EQ(line.find(Common::get().appKey), std::string::npos) << line;
    EXPECT_EQ(line.find("tok-"), std::string::npos) << "the login answer is not logged: " << line;
  }
}

TEST_F(TessarSdkTest, ReportHardwareSignsOnlyWhatItSendsWithoutLogin) {
  bool answered = false;
  // No token is set in this test, and the names below have none, whereas the test above finds one
  // in the same call. The verdict shows that the signature covers the shorter list.
  tessarSDK::report_hardware("oaid-1", [&](const json&) { answered = true; });
  auto seen = settle();
  EXPECT_TRUE(answered);
  EXPECT_EQ(seen["report_hardware"]["names"], json({"timestamp", "nonce", "oaid", "appid", "signature"}));
  EXPECT_EQ(seen["report_hardware"]["verdict"], "ok");
}

TEST_F(TessarSdkTest, RefusalsReachOnlyPassThroughCallers) {
  // The server now answers with code 1 and a msg, which is still a well-formed answer.
  server.control({{"fault", "code1"}});
  json withdrawn;
  bool gatedCalled = false, loginCalled = false, configsCalled = false;
  // Withdraw passes the refusal on, so its caller can read code and msg. The three calls after it
  // keep their callbacks for a success.
  tessarSDK::withdraw(9, [&](const json& d) { withdrawn = d; });
  tessarSDK::signs([&](const json&) { gatedCalled = true; });
  tessarSDK::login([&](const httpJsonObj_login::Root&) { loginCalled = true; });
  tessarSDK::configs([&](const json&) { configsCalled = true; });
  settle();
  EXPECT_EQ(withdrawn["code"], 1);
  EXPECT_EQ(withdrawn["msg"], "refused");
  EXPECT_FALSE(gatedCalled || loginCalled || configsCalled);
  // Taking the lines empties the log, so they are kept here for both checks.
  const auto lines = engine::log::takeRecent();
  auto has = [&](const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](auto& l) { return l.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(has("tessarSDK.signs:{\"code\": 1"));
  // Signs logs the refused answer itself; login logs only the code, so nothing from a login answer
  // gets into the log.
  EXPECT_TRUE(has("tessarSDK.login:refused with code 1"));

  // Here no usable answer exists, so even withdraw, which passes refusals on, must not call back.
  // One log line is all that tells of the failure.
  for (const char* fault : {"notjson", "cut", "status500"}) {
    server.control({{"fault", fault}});
    bool called = false;
    tessarSDK::withdraw(1, [&](const json&) { called = true; });
    settle();
    EXPECT_FALSE(called) << fault;
    EXPECT_TRUE(logHas("tessarSDK.withdraw:")) << fault;
  }
}

TEST_F(TessarSdkTest, ConfigsWritesOneLinePerRecordBeforeTheCallback) {
  // Two values are text and one is an array, to show how each is written to the log.
  const json records = json::parse(R"([
    {"config_name": "版本", "config_key": "front_newest_version", "config_val": "1.0.3"},
    {"config_name": "size", "config_key": "front_newest_version_size", "config_val": "48MB"},
    {"config_name": "lines", "config_key": "front_newest_version_content", "config_val": ["a", "b"]}])");
  server.control({{"keyList", records}});
  size_t linesAtCallback = 0;
  std::vector<std::string> lines;
  // The log is taken inside the callback, so it can hold only lines written before it. Lines
  // written afterwards would be missing from the comparison below.
  tessarSDK::configs([&](const json& d) {
    for (auto& l : engine::log::takeRecent()) lines.push_back(l);
    linesAtCallback = lines.size();
    EXPECT_EQ(d["data"], records);
  });
  settle();
  ASSERT_GT(linesAtCallback, 0u);
  std::vector<std::string> numbered;
  // Cuts off whatever the log puts before the tag and passes over lines of other calls.
  for (auto& l : lines)
    if (l.find("tessarSDK.游戏配置:") != std::string::npos) numbered.push_back(l.substr(l.find("tessarSDK.")));
  // Each line holds position, name, key and value, counted from 0. Text is written without quotes,
  // while an array appears as compact JSON.
  EXPECT_EQ(numbered, (std::vector<std::string>{"tessarSDK.游戏配置:0:版本:front_newest_version:1.0.3",
                                                "tessarSDK.游戏配置:1:size:front_newest_version_size:48MB",
                                                "tessarSDK.游戏配置:2:lines:front_newest_version_content:[\"a\",\"b\"]"}));
}

TEST_F(TessarSdkTest, ThePopupsFourReadersOnAKeyListDocument) {
  json served;
  // No key list is set here, so the server's own one is read, and the expected values below belong
  // to it.
  tessarSDK::configs([&](const json& d) { served = d; });
  settle();
  ASSERT_TRUE(served.is_object());
  EXPECT_EQ(tessarGameConfigs::front_newest_version(served), "1.0.3");
  EXPECT_EQ(tessarGameConfigs::front_newest_version_size(served), "48.5MB");
  EXPECT_EQ(tessarGameConfigs::front_newest_version_content(served), json({"New levels", "Faster bees"}));
  EXPECT_EQ(tessarGameConfigs::front_newest_apk_link(served), "https://example.invalid/buzzpaw-1.0.3.apk");
  EXPECT_EQ(tessarGameConfigs::front_vi_allow_num(served), 12) << "an integer given as its text";
  EXPECT_EQ(tessarGameConfigs::front_show_banner_switch(served), true) << "a boolean given as its text";

  json lacking = served;
  // Position 3 holds the link's record. Those behind it move up, and the reader must give nothing
  // instead of a neighbour's value.
  lacking["data"].erase(3);
  engine::log::takeRecent();
  EXPECT_EQ(tessarGameConfigs::front_newest_apk_link(lacking), std::nullopt);
  EXPECT_TRUE(logHas("tessarGameConfigs.front_newest_apk_link: index error"));
  // A document without data gives no value, just as a missing record does.
  EXPECT_EQ(tessarGameConfigs::front_fragment_level_num(json::parse(R"({"code": 0})")), std::nullopt);
  json wrong = served;
  // Position 4 holds the number's record. Text that is no integer gives no value, not 0.
  wrong["data"][4]["config_val"] = "twelve";
  EXPECT_EQ(tessarGameConfigs::front_vi_allow_num(wrong), std::nullopt);
}

}  // namespace
