// The host bridge: calls recorded in order (or handed to a platform backend), and host messages
// held until the frame delivers them to the named node's handler, from whatever thread they came.
#include "engine/host/host_bridge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/events.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace engine {
namespace {

using nlohmann::json;

// Matches a part of any line, so a test can name just the words that matter to it.
bool logged(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

constexpr const char* kActivity = "com.velmora.hivewarden.android.MainActivity";

TEST(HostBridgeTest, CallsAreRecordedInTheOrderMade) {
  // Empties the record and the log first, since both are compared below and may hold entries from
  // earlier tests.
  events::take();
  log::takeRecent();
  HostBridge host;
  host.call(kActivity, "showToast", {"来自安卓：你好"});
  host.vibrate(80);
  host.callStatic("com.example.Player", "currentActivity");
  host.call(kActivity, "downloadAPK", {"https://example.invalid/a.apk", "/data/123.apk"});
  // Refused with a warning and not recorded, which is why five calls give four entries below.
  host.vibrate(-5);

  // The "static" flag is what tells callStatic from call, and a call without arguments is recorded
  // with an empty list.
  const std::vector<json> expected = {
      {{"kind", "host"}, {"class", kActivity}, {"method", "showToast"}, {"args", {"来自安卓：你好"}}, {"static", false}},
      {{"kind", "vibrate"}, {"ms", 80}},
      {{"kind", "host"}, {"class", "com.example.Player"}, {"method", "currentActivity"}, {"args", json::array()},
       {"static", true}},
      {{"kind", "host"}, {"class", kActivity}, {"method", "downloadAPK"},
       {"args", {"https://example.invalid/a.apk", "/data/123.apk"}}, {"static", false}},
  };
  EXPECT_EQ(events::take(), expected);
  const auto lines = log::takeRecent();
  EXPECT_TRUE(logged(lines, "info: host.call: ") && logged(lines, "showToast"));
  EXPECT_TRUE(logged(lines, "warning: host.vibrate: negative duration -5"));
}

// Writes one line for each call, with the arguments reduced to their number: call("A", "m", {"1",
// "2"}) becomes "new A.m/2". The list belongs to the test, because the bridge takes ownership of
// the backend, and it has to outlive the bridge.
class RecordingBackend : public HostBackend {
 public:
  explicit RecordingBackend(std::vector<std::string>& seen) : seen_(seen) {}
  void call(const std::string& c, const std::string& m, const std::vector<std::string>& args) override {
    seen_.push_back("new " + c + "." + m + "/" + std::to_string(args.size()));
  }
  void callStatic(const std::string& c, const std::string& m, const std::vector<std::string>& args) override {
    seen_.push_back("static " + c + "." + m + "/" + std::to_string(args.size()));
  }
  void callActivity(const std::string& m, const std::vector<std::string>& args) override {
    seen_.push_back("activity." + m + "/" + std::to_string(args.size()));
  }
  HostObjectId keep(const std::string& c) override {
    seen_.push_back("keep " + c);
    // Any id but 0 would do, since the bridge treats 0 as no object; the fixed 7 can be recognised
    // in the later lines.
    return 7;
  }
  void callKept(HostObjectId o, const std::string& m, const std::vector<std::string>& args) override {
    seen_.push_back("kept " + std::to_string(o) + "." + m + "/" + std::to_string(args.size()));
  }
  void release(HostObjectId o) override { seen_.push_back("release " + std::to_string(o)); }
  void vibrate(int ms) override { seen_.push_back("vibrate " + std::to_string(ms)); }

 private:
  std::vector<std::string>& seen_;
};

TEST(HostBridgeTest, APlatformBackendReplacesTheDesktopOne) {
  events::take();
  std::vector<std::string> seen;
  HostBridge host;
  host.setBackend(std::make_unique<RecordingBackend>(seen));
  // Passing null leaves the current backend in place: the calls below still have to reach the
  // recording one.
  host.setBackend(nullptr);
  host.call("A", "m", {"1", "2"});
  host.callStatic("B", "s");
  host.vibrate(30);
  host.callActivity("echo", {"x"});
  const HostObjectId kept = host.keep("C");
  host.callKept(kept, "k");
  // The bridge drops calls on object 0 itself, so neither this one nor release(0) adds a line.
  host.callKept(0, "lost");
  host.release(kept);
  host.release(0);
  EXPECT_EQ(seen, (std::vector<std::string>{"new A.m/2", "static B.s/0", "vibrate 30", "activity.echo/1", "keep C",
                                            "kept 7.k/0", "release 7"}))
      << "a call on no object never reaches the backend";
  EXPECT_TRUE(events::take().empty()) << "the desktop host is out of the way";
}

// Stands for the game's components that receive host messages.
class HostListener : public Component {
 public:
  ENGINE_COMPONENT(HostListener)
  std::vector<std::string> heard;
  // Optional, and run after the message is added to heard, so the hook already sees the current
  // message counted.
  std::function<void()> onMessage;
  void describe(FieldVisitor& f) override {
    f.handler("FromAndroid", [this](const HandlerArgs& args) {
      heard.push_back("FromAndroid:" + args.at(0));
      if (onMessage) onMessage();
    });
    f.handler("setShengJiJinDu", [this](const HandlerArgs& args) {
      // std::stof throws on text that is not a number, and it does so before anything is added to
      // heard. std::to_string prints six decimals, so "0.5" is heard as "progress:0.500000".
      heard.push_back("progress:" + std::to_string(std::stof(args.at(0))));
    });
  }
  // Leaves a mark in the same list as the messages, so that their order within a frame can be
  // compared.
  void update() override { heard.push_back("update"); }
};

// A second kind on the same node: a message goes to the first component that has the handler.
class OtherListener : public Component {
 public:
  ENGINE_COMPONENT(OtherListener)
  std::vector<std::string> heard;
  void describe(FieldVisitor& f) override {
    f.handler("only_here", [this](const HandlerArgs& args) { heard.push_back(args.at(0)); });
    // An entry starting with "wrong:" would show that the search went past the first component
    // with this handler.
    f.handler("FromAndroid", [this](const HandlerArgs& args) { heard.push_back("wrong:" + args.at(0)); });
  }
};

class HostDeliveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Node* root = engine_.createNode("Canvas");
    node_ = engine_.createNode("WxLogin", root);
    // The order of these two calls matters: HostListener has to come first to win the handler name
    // that both declare.
    listener_ = node_->addComponent<HostListener>();
    other_ = node_->addComponent<OtherListener>();
    log::takeRecent();
  }
  Engine engine_;
  Node* node_ = nullptr;
  HostListener* listener_ = nullptr;
  OtherListener* other_ = nullptr;
};

TEST_F(HostDeliveryTest, MessagesWaitForDeliveryThenReachTheNamedHandler) {
  HostBridge& host = engine_.host();
  host.postMessage("WxLogin", "FromAndroid", "hello");
  host.postMessage("WxLogin", "setShengJiJinDu", "0.5");
  // HostListener has no such handler, so the search has to go on to the second component of the
  // node.
  host.postMessage("WxLogin", "only_here", "second component");
  EXPECT_TRUE(listener_->heard.empty()) << "nothing runs before the frame delivers";
  host.deliver(engine_);
  // No "update" entry appears, because deliver() is called directly and no frame is run.
  EXPECT_EQ(listener_->heard, (std::vector<std::string>{"FromAndroid:hello", "progress:0.500000"}));
  EXPECT_EQ(other_->heard, (std::vector<std::string>{"second component"}));
  host.deliver(engine_);
  EXPECT_EQ(listener_->heard.size(), 2u) << "each message is delivered once";
}

TEST_F(HostDeliveryTest, TheFrameDeliversBeforeUpdateHooks) {
  engine_.host().postMessage("WxLogin", "FromAndroid", "early");
  engine_.frame(1.0 / 60);
  ASSERT_GE(listener_->heard.size(), 2u);
  EXPECT_EQ(listener_->heard[0], "FromAndroid:early");
  EXPECT_EQ(listener_->heard[1], "update");
}

TEST_F(HostDeliveryTest, UndeliverableMessagesAreDroppedWithAWarning) {
  HostBridge& host = engine_.host();
  // The third argument creates the node inactive: it exists and has the handler, yet counts as not
  // found.
  Node* hidden = engine_.createNode("Hidden", nullptr, false);
  auto* hiddenListener = hidden->addComponent<HostListener>();
  struct Case {
    const char* node;
    const char* method;
    const char* text;
    const char* warning;
  };
  // Covers a missing node, an inactive one, a method without a handler, and a handler that throws.
  const Case cases[] = {
      {"NoSuchNode", "FromAndroid", "x", "host.deliver: no active node \"NoSuchNode\""},
      {"Hidden", "FromAndroid", "x", "host.deliver: no active node \"Hidden\""},
      {"WxLogin", "noSuchMethod", "x", "noSuchMethod"},
      {"WxLogin", "setShengJiJinDu", "not a number", "host.deliver: WxLogin.setShengJiJinDu failed"},
  };
  for (const Case& c : cases) {
    host.postMessage(c.node, c.method, c.text);
    // A valid message queued behind the failing one: a failure may cost only its own message, not
    // the rest of the queue.
    host.postMessage("WxLogin", "FromAndroid", "after");
    host.deliver(engine_);
    // Taking the lines empties the log, so a warning from one case cannot satisfy the next.
    const auto lines = log::takeRecent();
    EXPECT_TRUE(logged(lines, "warning: ") && logged(lines, c.warning)) << c.node << "." << c.method;
    EXPECT_EQ(listener_->heard, (std::vector<std::string>{"FromAndroid:after"})) << c.node << "." << c.method;
    listener_->heard.clear();
  }
  EXPECT_TRUE(hiddenListener->heard.empty());
}

TEST_F(HostDeliveryTest, AMessagePostedWhileDeliveringWaitsForTheNextDelivery) {
  HostBridge& host = engine_.host();
  listener_->onMessage = [&] {
    // Only the first message is answered; without the condition, the reply would post another
    // reply on its own delivery.
    if (listener_->heard.size() == 1) host.postMessage("WxLogin", "FromAndroid", "reply");
  };
  host.postMessage("WxLogin", "FromAndroid", "first");
  // A delivery covers the messages that were waiting when it began, so a handler that keeps
  // posting cannot hold up the frame for ever.
  host.deliver(engine_);
  EXPECT_EQ(listener_->heard, (std::vector<std::string>{"FromAndroid:first"}));
  host.deliver(engine_);
  EXPECT_EQ(listener_->heard, (std::vector<std::string>{"FromAndroid:first", "FromAndroid:reply"}));
}

TEST_F(HostDeliveryTest, MessagesFromManyThreadsAllArriveInEachThreadsOrder) {
  HostBridge& host = engine_.host();
  constexpr int kThreads = 4;
  constexpr int kEach = 500;
  std::vector<std::thread> senders;
  for (int t = 0; t < kThreads; ++t)
    senders.emplace_back([&host, t] {
      // The number carries both sender and position: message 7 of thread 2 is 2 * 500 + 7 = 1007,
      // and further down 1007 / 500 gives 2 and 1007 % 500 gives 7.
      for (int i = 0; i < kEach; ++i) host.postMessage("WxLogin", "FromAndroid", std::to_string(t * kEach + i));
    });
  // All senders have to finish first, so that a single delivery brings all 2000 messages. The
  // handlers run on this thread, inside deliver(), so heard needs no lock.
  for (auto& s : senders) s.join();
  host.deliver(engine_);
  ASSERT_EQ(listener_->heard.size(), size_t{kThreads * kEach});
  // Starts at -1 so that message 0 of each thread counts as later than nothing. Order is checked
  // within a thread only, as the threads may interleave freely.
  std::vector<int> last(kThreads, -1);
  for (const std::string& entry : listener_->heard) {
    const int n = std::stoi(entry.substr(entry.find(':') + 1));
    EXPECT_GT(n % kEach, last[n / kEach]) << "thread " << n / kEach << " out of order";
    last[n / kEach] = n % kEach;
  }
}

}  // namespace
}  // namespace engine
