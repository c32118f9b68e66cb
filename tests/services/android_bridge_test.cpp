// The Android bridge end to end: the real binary with --platform android runs the host classes on
// an embedded Java VM (the framework replaced by the desktop stand-ins, which write down what they
// were asked), and a package is downloaded over HTTPS from a server on the loopback. Toasts and
// vibrations reach the host with their texts, the switch keeps vibrations back, messages from
// Java threads arrive as the game's toasts, progress reaches the popup's slider, and texts outside
// the Basic Multilingual Plane survive both ways.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/runner_process.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* kSlider = "Canvas/node_ui/node_tc_banBenShengJi/node_kk/slider";
constexpr const char* kActivity = "com.velmora.hivewarden.android.MainActivity";

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

class AndroidBridge : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef BUZZPAW_SANITIZED
    GTEST_SKIP() << "the embedded JVM does not run under the sanitizers: it keeps its memory to the end of the process "
                    "and handles its own memory faults; the normal build runs this test";
#endif
#ifndef BUZZPAW_HAS_JAVA
    GTEST_SKIP() << "no JDK when this build was configured: the Android bridge is not tested here "
                    "(install default-jdk-headless; scripts/setup.sh does)";
#endif
    root_ = fs::temp_directory_path() / ("buzzpaw-android-" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "data");
    fs::create_directories(root_ / "www");
    // A certificate for the loopback made now, and a trust store holding it for the Java VM.
    ASSERT_TRUE(shell("openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                      "-addext subjectAltName=IP:127.0.0.1 -keyout " + (root_ / "key.pem").string() +
                      " -out " + (root_ / "cert.pem").string()));
    ASSERT_TRUE(shell(std::string(BUZZPAW_KEYTOOL) + " -importcert -noprompt -alias loopback -file " +
                      (root_ / "cert.pem").string() + " -keystore " + (root_ / "trust.p12").string() +
                      " -storetype PKCS12 -storepass changeit"));
    // A package of 3 MiB of varied bytes, so the download reports many steps.
    package_.resize(3 << 20);
    for (size_t i = 0; i < package_.size(); ++i) package_[i] = static_cast<char>((i * 2654435761u) >> 13);
    std::ofstream(root_ / "www" / "package.apk", std::ios::binary) << package_;
    const std::string serve = "/usr/bin/python3 " + std::string(BUZZPAW_TESTS_DIR) + "/support/https_files.py " +
                              (root_ / "www").string() + " " + (root_ / "cert.pem").string() + " " +
                              (root_ / "key.pem").string() + " " + (root_ / "port").string();
    FILE* started = popen(("sh -c '" + serve + " >/dev/null 2>&1 & echo $!'").c_str(), "r");
    ASSERT_NE(started, nullptr);
    ASSERT_EQ(std::fscanf(started, "%d", &server_), 1);
    pclose(started);
    ASSERT_TRUE(waitFor([&] { return fs::exists(root_ / "port"); })) << "the HTTPS server did not start";
    port_ = readFile(root_ / "port");
  }
  void TearDown() override {
    if (server_ > 0) kill(server_, SIGTERM);
    if (!root_.empty()) fs::remove_all(root_);
  }

  // Polls until done, giving up after a minute of wall time: a JVM doing TLS on a machine busy
  // with other builds has been seen to need more than ten seconds for the download.
  static bool waitFor(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  }
  // What the Java stand-ins were asked, in order.
  std::vector<json> record() {
    std::vector<json> out;
    std::istringstream lines(readFile(root_ / "data" / "android-host.jsonl"));
    for (std::string line; std::getline(lines, line);) out.push_back(json::parse(line, nullptr, false));
    return out;
  }
  bool recorded(const json& wanted) {
    for (const json& entry : record())
      if (entry == wanted) return true;
    return false;
  }
  int countRecorded(const std::string& call) {
    int n = 0;
    for (const json& entry : record()) n += entry.value("call", "") == call;
    return n;
  }
  static std::vector<json> hostCalls(const json& eventsAnswer, const std::string& method) {
    std::vector<json> out;
    for (const json& e : eventsAnswer["events"])
      if (e["kind"] == "host" && e["method"] == method) out.push_back(e);
    return out;
  }
  // Frames (in wall time) until the runner's answer to `query` satisfies done.
  bool framesUntil(test_support::RunnerProcess& r, const std::string& query, const std::function<bool(const json&)>& done) {
    return waitFor([&] {
      r.run("frames 1");
      return done(r.run(query));
    });
  }
  bool logSays(test_support::RunnerProcess& r, const std::string& part) {
    return waitFor([&] {
      r.run("frames 1");
      const json answer = r.run("log");
      for (const json& line : answer["lines"])
        if (line.get<std::string>().find(part) != std::string::npos) return true;
      return false;
    });
  }

  fs::path root_;
  pid_t server_ = -1;
  std::string port_;
  std::string package_;
};

TEST_F(AndroidBridge, TheHostClassesOnARealJavaVm) {
  const std::string data = (root_ / "data").string();
  test_support::RunnerProcess r({"--platform", "android", "--seed", "7", "--data-dir", data},
                                {"JAVA_TOOL_OPTIONS=-Djavax.net.ssl.trustStore=" + (root_ / "trust.p12").string() +
                                 " -Djavax.net.ssl.trustStorePassword=changeit"});
  ASSERT_TRUE(r.running());
  ASSERT_EQ(r.run("until active Canvas/node_ui/node_zhuYe 10")["ok"], true);

  // The boot's vibration of 80 ms went to vibratorX as the text "80".
  json events = r.run("events");
  const auto vibrations = hostCalls(events, "vibratorX");
  ASSERT_FALSE(vibrations.empty());
  EXPECT_EQ(vibrations[0]["class"], kActivity);
  EXPECT_EQ(vibrations[0]["args"], json({"80"}));
  EXPECT_TRUE(recorded({{"call", "vibrate"}, {"ms", 80}}));

  // A toast goes to showToast with its text, characters beyond the BMP intact; no toast node.
  EXPECT_EQ(r.run("call WxLogin WxLogin.FromAndroid \"😀 𠀀 hello\"")["ok"], true);
  r.run("frames 30");
  EXPECT_TRUE(recorded({{"call", "showToast"}, {"text", "AndroidLog：😀 𠀀 hello"}}));
  EXPECT_EQ(r.run("active Canvas/node_tips")["exists"], false);

  // A message sent from a Java thread arrives as the toast the bridge makes of it.
  r.run("call WxLogin WxLogin.CorvaToAndroid echo \"from Java 😀𠀀\"");
  EXPECT_TRUE(waitFor([&] {
    r.run("frames 1");
    return recorded({{"call", "showToast"}, {"text", "AndroidLog：from Java 😀𠀀"}});
  }));

  // The vibration switch: on, a button's 100 ms reach the host; off, nothing is sent.
  r.run("tap Canvas/node_ui/node_zhuYe/btn_kaiShiYouXi");
  EXPECT_TRUE(recorded({{"call", "vibrate"}, {"ms", 100}}));
  r.run("store set pp_zhenDong int 0");
  const int before = countRecorded("vibrate");
  r.run("events");
  r.run("tap Canvas/node_ui/node_guanQiaUI/btn_shuaXin");
  r.run("seconds 0.5");
  EXPECT_EQ(countRecorded("vibrate"), before);
  EXPECT_TRUE(hostCalls(r.run("events"), "vibratorX").empty());

  // Progress from the host: 0.456 puts the slider at 0.456 and shows 46%; junk changes nothing.
  r.run("call WxLogin WxLogin.CorvaToAndroid send WxLogin setShengJiJinDu 0.456");
  EXPECT_TRUE(framesUntil(r, std::string("get ") + kSlider + " Slider.value",
                          [](const json& a) { return std::abs(a.value("value", 0.0) - 0.456) < 1e-6; }));
  EXPECT_EQ(r.run(std::string("text ") + kSlider + "/Text")["text"], "46%");
  r.run("log");
  r.run("call WxLogin WxLogin.CorvaToAndroid send WxLogin setShengJiJinDu abc");
  EXPECT_TRUE(logSays(r, "WxLogin.setShengJiJinDu: \"abc\" is not a number"));
  EXPECT_NEAR(r.run(std::string("get ") + kSlider + " Slider.value")["value"].get<double>(), 0.456, 1e-6);
  EXPECT_EQ(r.run(std::string("text ") + kSlider + "/Text")["text"], "46%");

  // Only https, and only into the data folder, reaches the host.
  const std::string target = data + "/123.apk";
  r.run("events");
  r.run("call WxLogin WxLogin.shengJi http://127.0.0.1:" + port_ + "/package.apk " + target);
  r.run("call WxLogin WxLogin.shengJi https://127.0.0.1:" + port_ + "/package.apk " + data + "/../123.apk");
  EXPECT_TRUE(hostCalls(r.run("events"), "downloadAPK").empty());

  // The download: progress in steps, then 100%, the package in place and offered for install.
  r.run("log");
  r.run("call WxLogin WxLogin.shengJi https://127.0.0.1:" + port_ + "/package.apk " + target);
  EXPECT_TRUE(framesUntil(r, std::string("get ") + kSlider + " Slider.value",
                          [](const json& a) { return a.value("value", 0.0) == 1.0; }));
  EXPECT_EQ(r.run(std::string("text ") + kSlider + "/Text")["text"], "100%");
  int steps = 0;
  const json delivered = r.run("log");
  for (const json& line : delivered["lines"])
    steps += line.get<std::string>().find("host.deliver: WxLogin.setShengJiJinDu(\"0.") != std::string::npos;
  EXPECT_GE(steps, 50) << "a progress message at each whole percent";
  EXPECT_TRUE(waitFor([&] { return countRecorded("installPackage") == 1; }));
  EXPECT_TRUE(recorded({{"call", "installPackage"}, {"path", fs::weakly_canonical(target).string()},
                        {"bytes", package_.size()}}));
  EXPECT_EQ(readFile(target), package_);
  EXPECT_FALSE(fs::exists(target + ".part"));

  // A package that is not there: the host says so, and the player sees it.
  r.run("call WxLogin WxLogin.shengJi https://127.0.0.1:" + port_ + "/missing.apk " + target);
  EXPECT_TRUE(waitFor([&] {
    r.run("frames 1");
    return recorded({{"call", "showToast"}, {"text", "AndroidLog：新版本下载失败：HTTP 404"}});
  }));
  EXPECT_EQ(readFile(target), package_) << "a failed download leaves the last package alone";
  EXPECT_EQ(r.finish(), 0);
}

TEST_F(AndroidBridge, TheUpgradeButtonDownloadsThroughTheHostAndTheSliderFollows) {
  // The start-up answer offers a later version whose package is on the loopback server.
  const std::string link = "https://127.0.0.1:" + port_ + "/package.apk";
  const json answer = {{"code", 0},
                       {"data",
                        {{"enable", false},
                         {"front_newest_version", "1.0.10"},
                         {"front_newest_version_size", "3MB"},
                         {"front_newest_version_content", {"More levels"}},
                         {"front_newest_apk_link", link}}}};
  std::ofstream(root_ / "configuration.json") << answer.dump();
  const std::string data = (root_ / "data").string();
  test_support::RunnerProcess r({"--platform", "android", "--seed", "7", "--data-dir", data, "--remote-config",
                                 (root_ / "configuration.json").string()},
                                {"JAVA_TOOL_OPTIONS=-Djavax.net.ssl.trustStore=" + (root_ / "trust.p12").string() +
                                 " -Djavax.net.ssl.trustStorePassword=changeit"});
  ASSERT_TRUE(r.running());
  ASSERT_EQ(r.run("until active Canvas/node_ui/node_zhuYe 10")["ok"], true);
  const std::string popup = "Canvas/node_ui/node_tc_banBenShengJi";
  ASSERT_EQ(r.run("until active " + popup + " 2")["ok"], true) << "home offers the later version";
  EXPECT_EQ(r.run("text " + popup + "/node_kk/text_bt")["text"], "是否升级到 1.0.10 ?");
  EXPECT_EQ(r.run(std::string("get ") + kSlider + " Slider.value")["value"], 0.0);

  r.run("events");
  r.run("log");
  const json tapped = r.run("tap " + popup + "/node_kk/btn_shengJi");
  EXPECT_EQ(tapped["hit"], popup + "/node_kk/btn_shengJi");
  const auto asked = hostCalls(r.run("events"), "downloadAPK");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]["class"], kActivity);
  EXPECT_EQ(asked[0]["args"], json({link, data + "/123.apk"}));

  // The host's progress comes back into the slider, step by step, to 100%.
  EXPECT_TRUE(framesUntil(r, std::string("get ") + kSlider + " Slider.value",
                          [](const json& a) { return a.value("value", 0.0) == 1.0; }));
  EXPECT_EQ(r.run(std::string("text ") + kSlider + "/Text")["text"], "100%");
  int steps = 0;
  const json logged = r.run("log");
  for (const json& line : logged["lines"])
    steps += line.get<std::string>().find("host.deliver: WxLogin.setShengJiJinDu(\"0.") != std::string::npos;
  EXPECT_GE(steps, 50) << "a progress message at each whole percent; the log: " << logged.dump().substr(0, 2000);
  EXPECT_TRUE(waitFor([&] { return countRecorded("installPackage") == 1; }));
  EXPECT_EQ(readFile(root_ / "data" / "123.apk"), package_);
  EXPECT_TRUE(r.run("active " + popup)["self"]) << "the popup stays up with its full slider";
  EXPECT_EQ(r.finish(), 0);
}

}  // namespace
