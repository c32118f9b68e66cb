// Shared helpers: time stamps, MD5, parameter texts, JSON lookups, child lists, vibration and the
// Android toast, the small numeric helpers and the random generators.
#include <set>

#include "engine/core/node.h"
#include "engine/render/image.h"
#include "foundation/global.h"
#include "foundation/player_data.h"
#include "foundation/random_helper.h"
#include "tests/foundation/foundation_fixture.h"

namespace {

using nlohmann::json;
using namespace std::chrono;

// Calls the shared helpers directly and checks what they return, log or record as events, with the
// fixture supplying the engine, the replaceable clock, the platform switches and the player data.
// Helpers that act on the outside world are judged by the event record, and those that meet bad
// input by the log. Both are emptied by reading, so a check sees just what came after the previous
// read and the order of checks matters. Helpers that draw at random are tested by range, by
// content or by reseeding.
class GlobalTest : public FoundationTest {};

TEST_F(GlobalTest, TimeStampRoundsHalfToEven) {
  // An exact half goes to the even neighbour: 1500 ms is 1.5 s and gives 2, 2500 ms also gives 2,
  // and 3500 ms gives 4. One millisecond either side of 2500 rounds the ordinary way, to 2 or 3.
  struct Case {
    int64_t millis;
    bool inMillis;
    const char* expected;
  } cases[] = {{1500, false, "2"}, {2500, false, "2"}, {3500, false, "4"}, {2499, false, "2"},
               {2501, false, "3"}, {1700000000123, true, "1700000000123"}, {1700000000123, false, "1700000000"}};
  for (const Case& c : cases) {
    // The clock function refers to this iteration's case, so it must be replaced before it is read
    // again after the loop; TearDown finally resets the clock.
    wall_clock::set([&] { return system_clock::time_point(milliseconds(c.millis)); });
    EXPECT_EQ(Global::GetTimeStamp(c.inMillis), c.expected) << c.millis;
  }
  // The same rule holds one unit down: 2500 microseconds are 2.5 ms and give 2, while 3500 give 4.
  wall_clock::set([] { return system_clock::time_point(microseconds(2500)); });
  EXPECT_EQ(Global::GetTimeStamp(true), "2");
  wall_clock::set([] { return system_clock::time_point(microseconds(3500)); });
  EXPECT_EQ(Global::GetTimeStamp(true), "4");
}

TEST_F(GlobalTest, Md5KnownVectors) {
  EXPECT_EQ(Global::GenerateMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Global::GenerateMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Global::GenerateMD5("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
  // UTF-8 bytes of 中文 (e4 b8 ad e6 96 87).
  EXPECT_EQ(Global::GenerateMD5("中文"), "a7bac2239fcdcb3a067903d8077c4a07");
}

TEST_F(GlobalTest, ParamSrcSortsByKeyWithoutTrailingAmpersand) {
  // An empty value keeps its key and equals sign.
  EXPECT_EQ(Global::getParamSrc({{"token", ""}, {"appid", "abc"}}), "appid=abc&token=");
  EXPECT_EQ(Global::getParamSrc({{"page", "1"}}), "page=1");
  // Values go in raw, so the "=" and "&" inside "x=y&z" are not escaped, and "b" sorts before the
  // longer "b_c".
  EXPECT_EQ(Global::getParamSrc({{"b_c", "2"}, {"b", "1"}, {"a", "x=y&z"}}), "a=x=y&z&b=1&b_c=2");
  EXPECT_EQ(Global::getParamSrc({}), "");
}

TEST_F(GlobalTest, ArrayIndexFindsFirstMatchAsText) {
  json list = json::parse(R"([{"id": 5, "k": "a"}, {"id": "5", "k": "b"}, {"id": 7, "k": "a"}])");
  // The number 5 matches the text "5", and element 0 wins although element 1 matches too.
  EXPECT_EQ(Global::getArrayIndex(list, "id", "5"), 0);
  EXPECT_EQ(Global::getArrayIndex(list, "k", "b"), 1);
  EXPECT_EQ(Global::getArrayIndex(list, "id", "7"), 2);
  EXPECT_EQ(Global::getArrayIndex(list, "id", "8"), -1);
  EXPECT_EQ(Global::getArrayIndex(json::array(), "id", "5"), -1);
  // A plain miss or an empty array is a normal answer and logs nothing; only malformed input does.
  EXPECT_FALSE(logHas("Global.getArrayIndex"));
  // Bad input: an element without the member, or no array at all.
  EXPECT_EQ(Global::getArrayIndex(json::parse(R"([{"k": 1}, {"id": 5}])"), "id", "5"), -1);
  // The search ends at the first element lacking the member, which is why the result was -1
  // although element 1 holds a matching id.
  EXPECT_TRUE(logHas("Global.getArrayIndex: element 0 has no member \"id\""));
  EXPECT_EQ(Global::getArrayIndex(json::parse(R"({"id": 5})"), "id", "5"), -1);
  EXPECT_TRUE(logHas("Global.getArrayIndex: not a JSON array"));
}

TEST_F(GlobalTest, ChildListsAndDestroyAll) {
  engine::Node* parent = engine.createNode("p");
  engine.createNode("a", parent);
  // This child is created with false as its last argument and must be listed all the same, while
  // the grandchild below it must not be.
  engine::Node* b = engine.createNode("b", parent, false);
  engine.createNode("grandchild", b);
  auto children = Global::getAllChildren(parent);
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0]->name(), "a");
  EXPECT_EQ(children[1], b);
  EXPECT_TRUE(Global::getAllChildren(b->child(0)).empty());
  Global::destroyAllChildren(parent);
  EXPECT_EQ(parent->childCount(), 2u);  // destruction waits for the end of the frame
  frames(1);
  EXPECT_EQ(parent->childCount(), 0u);
}

TEST_F(GlobalTest, LoadResImgSetsTheOverridePicture) {
  engine::Node* n = engine.createNode("img");
  auto* image = n->addComponent<engine::Image>();
  Global::loadResImg(n, "Img/tips/kk");
  EXPECT_EQ(image->overridePicture.path, "Img/tips/kk");
  ASSERT_NE(image->shownPicture(), nullptr);
  // A node without an Image is reported in the log by its name, and the call returns normally.
  Global::loadResImg(engine.createNode("plain"), "Img/tips/kk");
  EXPECT_TRUE(logHas("Global.loadResImg: plain has no Image"));
}

TEST_F(GlobalTest, VibratorFollowsSwitchPlatformAndHost) {
  // Only the value 1 turns vibration on: 0 and 2 both record nothing. The editor flag silences it
  // too, even with the switch at 1.
  struct Case {
    bool android, editor;
    int zhenDong;
    const char* kind;  // nullptr: nothing recorded
  } cases[] = {{false, false, 1, "vibrate"}, {true, false, 1, "host"}, {false, true, 1, nullptr},
               {true, false, 0, nullptr},    {false, false, 2, nullptr}};
  for (const Case& c : cases) {
    engine::platform::setKind(c.android ? engine::platform::Kind::Android : engine::platform::Kind::Desktop);
    engine::platform::setEditor(c.editor);
    PlayerData::setZhenDong(c.zhenDong);
    Global::vibrator(engine, 80);
    // Taking the events empties the record, so each case counts only its own.
    auto recorded = engine::events::take();
    if (!c.kind) {
      EXPECT_TRUE(recorded.empty()) << c.android << c.editor << c.zhenDong;
      continue;
    }
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0]["kind"], c.kind);
    if (c.android) {
      EXPECT_EQ(recorded[0]["class"], "com.velmora.hivewarden.android.MainActivity");
      EXPECT_EQ(recorded[0]["method"], "vibratorX");
      // The host call carries the duration as the text "80", whereas the desktop event holds the
      // number 80.
      EXPECT_EQ(recorded[0]["args"], json::array({"80"}));
    } else {
      EXPECT_EQ(recorded[0]["ms"], 80);
    }
  }
}

TEST_F(GlobalTest, AndroidToastGoesToTheHostOnly) {
  // The canvas gives an in-game toast a place to appear, so finding it still childless after 20
  // frames shows that only the host was asked.
  engine.createNode("Canvas");
  engine::platform::setKind(engine::platform::Kind::Android);
  Global::showTips(engine, "hello", false, 1);
  auto host = takeEvents("host");
  ASSERT_EQ(host.size(), 1u);
  EXPECT_EQ(host[0]["method"], "showToast");
  EXPECT_EQ(host[0]["args"], json::array({"hello"}));
  frames(20);
  EXPECT_EQ(engine.find("Canvas")->childCount(), 0u);
}

TEST_F(GlobalTest, NumericHelpers) {
  EXPECT_EQ(Global::Min({4, -2, 9}), -2);
  EXPECT_EQ(Global::Max({4, -2, 9}), 9);
  // An empty list gives 0 along with a log line, so a caller cannot tell it from a real minimum of
  // 0 by the result alone. Average returns an empty optional instead.
  EXPECT_EQ(Global::Min({}), 0);
  EXPECT_TRUE(logHas("没找到"));
  EXPECT_DOUBLE_EQ(*Global::Average({1, 2, 4}), 7.0 / 3);
  // The sum, 4294967294, does not fit in a 32-bit int, so it has to be added up in a wider type to
  // give the right mean.
  EXPECT_DOUBLE_EQ(*Global::Average({2147483647, 2147483647}), 2147483647.0);
  EXPECT_FALSE(Global::Average({}).has_value());
  engine::Vec3 p = Global::GetBetweenPoint_percent({0, 0, 0}, {3, 4, 0}, 0.5f);
  EXPECT_FLOAT_EQ(p.x, 1.5f);
  EXPECT_FLOAT_EQ(p.y, 2.f);
  // The distance form moves a fixed length from the first point: 2 along z from 1 gives 3. The
  // percent form above takes a fraction of the way.
  p = Global::GetBetweenPoint_distance({1, 1, 1}, {1, 1, 11}, 2.f);
  EXPECT_FLOAT_EQ(p.z, 3.f);
  std::vector<int> in{1, 2, 3, 4, 5, 6};
  auto shuffled = Global::RandomArray(engine.random(), in);
  // The order is random, so the contents are compared as multisets; the next check shows that the
  // input is left as it was.
  EXPECT_EQ(std::multiset<int>(shuffled.begin(), shuffled.end()), std::multiset<int>(in.begin(), in.end()));
  EXPECT_EQ(in, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  std::string id = Global::getUUID(engine.random());
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  // In the 8-4-4-4-12 layout without dashes, index 12 opens the third group, where a version 4
  // UUID has its version digit.
  EXPECT_EQ(id[12], '4');
}

TEST_F(GlobalTest, RandomHelperRangesAndSeededRepeatability) {
  std::set<int> twoThree;
  for (int i = 0; i < 200; ++i) {
    int v = RandomHelper::GetNormalRandom(engine.random(), 2, 3);
    twoThree.insert(v);
    int w = RandomHelper::GetNormalRandom(engine.random(), 60, 100);
    EXPECT_GE(w, 60);
    EXPECT_LE(w, 100);
    int nonce = RandomHelper::GetGuidRandom(engine.random(), 111111, 999999);
    // Results below the requested minimum of 111111 are accepted here, so callers can count on no
    // more than 1 to 999999.
    EXPECT_GE(nonce, 1);
    EXPECT_LE(nonce, 999999);
    int d = RandomHelper::GetDateRandom(1, 6);
    // With bounds 1 and 6 the result may run from -4 to 6 but is not 0, so the first argument is
    // no lower limit.
    EXPECT_TRUE(d >= -4 && d <= 6 && d != 0) << d;
    int c = RandomHelper::GetRNGCryptoRandom(engine.random(), 1, 6);
    EXPECT_TRUE(c >= -4 && c <= 6 && c != 0) << c;
  }
  // Both ends are included. With 200 draws, a fair generator practically cannot miss either value.
  EXPECT_EQ(twoThree, (std::set<int>{2, 3}));
  EXPECT_EQ(RandomHelper::GetDateRandom(-5, 5), -5);
  // A maximum below the minimum gives the minimum back.
  EXPECT_EQ(RandomHelper::GetRNGCryptoRandom(engine.random(), 7, 3), 7);
  // Zero draws are rejected, and in 0..0 there is nothing else, so the helper must give up, log it
  // and return 0 rather than loop for ever.
  EXPECT_EQ(RandomHelper::GetRNGCryptoRandom(engine.random(), 0, 0), 0);
  EXPECT_TRUE(logHas("every draw in 0..0 was 0"));
  // Reseeding before each triple makes it depend on the seed alone. GetDateRandom is left out
  // because it takes no generator that could be seeded.
  auto draw = [this](uint64_t seed) {
    engine.random().seed(seed);
    return std::vector<int>{RandomHelper::GetNormalRandom(engine.random(), 0, 1000000), RandomHelper::GetGuidRandom(engine.random(), 111111, 999999),
                            RandomHelper::GetRNGCryptoRandom(engine.random(), 1, 1000000)};
  };
  EXPECT_EQ(draw(42), draw(42));
  EXPECT_NE(draw(42), draw(43));
}

}  // namespace
