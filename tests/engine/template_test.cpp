// Templates and scenes from JSON: every field kind, references, nesting, bad files, live copies
// and the held-back background scene load.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/content/json_fields.h"
#include "engine/content/resources.h"
#include "engine/content/scene_load.h"
#include "engine/content/template.h"
#include "engine/core/engine.h"
#include "engine/core/handlers.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/registry.h"

namespace engine {
namespace {

// Has a field for each kind of value the loader is tested with, under the names that the JSON
// fixtures use. The initial values matter: tests expect them back when a file's value is refused,
// such as a speed of 1.
class Probe : public Component {
 public:
  ENGINE_COMPONENT(Probe)
  float speed = 1;
  int count = 0;
  std::string label;
  bool on = false;
  Vec2 offset;
  Color tint;
  NodeRef target, self;
  TemplateRef spawn;
  PictureRef picture;
  std::vector<Binding> clicks;
  std::vector<std::string> names;
  std::vector<Vec2> points;
  // pokes, lastArg and awakeCount are not named in describe(), so they are no fields for a file to
  // set. They record which handlers and hooks have run.
  int pokes = 0;
  std::string lastArg;
  int awakeCount = 0;
  void awake() override { ++awakeCount; }
  // The one list of names through which loading, copying and setField reach the members. Log lines
  // use these names too, as in "Probe.speed", and a file entry with a name not listed here is
  // reported as no such field.
  void describe(FieldVisitor& f) override {
    f.field("speed", speed);
    f.field("count", count);
    f.field("label", label);
    f.field("on", on);
    f.field("offset", offset);
    f.field("tint", tint);
    f.field("target", target);
    f.field("self", self);
    f.field("spawn", spawn);
    f.field("picture", picture);
    f.field("clicks", clicks);
    f.field("names", names);
    f.field("points", points);
    // A binding may carry no argument, so args is checked before its first entry is read. The
    // lambda holds this and is valid only as long as the component.
    f.handler("poke", [this](const HandlerArgs& args) {
      ++pokes;
      lastArg = args.empty() ? "" : args[0];
    });
  }
};

// Works on lines the caller has already taken, so one batch can be searched for several messages.
bool logged(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(), [&](auto& l) { return l.find(part) != std::string::npos; });
}

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before any template is built, since the "Probe" type in a file is looked up in the
    // registry by name.
    ComponentRegistry::instance().add<Probe>();
    setContentRoot(std::string(BUZZPAW_TESTS_DIR) + "/engine/fixtures");
    log::takeRecent();
  }
  // The content root outlives the fixture object, so it is put back for the tests that run
  // afterwards in the same process.
  void TearDown() override { setContentRoot(BUZZPAW_CONTENT_DIR); }
  Engine engine;
};

TEST_F(TemplateTest, EveryFieldKindLoadsAndReferencesResolve) {
  auto t = engine.resources().loadTemplate("prefab/widget");
  ASSERT_TRUE(t);
  Node* w = engine.instantiate(*t, nullptr);
  auto* p = w->getComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->count, 3);
  EXPECT_EQ(p->label, "访客ID：");
  EXPECT_TRUE(p->on);
  EXPECT_EQ(p->offset, (Vec2{1, 2}));
  // The last two digits are the alpha, so a half-transparent red must keep its 80 through loading.
  EXPECT_EQ(p->tint.hex(), "#FF000080");
  // References in a template lead to nodes of the instance just built, found here by their path
  // below its root.
  EXPECT_EQ(p->target.get(), w->findPath("body/eye"));
  EXPECT_EQ(p->self.get(), w);
  EXPECT_TRUE(p->spawn.get(engine));
  EXPECT_FALSE(p->picture);  // a picture path that does not exist gives nothing
  EXPECT_EQ(p->names, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(p->points.size(), 2u);
  EXPECT_EQ(w->localPosition(), (Vec3{10, 20, 1}));
  EXPECT_EQ(w->rect().size, (Vec2{200, 100}));
  // A nested template keeps its own relative references and takes the overrides.
  Node* renamed = w->findChild("renamed");
  ASSERT_NE(renamed, nullptr);
  // The name and the scale come from the outer template's overrides, while the next check shows
  // that the reference inside the nested one still starts from its own root.
  EXPECT_EQ(renamed->localScale(), (Vec2{2, 2}));
  EXPECT_EQ(renamed->getComponent<Probe>()->target.get(), renamed->findChild("leaf"));
  // The binding runs the handler of the target's component, with its argument.
  ASSERT_EQ(p->clicks.size(), 1u);
  EXPECT_TRUE(callHandler(engine, p->clicks[0]));
  auto* bodyProbe = w->findChild("body")->getComponent<Probe>();
  EXPECT_EQ(bodyProbe->pokes, 1);
  EXPECT_EQ(bodyProbe->lastArg, "7");
  EXPECT_EQ(bodyProbe->awakeCount, 0);  // its node is inactive in the file
}

TEST_F(TemplateTest, APointWithAThirdNumberIsRefusedWithALine) {
  // Reading such an entry once wrote its third number past a two-number buffer on the stack
  // (found by the template fuzz target; the sanitizer build shows it).
  Template t(nlohmann::json::parse(R"({"name": "hint", "components": [
      {"type": "Probe", "points": [[1, 2, 3], [4, 5]]}]})"), "points");
  Node* n = engine.instantiate(t, nullptr, false);
  ASSERT_NE(n, nullptr);
  // One bad entry refuses the whole list: the well-formed [4, 5] is not kept either.
  EXPECT_TRUE(n->getComponent<Probe>()->points.empty());
  EXPECT_TRUE(logged(log::takeRecent(), "Probe.points[0]: expected [x, y]"));
}

TEST_F(TemplateTest, ANameThatIsNotATextIsLoggedAndTheNodeStillBuilt) {
  // Reading such a name once threw out of the loader and ended the game (found by the template
  // fuzz target): as the root of a template, as a child, and as the name of a scene file.
  for (const char* name : {"5", "null", "[1]", "{}"}) {
    // The name is pasted in without quotes, so the first round parses {"name": 5, "children":
    // [{"name": 5}]} and both the root and its child have a name that is no text.
    Template t(nlohmann::json::parse(std::string(R"({"name": )") + name + R"(, "children": [{"name": )" + name + "}]}"), "names");
    Node* n = engine.instantiate(t, nullptr, false);
    ASSERT_NE(n, nullptr) << name;
    EXPECT_EQ(n->childCount(), 1u) << name;
    // "names" is the label given to the Template above, and the question mark stands for a node
    // whose name could not be read.
    EXPECT_TRUE(logged(log::takeRecent(), "names: ?: name: expected a text")) << name;
  }
  auto load = engine.loadSceneInBackground("scene_name_not_text");
  // Drives the load by hand, without frames. Two steps are enough to have the scene built, and
  // activation is not needed to look at it.
  load->advance();
  load->advance();
  ASSERT_NE(load->scene(), nullptr);
  // With no usable name in the file, the scene goes by the name it was loaded under.
  EXPECT_EQ(load->scene()->name(), "scene_name_not_text");
  ASSERT_EQ(load->scene()->roots().size(), 1u);
  EXPECT_NE(load->scene()->roots()[0]->findChild("leaf"), nullptr);
}

TEST_F(TemplateTest, BadFilesAreLoggedByFileAndFieldAndLoadingGoesOn) {
  auto t = engine.resources().loadTemplate("prefab/broken");
  ASSERT_TRUE(t);
  Node* b = engine.instantiate(*t, nullptr);
  ASSERT_NE(b, nullptr);
  // Taken once and searched four times; taking the lines again for each check would find nothing
  // after the first.
  auto lines = log::takeRecent();
  EXPECT_TRUE(logged(lines, "prefab/broken: broken: Probe.speed: expected a number"));
  EXPECT_TRUE(logged(lines, "prefab/broken: broken: Probe.nonsense: no such field"));
  EXPECT_TRUE(logged(lines, "unknown component type \"NoSuchThing\""));
  EXPECT_TRUE(logged(lines, "prefab/missing"));
  // The refused value leaves the member at its initial 1, and the check after it shows that a
  // child of the same node is still built.
  EXPECT_FLOAT_EQ(b->getComponent<Probe>()->speed, 1.0f);
  EXPECT_NE(b->findChild("fine"), nullptr);

  // Here the file as a whole cannot be used, so no template comes back, unlike the broken one
  // above, which loads with its bad parts left out.
  EXPECT_FALSE(engine.resources().loadTemplate("prefab/syntax"));
  EXPECT_TRUE(logged(log::takeRecent(), "syntax.json: not a JSON object"));
  EXPECT_FALSE(engine.resources().loadTemplate("prefab/nowhere"));
  EXPECT_FALSE(engine.resources().loadTemplate("../outside"));
}

TEST_F(TemplateTest, NamesThatAreNotTextAreLoggedAndTheNodesKeepTheirDefaultName) {
  auto load = engine.loadSceneInBackground("scene_names");
  // Allowed in advance, so the load need not wait at the held stage. The loop stops after five
  // frames at the latest, so a load that hangs fails the next check instead of blocking the run.
  load->allowActivation();
  for (int i = 0; i < 5 && !load->finished(); ++i) engine.frame(1.0 / 60);
  ASSERT_TRUE(load->isDone());
  EXPECT_EQ(load->scene()->name(), "scene_names");
  auto lines = log::takeRecent();
  EXPECT_TRUE(logged(lines, "scene.load: \"scene_names\": name: expected a text"));
  EXPECT_TRUE(logged(lines, "scene_names: ?: name: expected a text, got 7"));
  // The path to a node is made of the names of its parents, and an unreadable one gives a question
  // mark at its level: "?/?" is an unnamed child of an unnamed root.
  EXPECT_TRUE(logged(lines, "scene_names: ?/?: name: expected a text, got [\"x\"]"));
  EXPECT_TRUE(logged(lines, "scene_names: ?/?: name: expected a text, got false"));
  Node* root = engine.find("Node");
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->children().size(), 2u);
  EXPECT_EQ(root->children()[0]->name(), "Node");
  EXPECT_EQ(root->children()[1]->name(), "inner") << "a template keeps its own name";
  EXPECT_NE(engine.find("fine"), nullptr);

  // nlohmann::json reads a braced list of pairs that each start with a text as an object, so this
  // is {"name": 3}.
  Template numbered(nlohmann::json{{"name", 3}}, "inline");
  Node* copy = engine.instantiate(numbered, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Node");
}

TEST_F(TemplateTest, SharedTemplatesAreParsedOnceAndABadFileIsLoggedForEveryReader) {
  auto shared = std::make_shared<SharedTemplates>();
  Resources first, second, alone;
  first.share(shared);
  second.share(shared);
  // Readers that share get the one parsed copy; a reader of its own parses an equal one.
  auto parsedOnce = [&](auto load, auto sameContent) {
    auto parsed = load(first);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(load(second), parsed);
    auto own = load(alone);
    ASSERT_TRUE(own);
    EXPECT_NE(own, parsed);
    EXPECT_TRUE(sameContent(*own, *parsed));
  };
  parsedOnce([](Resources& r) { return r.loadTemplate("prefab/widget"); },
             [](const auto& a, const auto& b) { return a.json() == b.json(); });
  // A failed parse must not be remembered silently: the second reader gets its own log line,
  // although the first has already met the bad file.
  for (Resources* r : {&first, &second}) {
    EXPECT_FALSE(r->loadTemplate("prefab/syntax"));
    EXPECT_TRUE(logged(log::takeRecent(), "syntax.json: not a JSON object"));
  }
  // Scene documents the same way.
  parsedOnce([](Resources& r) { return r.loadDocument("scene_a"); },
             [](const auto& a, const auto& b) { return a == b; });
  // A document read by loadJson must match. If that read failed, value_or would give a JSON null,
  // which does not equal the scene document.
  EXPECT_EQ(*alone.loadDocument("scene_a"), alone.loadJson("scene_a").value_or(nullptr));
  for (Resources* r : {&first, &second}) {
    EXPECT_FALSE(r->loadDocument("prefab/syntax"));
    EXPECT_TRUE(logged(log::takeRecent(), "syntax.json: not valid JSON"));
    EXPECT_FALSE(r->loadDocument("no_such_scene"));
    EXPECT_TRUE(logged(log::takeRecent(), "no JSON document \"no_such_scene\""));
  }
}

TEST_F(TemplateTest, InstantiatedInactiveRunsNoHookUntilActivated) {
  auto t = engine.resources().loadTemplate("prefab/inner");
  // The last argument builds the node inactive, which holds back awake() until setActive(true)
  // below.
  Node* n = engine.instantiate(*t, nullptr, false);
  auto* p = n->getComponent<Probe>();
  EXPECT_EQ(p->awakeCount, 0);
  p->speed = 9;  // a caller may set fields before any hook runs
  n->setActive(true);
  EXPECT_EQ(p->awakeCount, 1);
}

TEST_F(TemplateTest, LiveCopyKeepsFieldsAndRemapsInnerReferences) {
  auto t = engine.resources().loadTemplate("prefab/widget");
  Node* outside = engine.createNode("outside");
  Node* w = engine.instantiate(*t, nullptr);
  auto* p = w->getComponent<Probe>();
  // The file says 2.5, so finding 42 in the copy shows that it was made from the live node and not
  // from the template again.
  p->speed = 42;
  // Replaces a reference that led to the node itself by one that leads out of the copied tree, so
  // the copy has one reference of each sort to deal with.
  p->self = NodeRef(outside);
  Node* copy = engine.instantiate(*w, nullptr);
  auto* q = copy->getComponent<Probe>();
  EXPECT_FLOAT_EQ(q->speed, 42);
  EXPECT_EQ(q->target.get(), copy->findPath("body/eye"));  // inside: the copy's own node
  EXPECT_EQ(q->self.get(), outside);                        // outside: the same node
  EXPECT_FALSE(copy->findChild("body")->activeSelf());
}

TEST_F(TemplateTest, RunnerGetAndSetOneField) {
  Node* n = engine.createNode("n");
  auto* p = n->addComponent<Probe>();
  std::string error;
  EXPECT_TRUE(setField(*p, "speed", "3.5", error));
  EXPECT_FLOAT_EQ(p->speed, 3.5f);
  // The value need not be quoted JSON: bare words are taken as they are for a text field.
  EXPECT_TRUE(setField(*p, "label", "hello world", error));
  EXPECT_EQ(p->label, "hello world");
  // A quoted text is refused for a number field, and the later getField shows that the 3.5 set
  // before is left in place.
  EXPECT_FALSE(setField(*p, "speed", "\"fast\"", error));
  EXPECT_FALSE(setField(*p, "missing", "1", error));
  EXPECT_EQ(getField(*p, "speed")->get<float>(), 3.5f);
  EXPECT_FALSE(getField(*p, "missing"));
}

TEST_F(TemplateTest, BackgroundSceneLoadHoldsActivationThenReplaces) {
  Node* boot = engine.createNode("boot");
  // The reference can tell that its node is gone, which a plain pointer cannot. Once the scene has
  // been replaced, boot itself must not be used.
  NodeRef bootRef(boot);
  auto load = engine.loadSceneInBackground("scene_a");
  // Starts below any real progress, so the first comparison passes even at 0; from then on
  // progress may stand still but not go back.
  float last = -1;
  for (int i = 0; i < 5; ++i) {
    engine.frame(1.0 / 60);
    EXPECT_GE(load->progress(), last);
    last = load->progress();
  }
  // Without permission to activate, the load stops at 0.9, however many frames pass, and the old
  // scene stays.
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(engine.find("Canvas"), nullptr);  // built but held inactive
  EXPECT_TRUE(bootRef);
  load->allowActivation();
  engine.frame(1.0 / 60);
  EXPECT_TRUE(load->isDone());
  EXPECT_TRUE(bootRef == nullptr);
  Node* ui = engine.find("Canvas/node_ui");
  ASSERT_NE(ui, nullptr);
  // The two nodes refer to each other from different roots, so whichever root is built first, one
  // reference leads to a node that comes later.
  EXPECT_EQ(ui->getComponent<Probe>()->target.get(), engine.find("audio_root"));
  EXPECT_EQ(engine.find("audio_root")->getComponent<Probe>()->target.get(), ui);
  EXPECT_EQ(ui->getComponent<Probe>()->awakeCount, 1);
}

TEST_F(TemplateTest, MissingSceneFails) {
  auto load = engine.loadSceneInBackground("no_such_scene");
  // A missing scene fails within one frame and without allowActivation, so a caller waiting at the
  // held stage can notice it.
  engine.frame(1.0 / 60);
  EXPECT_TRUE(load->failed());
  EXPECT_TRUE(logged(log::takeRecent(), "scene.load"));
}

}  // namespace
}  // namespace engine
