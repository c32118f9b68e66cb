// The host bridge on a real Java VM: calls reach Java classes with their texts intact (characters
// outside the Basic Multilingual Plane included), every kind of failure on the Java side is logged
// and the game goes on, and messages sent from Java threads wait for the frame and are delivered
// on the main thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/host/host_bridge.h"
#include "engine/host/java_host.h"

#ifdef BUZZPAW_HAS_JAVA
#include "engine/host/java_vm.h"
#endif

namespace engine {
namespace {

constexpr const char* kProbe = "org.buzzpaw.enginetest.Probe";
// An emoji, a character from CJK Extension B and a Latin accent: 4-byte UTF-8 twice.
const std::string kFar = "来自安卓：😀 𠀀 é";

bool logged(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

class Heard : public Component {
 public:
  ENGINE_COMPONENT(Heard)
  std::vector<std::string> texts;
  std::thread::id thread;
  void describe(FieldVisitor& f) override {
    f.handler("FromAndroid", [this](const HandlerArgs& a) {
      texts.push_back(a.empty() ? "" : a[0]);
      thread = std::this_thread::get_id();
    });
  }
};

class JavaHostTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
#ifdef BUZZPAW_SANITIZED
    return;
#endif
    if (!java::inBuild()) return;
    std::string error;
    vmStarted_ = java::startVm(std::string(BUZZPAW_JAVA_CLASSES) + ":" + BUZZPAW_JAVA_TEST_CLASSES,
                               {"-Xmx64m", "-XX:+UseSerialGC", "-XX:TieredStopAtLevel=1"}, error);
    vmError_ = error;
  }
  void SetUp() override {
#ifdef BUZZPAW_SANITIZED
    GTEST_SKIP() << "the embedded JVM does not run under the sanitizers: it keeps its memory to the end of the process "
                    "and handles its own memory faults; the normal build runs this test";
#endif
    if (!java::inBuild()) GTEST_SKIP() << "no JDK when this build was configured: the Java bridge is not tested here "
                                          "(install default-jdk-headless; scripts/setup.sh does)";
    ASSERT_TRUE(vmStarted_) << vmError_;
    ComponentRegistry::instance().add<Heard>();
    std::string error;
    ASSERT_TRUE(java::connect(engine_.host(), error)) << error;
    Node* root = engine_.createNode("WxLogin");
    heard_ = root->addComponent<Heard>();
    seen();
    log::takeRecent();
  }
  // What the probe was handed since the last look, read straight from the Java side.
  std::string seen() {
#ifdef BUZZPAW_HAS_JAVA
    JNIEnv* e = java_detail::env();
    jclass probe = e->FindClass("org/buzzpaw/enginetest/Probe");
    jmethodID take = e->GetStaticMethodID(probe, "takeSeen", "()Ljava/lang/String;");
    auto value = static_cast<jstring>(e->CallStaticObjectMethod(probe, take));
    std::string out = java_detail::text(e, value).value_or("<null>");
    e->DeleteLocalRef(value);
    e->DeleteLocalRef(probe);
    return out;
#else
    return {};
#endif
  }
  // Frames until the listener heard `count` messages or two seconds of wall time passed.
  void waitForMessages(size_t count) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (heard_->texts.size() < count && std::chrono::steady_clock::now() < until) {
      engine_.frame(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  static bool vmStarted_;
  static std::string vmError_;
  Engine engine_;
  Heard* heard_ = nullptr;
};
bool JavaHostTest::vmStarted_ = false;
std::string JavaHostTest::vmError_;

TEST_F(JavaHostTest, CallsReachJavaWithTheirTextsIntact) {
  HostBridge& host = engine_.host();
  host.call(kProbe, "take", {kFar});
  host.call(kProbe, "measure", {"😀"});
  host.call(kProbe, "answer", {"a", ""});
  host.callStatic(kProbe, "still", {"s"});
  host.callStatic(kProbe, "becomeActivity");
  host.callActivity("take", {"on the activity"});
  const HostObjectId kept = host.keep(kProbe);
  EXPECT_NE(kept, 0u);
  host.callKept(kept, "take", {"kept"});
  host.release(kept);
  EXPECT_EQ(seen(), "take:" + kFar + ";units:2,codepoints:1;answer:a|;static:s;take:on the activity;take:kept;");
  EXPECT_FALSE(logged(log::takeRecent(), "warning:"));
}

TEST_F(JavaHostTest, JavaFailuresAreLoggedAndTheGameGoesOn) {
  HostBridge& host = engine_.host();
  host.call("org.buzzpaw.enginetest.Missing", "take", {"x"});
  host.call(kProbe, "noSuchMethod", {"x"});
  host.call(kProbe, "take", {"one", "too many"});
  host.call(kProbe, "refuse", {"this"});
  host.callStatic(kProbe, "take", {"not static"});
  EXPECT_EQ(host.keep("org.buzzpaw.enginetest.Missing"), 0u);
  host.callKept(12345, "take", {"x"});
  const auto lines = log::takeRecent();
  EXPECT_TRUE(logged(lines, "warning: host.call: org.buzzpaw.enginetest.Missing.take failed: java.lang.NoClassDefFoundError"));
  EXPECT_TRUE(logged(lines, "warning: host.call: org.buzzpaw.enginetest.Probe.noSuchMethod failed: no method noSuchMethod "
                            "taking 1 strings"));
  EXPECT_TRUE(logged(lines, "Probe.take failed: no method take taking 2 strings"));
  EXPECT_TRUE(logged(lines, "Probe.refuse failed: the host threw java.lang.IllegalStateException: refused this"));
  EXPECT_TRUE(logged(lines, "warning: host.callStatic: org.buzzpaw.enginetest.Probe.take failed: no method take"));
  EXPECT_TRUE(logged(lines, "warning: host.keep: org.buzzpaw.enginetest.Missing failed"));
  EXPECT_TRUE(logged(lines, "warning: host.callKept: no kept object 12345"));
  host.call(kProbe, "take", {"after"});
  EXPECT_EQ(seen(), "take:after;") << "nothing is left pending in the VM";
}

TEST_F(JavaHostTest, MessagesFromJavaThreadsArriveOnTheMainThreadAtTheFrame) {
  HostBridge& host = engine_.host();
  host.callStatic(kProbe, "reply", {"WxLogin", "FromAndroid", kFar});
  // The reply thread has had ample time, but nothing is delivered outside a frame.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(heard_->texts.empty());
  waitForMessages(1);
  ASSERT_EQ(heard_->texts, std::vector<std::string>{kFar});
  EXPECT_EQ(heard_->thread, std::this_thread::get_id());

  // Null names and texts from Java are not a crash: the message names no node and is dropped.
  host.callStatic(kProbe, "replyNulls");
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  std::vector<std::string> lines;
  while (!logged(lines, "host.deliver: no active node \"\"") && std::chrono::steady_clock::now() < until) {
    engine_.frame(1.0 / 60);
    auto more = log::takeRecent();
    lines.insert(lines.end(), more.begin(), more.end());
  }
  EXPECT_TRUE(logged(lines, "host.deliver: no active node \"\" for .FromAndroid; message dropped"));
  EXPECT_EQ(heard_->texts.size(), 1u);
}

}  // namespace
}  // namespace engine
