// Loading component fields from JSON of every shape: each field kind either takes a value or
// reports an error naming the field, and keeps what it had; nothing throws or writes out of bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/content/json_fields.h"
#include "engine/core/engine.h"
#include "engine/core/registry.h"

namespace engine {
namespace {

using nlohmann::json;

enum class Mood { Calm, Busy };

// Has a field of each kind under test. Apart from ref, clicks and refs, the fields start with a
// value that is not empty or zero, so a refused load that cleared one would show in the comparison
// with the defaults.
class Every : public Component {
 public:
  ENGINE_COMPONENT(Every)
  float f = 1;
  double d = 2;
  int i = 3;
  bool b = true;
  std::string s = "s";
  Vec2 v2{1, 2};
  Vec3 v3{1, 2, 3};
  Color c{0.5f, 0.5f, 0.5f, 1};
  NodeRef ref;
  TemplateRef tpl{"prefab/t", nullptr};
  PictureRef pic{"Img/p", nullptr};
  Mood mood = Mood::Busy;
  std::vector<Binding> clicks;
  std::vector<std::string> texts{"t"};
  std::vector<float> numbers{1};
  std::vector<Vec2> points{{1, 1}};
  std::vector<NodeRef> refs;
  std::vector<PictureRef> pics{{"Img/q", nullptr}};
  // The names given here are the keys of the written JSON and the names used in Shape::takenBy, so
  // the three must agree.
  void describe(FieldVisitor& v) override {
    // The order of the entries is also the order in which the error for an unknown choice lists
    // the names.
    static constexpr ChoiceName kMoods[] = {{"calm", int(Mood::Calm)}, {"busy", int(Mood::Busy)}};
    v.field("f", f);
    v.field("d", d);
    v.field("i", i);
    v.field("b", b);
    v.field("s", s);
    v.field("v2", v2);
    v.field("v3", v3);
    v.field("c", c);
    v.field("ref", ref);
    v.field("tpl", tpl);
    v.field("pic", pic);
    v.field("mood", mood, kMoods);
    v.field("clicks", clicks);
    v.field("texts", texts);
    v.field("numbers", numbers);
    v.field("points", points);
    v.field("refs", refs);
    v.field("pics", pics);
  }
};

// One JSON value that is tried on each field of Every in turn; an empty takenBy means that no
// field accepts it.
struct Shape {
  const char* name;
  json value;
  std::set<std::string> takenBy;  // the fields that accept it; every other field must refuse it
};

// The numbers probe the limits of each kind. 0 passes as a bool but 2 does not; 2.5 is accepted by
// an int field; 1e300 fits only the double; 4294967296 is 2^32, which a float holds and a 32-bit
// int cannot. json::array is spelled out where a list must stay a list, since nlohmann::json turns
// a brace list of pairs that start with a text into an object.
std::vector<Shape> shapes() {
  // Fields that take any text, even bytes that are not UTF-8. The mood field is not among them, as
  // it takes only its own names, and c wants a colour.
  const std::set<std::string> paths{"s", "tpl", "pic", "ref"};
  const std::set<std::string> lists{"clicks", "texts", "numbers", "points", "refs", "pics"};
  return {
      {"null", nullptr, {"ref", "tpl", "pic"}},
      {"true", true, {"b"}},
      {"zero", 0, {"f", "d", "i", "b"}},
      {"two", 2, {"f", "d", "i"}},
      {"fraction", 2.5, {"f", "d", "i"}},
      {"negative", -7, {"f", "d", "i"}},
      {"beyond a float", 1e300, {"d"}},
      {"beyond 32 bits", 4294967296.0, {"f", "d"}},
      {"text", "text", paths},
      {"colour text", "#FF0000", {"s", "tpl", "pic", "ref", "c"}},
      {"choice name", "calm", {"s", "tpl", "pic", "ref", "mood"}},
      {"not UTF-8", std::string("\xff\xfe"), paths},
      {"empty list", json::array(), lists},
      {"one number", {1}, {"numbers"}},
      {"two numbers", {1, 2}, {"v2", "v3", "numbers"}},
      {"three numbers", {1, 2, 3}, {"v3", "c", "numbers"}},
      {"five numbers", {1, 2, 3, 4, 5}, {"numbers"}},
      {"list of [x, y]", json::array({{1, 2}}), {"points"}},
      {"list of [x, y, z]", json::array({{1, 2, 3}}), {}},
      {"list of [x, y] then a number", json::array({{1, 2}, 3}), {}},
      {"list of texts", {"a"}, {"texts", "refs", "pics"}},
      {"list of null", json::array({nullptr}), {"refs"}},
      {"list of objects", json::array({json::object()}), {}},
      {"object", json::object(), {}},
      {"identity", {{"$object", {1, 1}}}, {"ref"}},
      {"identity of texts", {{"$object", {"a", "b"}}}, {}},
      {"identity as a text", {{"$object", "x"}}, {}},
      {"identity of one number", {{"$object", {1}}}, {}},
      {"identity negative", {{"$object", {-1, 1}}}, {}},
      {"identity fraction", {{"$object", {1.5, 1}}}, {}},
      {"identity beyond 32 bits", {{"$object", {4294967296LL, 1}}}, {}},
      {"identity with more keys", {{"$object", {1, 1}}, {"more", 1}}, {}},
      {"list of identities", json::array({{{"$object", {1, 1}}}}), {"refs"}},
      {"list of bad identities", json::array({{{"$object", {"a", 1}}}}), {}},
      {"binding", json::array({{{"call", "Every.poke"}, {"node", "."}, {"args", {1, "a"}}}}), {"clicks"}},
      {"binding without call", json::array({{{"node", "."}}}), {}},
      {"binding call not text", json::array({{{"call", 5}}}), {}},
      {"binding node not text", json::array({{{"call", "Every.poke"}, {"node", 7}}}), {}},
      {"binding args not a list", json::array({{{"call", "Every.poke"}, {"args", "x"}}}), {}},
      {"deep lists", json::parse("[[[[[[[[1]]]]]]]]"), {}},
  };
}

TEST(FieldLoad, EveryKindTakesItsShapesAndRefusesTheRestKeepingItsValue) {
  Engine engine;
  Node* node = engine.createNode("n");  // the object that {"$object": [1, 1]} may name
  (void)node;
  Every defaults;
  // Serves twice: as the values a refused load must leave behind, and, through its keys, as the
  // list of fields to try. A field added to describe() is therefore checked against each shape
  // too.
  const json before = writeFields(defaults, nullptr, RefStyle::Path);
  for (const Shape& shape : shapes()) {
    for (auto it = before.begin(); it != before.end(); ++it) {
      const std::string& field = it.key();
      SCOPED_TRACE(std::string(shape.name) + " into " + field);
      // A fresh component for each pair, so that a value accepted earlier cannot hide a change or
      // look like one.
      Every every;
      std::vector<PendingReference> pending;
      // With a pending list, a text given to ref is judged by its shape alone: "text" is accepted
      // although no node has that name.
      LoadStatus status = loadFields(every, json{{field, shape.value}}, {"test", "n", &pending, nullptr});
      const json after = writeFields(every, nullptr, RefStyle::Path);
      if (shape.takenBy.count(field)) {
        EXPECT_TRUE(status.ok()) << (status.ok() ? "" : status.errors[0].text());
        continue;
      }
      ASSERT_EQ(status.errors.size(), 1u);
      const FieldError& error = status.errors[0];
      // rfind from position 0 is a test for a prefix. The path may go on after the field name, as
      // in "Every.points[0]" when one entry of a list is at fault.
      EXPECT_EQ(error.path.rfind("Every." + field, 0), 0u) << error.path;
      EXPECT_EQ(error.message.rfind("expected ", 0), 0u) << error.message;
      EXPECT_NE(error.message.find(", got "), std::string::npos) << error.message;
      EXPECT_EQ(after, before) << "a refused value leaves every field as it was";
      // A refused value must not leave a reference behind to be resolved later.
      EXPECT_TRUE(pending.empty());
    }
  }
}

TEST(FieldLoad, AnErrorNamesTheEntryOfAListAndUnknownKeysAreReported) {
  Every every;
  // Two errors are expected from three keys, because "type" is accepted without being a field. The
  // points error comes first although nlohmann::json sorts "nonsense" before "points", so the
  // errors do not follow the order of the keys.
  LoadStatus status = loadFields(every, {{"points", {{1, 2}, {3, 4}, {5, 6, 7}}}, {"nonsense", 1}, {"type", "Every"}},
                                 {"test", "n", nullptr, nullptr});
  ASSERT_EQ(status.errors.size(), 2u);
  EXPECT_EQ(status.errors[0].text(), "Every.points[2]: expected [x, y], got [5,6,7]");
  EXPECT_EQ(status.errors[1].text(), "Every.nonsense: no such field");
  // The entries [1, 2] and [3, 4] were valid, yet neither is kept: a list is replaced as a whole
  // or not at all.
  EXPECT_EQ(every.points, (std::vector<Vec2>{{1, 1}}));

  EXPECT_FALSE(loadFields(every, json::array({1}), {"test", "n", nullptr, nullptr}).ok()) << "not an object of fields";
}

TEST(FieldLoad, AChoiceIsReadByNameAndWrittenByItsFirstName) {
  Every every;
  EXPECT_TRUE(loadFields(every, {{"mood", "calm"}}, {"test", "n", nullptr, nullptr}).ok());
  EXPECT_EQ(every.mood, Mood::Calm);
  EXPECT_EQ(writeFields(every, nullptr, RefStyle::Path)["mood"], "calm");
  LoadStatus status = loadFields(every, {{"mood", "grumpy"}}, {"test", "n", nullptr, nullptr});
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.errors[0].text(), "Every.mood: expected one of \"calm\", \"busy\", got \"grumpy\"");
  // The refused name leaves the value loaded before it, not the initial Busy.
  EXPECT_EQ(every.mood, Mood::Calm);
}

TEST(FieldLoad, SetReportsTheFirstErrorAndKeepsTheValue) {
  ComponentRegistry::instance().add<Every>();
  Engine engine;
  auto* every = engine.createNode("n")->addComponent<Every>();
  Node* other = engine.createNode("other");
  std::string error;
  // The value arrives as text. The error shows it without the space after the colon, so it was
  // parsed as JSON before being refused, while the bare word "other" below is taken as a path.
  EXPECT_FALSE(setField(*every, "ref", R"({"$object": ["a", 1]})", error));
  EXPECT_EQ(error, R"(Every.ref: expected a node path, got {"$object":["a",1]})");
  EXPECT_TRUE(setField(*every, "ref", "other", error));
  EXPECT_EQ(every->ref.get(), other);
  // Unlike the loads above that collect pending references, a path set this way is resolved at
  // once, so a missing node is an error here.
  EXPECT_FALSE(setField(*every, "ref", "nowhere", error));
  EXPECT_EQ(error, "Every.ref: node \"nowhere\" not found");
  EXPECT_EQ(every->ref.get(), other) << "a reference that names no node keeps the old one";
  EXPECT_FALSE(setField(*every, "points", "[[1, 2, 3]]", error));
  EXPECT_EQ(every->points, (std::vector<Vec2>{{1, 1}}));
}

}  // namespace
}  // namespace engine
