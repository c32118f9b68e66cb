// The web-request layer over real HTTPS against the reference server: the one-wait and polling
// shapes, releases, decoding, streaming to a file, size and time limits, and tasks that end with
// their scene.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/audio_clip.h"
#include "engine/core/node.h"
#include "engine/render/image.h"
#include "engine/web/web_client.h"
#include "foundation/CorvaWebRequestMgr.h"
#include "foundation/global.h"
#include "tests/foundation/served_fixture.h"

namespace {

using nlohmann::json;

// Sends requests through the manager to the reference server over real connections, and pumps
// engine frames until the callback has stored its result in locals of the test. Results arrive
// only while frames run, so a test must pump before it checks. Callbacks capture those locals by
// reference, which is why the waits are ASSERTs that end the test at once when nothing arrives.
// Further frames after a result give a late release or a wrong second callback the chance to show.
class WebRequestTest : public ServedTest {
 protected:
  // The length of a test second is a static setting, so it would carry over into later tests.
  // TearDown also runs after a failed ASSERT, which makes it the right place to put 1000 back.
  void TearDown() override {
    engine::WebClient::setTestSecondMilliseconds(1000);
    ServedTest::TearDown();
  }
  // Asks for the instance on each call instead of keeping a pointer, because the manager's node
  // goes away with its scene.
  CorvaWebRequestMgr* mgr() { return CorvaWebRequestMgr::Instance(engine); }
};

TEST_F(WebRequestTest, GetReleasesItsRequestAfterTheCallbackAndPostKeepsIt) {
  WebRequestPtr kept;
  int calls = 0;
  mgr()->Get(server.root() + "files/text?say=hello", [&](const WebRequestPtr& r) {
    ++calls;
    EXPECT_EQ(r->error(), "");
    // The text has to be read inside the callback: once Get has released the request, the same
    // object answers with an empty text.
    EXPECT_EQ(r->text(), "hello");
    kept = r;
  }, 0);
  ASSERT_TRUE(pump([&] { return kept != nullptr; }));
  // The wait ends as soon as the callback has run; these frames let the release follow and would
  // reveal a second call.
  frames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(kept->released());
  EXPECT_EQ(kept->text(), "") << "a released request keeps nothing";

  WebRequestPtr posted;
  // The values hold the characters that separate form fields, as well as spaces, non-ASCII text
  // and nothing at all. Without encoding, "a&b=c d#e" would split into two fields.
  const WebForm form{{"name", "a&b=c d#e"}, {"city", "上海 & 北京"}, {"empty", ""}};
  mgr()->Post(server.root() + "files/echo", form, [&](const WebRequestPtr& r) { posted = r; }, 0);
  ASSERT_TRUE(pump([&] { return posted != nullptr; }));
  frames(3);
  // Post leaves its request unreleased, so the answer can still be read here, after the callback
  // has returned.
  EXPECT_FALSE(posted->released());
  auto echo = json::parse(posted->text());
  EXPECT_EQ(echo["method"], "POST");
  EXPECT_EQ(echo["contentType"], "application/x-www-form-urlencoded");
  EXPECT_EQ(echo["form"], json::parse(R"([["name","a&b=c d#e"],["city","上海 & 北京"],["empty",""]])"))
      << "every value arrives whole and in order";
}

TEST_F(WebRequestTest, ErrorsReachTheCallbackAsTexts) {
  // One failure from each stage: a server that answers with an error status, a port that refuses
  // the connection, and a body of 64 << 20 = 67108864 bytes that exceeds the size limit.
  struct Case {
    std::string url;
    const char* errorPart;
  } cases[] = {
      {server.root() + "files/status500", "500"},
      {"https://127.0.0.1:" + std::to_string(test_support::refusedPort()) + "/x", "connect"},
      {server.root() + "files/blob?bytes=" + std::to_string(64 << 20), "larger than"},
  };
  for (const Case& c : cases) {
    bool done = false;
    // Both start as "unset" so that an empty text set by the callback differs from one never
    // delivered.
    std::string error = "unset", text = "unset";
    mgr()->GetText(c.url, {}, [&](const std::string& e, const std::string& t) {
      done = true;
      error = e;
      text = t;
    }, 0);
    ASSERT_TRUE(pump([&] { return done; })) << c.url;
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.url << ": " << error;
    EXPECT_EQ(text, "") << "an error gives an empty text, never an absent one";
  }
  // Failed transfers, the oversized one included, must not linger in the client.
  EXPECT_EQ(engine.web().inFlight(), 0u);
}

TEST_F(WebRequestTest, TexturesBundlesAndClipsAreDecoded) {
  std::shared_ptr<engine::Texture> texture;
  std::vector<float> progress;
  bool textureDone = false;
  mgr()->GetTexture(server.root() + "files/picture.png?w=24&h=16", [&](float p) { progress.push_back(p); },
                    [&](const std::string& e, std::shared_ptr<engine::Texture> t) {
                      EXPECT_EQ(e, "");
                      texture = t;
                      textureDone = true;
                    }, 0);
  ASSERT_TRUE(pump([&] { return textureDone; }));
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 24);
  EXPECT_EQ(texture->height(), 16);
  EXPECT_FALSE(progress.empty()) << "progress is reported in the frame of sending";
  // A progress report stays below 1; the end is told by the completion callback alone.
  for (float p : progress) EXPECT_LT(p, 1.f);

  // Without a completion callback no progress is reported.
  int silentProgress = 0;
  mgr()->GetTexture(server.root() + "files/picture.png", [&](float) { ++silentProgress; }, nullptr, 0);
  frames(30);
  EXPECT_EQ(silentProgress, 0);

  std::shared_ptr<engine::AssetBundle> bundle;
  std::string bundleError = "unset";
  mgr()->GetAssetBundle(server.root() + "files/bundle.zip", {}, [&](const std::string& e, auto b) {
    bundleError = e;
    bundle = b;
  }, 0);
  // Success sets the error to an empty text and failure to a message, so leaving "unset" means
  // finished either way.
  ASSERT_TRUE(pump([&] { return bundleError != "unset"; }));
  ASSERT_NE(bundle, nullptr) << bundleError;
  EXPECT_TRUE(bundle->contains("settings/level.json"));
  EXPECT_EQ(bundle->load("text/hello.txt").value_or(""), "你好, bees");

  std::string notBundle = "unset";
  // The picture downloads without trouble, so this error comes from decoding, and the callback
  // gets a null bundle with it.
  mgr()->GetAssetBundle(server.root() + "files/picture.png", {}, [&](const std::string& e, auto b) {
    notBundle = e;
    EXPECT_EQ(b, nullptr);
  }, 0);
  ASSERT_TRUE(pump([&] { return notBundle != "unset"; }));
  EXPECT_NE(notBundle.find("not an asset bundle"), std::string::npos) << notBundle;

  std::shared_ptr<engine::AudioClip> clip;
  std::string clipError = "unset";
  mgr()->GetAudioClip(server.root() + "files/sound.wav?seconds=0.5", engine::AudioType::Wav, {},
                      [&](const std::string& e, auto c) {
                        clipError = e;
                        clip = c;
                      }, 0);
  ASSERT_TRUE(pump([&] { return clipError != "unset"; }));
  ASSERT_NE(clip, nullptr) << clipError;
  EXPECT_NEAR(clip->length(), 0.5, 0.001);
  // The path is copied first, because the clip cannot be asked for it after the reset.
  const std::string file = clip->file();
  EXPECT_TRUE(std::filesystem::exists(file));
  // The callback has finished, so this is the last owner and the reset destroys the clip.
  clip.reset();
  EXPECT_FALSE(std::filesystem::exists(file)) << "the clip's temporary file goes with it";
}

TEST_F(WebRequestTest, DownloadStreamsALargeFileWithProgressAndOneFinalCallback) {
  const std::filesystem::path target = std::filesystem::temp_directory_path() / ("buzzpaw-download-" + std::to_string(getpid()));
  const size_t size = 20u << 20;
  std::vector<float> reports;
  int finals = 0;
  // The rate slows the 20971520-byte body down so that many frames pass while it is only partly
  // there; an instant transfer would leave too few reports to check.
  mgr()->Download(server.root() + "files/blob?bytes=" + std::to_string(size) + "&rate=" + std::to_string(40 << 20),
                  target.string(), [&](float p, const WebRequestPtr& r) {
                    // One callback serves both progress and the end, and isDone() tells them
                    // apart; only the final call may report 1.
                    if (r->isDone()) {
                      ++finals;
                      EXPECT_EQ(r->error(), "");
                      EXPECT_FLOAT_EQ(p, 1.f);
                    } else {
                      reports.push_back(p);
                    }
                  }, 0);
  ASSERT_TRUE(pump([&] { return finals > 0; }, 60));
  frames(5);
  EXPECT_EQ(finals, 1);
  EXPECT_GT(reports.size(), 5u);
  EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
  EXPECT_GT(reports.back(), 0.5f) << "progress climbed while the bytes came";
  ASSERT_EQ(std::filesystem::file_size(target), size);
  std::ifstream in(target, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The expected byte at i is (7 * i + 3) mod 256: 3 at the start, then 10, 52 at size / 2 + 7 and
  // 252 at the last place. The samples catch a shifted or cut file without comparing it all.
  for (size_t i : {size_t{0}, size_t{1}, size / 2 + 7, size - 1})
    EXPECT_EQ(static_cast<unsigned char>(bytes[i]), (i * 7 + 3) & 0xFF) << i;
  // The temporary ".part" file must not remain beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(target.string() + ".part"));
  // Removing the good file first gives the next check its meaning: anything found at this path
  // would come from the failed download.
  std::filesystem::remove(target);

  // A failed download leaves nothing at the save path.
  int failures = 0;
  mgr()->Download(server.root() + "files/status500", target.string(), [&](float, const WebRequestPtr& r) {
    if (r->isDone()) ++failures;
  }, 0);
  ASSERT_TRUE(pump([&] { return failures > 0; }));
  EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(WebRequestTest, CopyFileTakesFileAddressesApart) {
  // The folder and the source file both have a space in their names, so an address that is cut or
  // left escaped would miss them.
  const auto dir = std::filesystem::temp_directory_path() / ("buzzpaw-copy " + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  { std::ofstream(dir / "in put.txt") << "蜂蜜"; }
  int finals = 0;
  mgr()->CopyFile((dir / "in put.txt").string(), "file://" + (dir / "out.txt").string(), [&](float, const WebRequestPtr& r) {
    if (r->isDone()) {
      EXPECT_EQ(r->error(), "");
      ++finals;
    }
  });
  ASSERT_TRUE(pump([&] { return finals > 0; }));
  std::ifstream in(dir / "out.txt");
  std::string copied((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(copied, "蜂蜜");
  // A doubled scheme is stripped completely, leaving the bare path.
  EXPECT_EQ(CorvaWebRequestMgr::copyTarget("file://file:///a/b"), "/a/b");
  engine::platform::setKind(engine::platform::Kind::Android);
  // On Android an address inside the package already has its jar: scheme and must pass through
  // unchanged.
  EXPECT_EQ(CorvaWebRequestMgr::copySource("jar:file:///data/app.apk!/assets/x"), "jar:file:///data/app.apk!/assets/x");
  std::filesystem::remove_all(dir);
}

TEST_F(WebRequestTest, ARequestWhoseSceneUnloadsNeverCallsBack) {
  engine::Scene& boot = engine.createScene("boot");
  // The scene is made active before the manager is first asked for, so that the manager's node is
  // created in it and goes when it unloads.
  engine.setActiveScene(boot);
  CorvaWebRequestMgr* first = mgr();
  EXPECT_EQ(first->node().scene(), &boot);
  int calls = 0;
  first->Get(server.root() + "files/slow?seconds=0.5", [&](const WebRequestPtr&) { ++calls; }, 0);
  first->GetText(server.root() + "files/slow?seconds=0.5", {}, [&](const std::string&, const std::string&) { ++calls; }, 0);
  frames(2);
  // Both transfers must really be running before the unload, or the later zero would prove
  // nothing.
  EXPECT_EQ(engine.web().inFlight(), 2u);
  engine.unloadScene(boot);
  frames(1);
  EXPECT_EQ(engine.web().inFlight(), 0u) << "the transfers stopped with their tasks";
  // 0.7 s of wall time is longer than the 0.5 s answers take, so a transfer that survived would
  // have called back in the frames that follow.
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  frames(10);
  EXPECT_EQ(calls, 0);
  // The first pointer is not used after the unload, since its node went with the scene; Instance
  // makes a new manager.
  CorvaWebRequestMgr* second = mgr();
  EXPECT_NE(second->node().scene(), nullptr);
  EXPECT_EQ(second->node().name(), "CorvaWebRequestMgr");
  bool answered = false;
  second->Get(server.root() + "files/text", [&](const WebRequestPtr&) { answered = true; }, 0);
  EXPECT_TRUE(pump([&] { return answered; })) << "the next Instance serves again";
}

TEST_F(WebRequestTest, LoadWwwImgShowsThePictureOrGivesUpAfterTwentySeconds) {
  engine::Node* node = engine.createNode("avatar");
  node->addComponent<engine::Image>();
  Global::loadWWWImg(node, server.root() + "files/picture.png?w=40&h=30", true);
  ASSERT_TRUE(pump([&] { return node->getComponent<engine::Image>()->overridePicture.get() != nullptr; }));
  EXPECT_EQ(node->getComponent<engine::Image>()->overridePicture.path, server.root() + "files/picture.png?w=40&h=30");
  // The node takes on the picture's size, 40 by 30, in this call with true as the last argument.
  EXPECT_FLOAT_EQ(node->rect().size.x, 40);
  EXPECT_FLOAT_EQ(node->rect().size.y, 30);

  // A second of the time limit lasts 50 ms here: 20 s is 1 s, against an answer that takes 3 s.
  engine::WebClient::setTestSecondMilliseconds(50);
  // Clears older lines so that only this request's message can end the wait.
  engine::log::takeRecent();
  engine::Node* other = engine.createNode("slow avatar");
  other->addComponent<engine::Image>();
  const auto start = std::chrono::steady_clock::now();
  Global::loadWWWImg(other, server.root() + "files/slow?seconds=3", true);
  bool gaveUp = false;
  std::string line;
  ASSERT_TRUE(pump([&] {
    // Reading the log empties it, so the matching line is kept for the check after the wait.
    for (auto& l : engine::log::takeRecent())
      if (l.find("Global.loadWWWImg:") != std::string::npos) {
        gaveUp = true;
        line = l;
      }
    return gaveUp;
  }));
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The limit is 20 * 50 ms = 1 s, with a little slack below. Staying under 2.5 s shows that the
  // limit ended the wait and not the 3 s answer.
  EXPECT_GE(waited, 0.95);
  EXPECT_LT(waited, 2.5);
  EXPECT_NE(line.find("Timeout"), std::string::npos) << line;
  EXPECT_EQ(other->getComponent<engine::Image>()->overridePicture.get(), nullptr);

  // With no limit (0) the same slow answer is waited for.
  bool late = false;
  // Test seconds still last 50 ms, so this 1.5 s answer takes 30 of them. It would miss a limit of
  // 20, so 0 must mean no limit at all.
  mgr()->GetText(server.root() + "files/slow?seconds=1.5", {}, [&](const std::string& e, const std::string& t) {
    EXPECT_EQ(e, "");
    EXPECT_EQ(t, "late");
    late = true;
  }, 0);
  EXPECT_TRUE(pump([&] { return late; }));
}

}  // namespace
