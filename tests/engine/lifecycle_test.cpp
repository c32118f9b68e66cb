// Lifecycle order, deferred destruction and safe handles.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/registry.h"

namespace engine {
namespace {

// Hook calls from the Tracer components are written to one shared list as "node.hook", and the
// tests compare that list with the exact sequence they expect. Nodes are built active or inactive,
// and frames are stepped by hand, so each entry comes from a call the test itself made. The list
// outlives any one test and also collects the hooks of the setup, so it is cleared before each
// test and again just before the step under test. Handles to nodes and components are checked
// beside the trace, because raw pointers cannot be used once the destroy phase has run.
std::vector<std::string> g_trace;

class Tracer : public Component {
 public:
  ENGINE_COMPONENT(Tracer)
  std::function<void()> onUpdate;
  void note(const char* hook) { g_trace.push_back(node().name() + "." + hook); }
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override {
    note("update");
    // The note goes first, so whatever the callback sets off, such as another node's awake,
    // follows this node's own update entry in the trace.
    if (onUpdate) onUpdate();
  }
  void lateUpdate() override { note("late"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
};

// On an active node addComponent runs awake and enable before it returns, so the trace already
// holds two entries after this call. With active false, or under an inactive parent, it adds none.
Tracer* traced(Engine& e, const std::string& tag, Node* parent, bool active = true) {
  Node* n = e.createNode(tag, parent, active);
  return n->addComponent<Tracer>();
}

class LifecycleTest : public ::testing::Test {
 protected:
  // The fixture and its engine are new for each test, but the trace is global and would carry over
  // the last test's entries.
  void SetUp() override { g_trace.clear(); }
  Engine engine;
  void frame() { engine.frame(1.0 / 60); }
};

TEST_F(LifecycleTest, HooksRunInFrameOrderAndParentFirst) {
  Tracer* a = traced(engine, "a", nullptr);
  traced(engine, "b", &a->node());
  // Each node was woken when its component was added, so awake and enable stay paired per node.
  // Waking a whole subtree at once orders them differently: all awakes, then all enables.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable"}));
  g_trace.clear();
  frame();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update", "a.late", "b.late"}));
  g_trace.clear();
  a->node().setActive(false);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"a.disable", "b.disable"}));
  g_trace.clear();
  a->node().setActive(true);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"a.enable", "b.enable"}));  // awake and start only once
  g_trace.clear();
  frame();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"a.update", "b.update", "a.late", "b.late"}));
}

TEST_F(LifecycleTest, InactiveNodeWakesOnFirstActivationAndChildStaysOffUnderOffParent) {
  Tracer* parent = traced(engine, "p", nullptr, false);
  Tracer* child = traced(engine, "c", &parent->node());
  EXPECT_TRUE(g_trace.empty());
  EXPECT_TRUE(child->node().activeSelf());
  EXPECT_FALSE(child->node().activeInHierarchy());
  frame();
  EXPECT_TRUE(g_trace.empty());
  parent->node().setActive(true);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"p.awake", "c.awake", "p.enable", "c.enable"}));
}

TEST_F(LifecycleTest, ActivationAndDestructionInsideAnotherUpdate) {
  Tracer* driver = traced(engine, "driver", nullptr);
  Tracer* sleeper = traced(engine, "sleeper", nullptr, false);
  Tracer* victim = traced(engine, "victim", nullptr);
  frame();
  g_trace.clear();
  // The sleeper was made before the victim but had not woken when this frame began. The victim's
  // turn to update comes after the driver's, which shows that a queued destroy does not take it
  // out of the running walk.
  driver->onUpdate = [&] {
    sleeper->node().setActive(true);
    victim->node().destroy();
    victim->node().destroy();  // twice is harmless
  };
  // Both handles are taken while the victim is alive. After the frame the raw pointer dangles, and
  // only the handles can tell that the object is gone.
  NodeRef victimRef(&victim->node());
  Ref<Tracer> victimComponent(victim);
  frame();
  // The woken node runs awake+enable at once and starts next frame; the victim still updates
  // this frame and goes at the end of it.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"driver.update", "sleeper.awake", "sleeper.enable", "victim.update",
                                               "driver.late", "victim.late", "victim.disable", "victim.destroy"}));
  EXPECT_TRUE(victimRef == nullptr);
  EXPECT_TRUE(victimComponent == nullptr);
  EXPECT_EQ(engine.find("victim"), nullptr);
  // Without this the next frame would run the callback again and reach through the freed victim
  // pointer.
  driver->onUpdate = nullptr;
  g_trace.clear();
  frame();
  // Only the first entry is compared: the late start must come before any update of the new frame.
  EXPECT_EQ(g_trace[0], "sleeper.start");
}

TEST_F(LifecycleTest, DestroyingParentRunsHooksOfActiveChildrenOnly) {
  Tracer* root = traced(engine, "root", nullptr);
  Tracer* on = traced(engine, "on", &root->node());
  Tracer* off = traced(engine, "off", &root->node(), false);
  Tracer* deep = traced(engine, "deep", &on->node());
  std::vector<NodeRef> refs{NodeRef(&root->node()), NodeRef(&on->node()), NodeRef(&off->node()), NodeRef(&deep->node())};
  frame();
  g_trace.clear();
  root->node().destroy();
  EXPECT_TRUE(g_trace.empty());  // queued, not yet run
  EXPECT_TRUE(refs[0]);
  // The three awake nodes still update and late-update in this frame, which makes six entries. The
  // destroy phase then adds six more, so only the last six are compared: all disables first, then
  // all destroys, parent before child in both.
  frame();
  // "off" never woke, so it has no disable or destroy hook to run.
  std::vector<std::string> tail(g_trace.end() - 6, g_trace.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"root.disable", "on.disable", "deep.disable", "root.destroy",
                                           "on.destroy", "deep.destroy"}));
  for (auto& r : refs) EXPECT_TRUE(r == nullptr);
}

TEST_F(LifecycleTest, HandleOfReusedSlotDoesNotResolveToNewObject) {
  Node* first = engine.createNode("first");
  NodeRef old(first);
  first->destroy();
  // Destruction waits for the end of a frame. Without this step the first node would still be
  // alive when the second is made, and the old handle would rightly resolve.
  frame();
  Node* second = engine.createNode("second");
  EXPECT_TRUE(old == nullptr);
  EXPECT_FALSE(old == NodeRef(second));
  EXPECT_EQ(old.get(), nullptr);
  NodeRef none;
  EXPECT_TRUE(old == none);  // every dead handle equals none
}

TEST_F(LifecycleTest, ComponentDisableAndDestroyOnItsOwn) {
  Tracer* t = traced(engine, "t", nullptr);
  frame();
  g_trace.clear();
  t->setEnabled(false);
  // This frame adds nothing to the trace, since a disabled component gets neither update nor late
  // update.
  frame();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"t.disable"}));
  g_trace.clear();
  t->setEnabled(true);
  Ref<Tracer> ref(t);
  t->destroy();
  frame();
  // Enabling again does not repeat start, and the queued destroy leaves the component one last
  // full frame. The node itself stays, as the lookup below shows.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"t.enable", "t.update", "t.late", "t.disable", "t.destroy"}));
  EXPECT_TRUE(ref == nullptr);
  EXPECT_NE(engine.find("t"), nullptr);
}

TEST_F(LifecycleTest, ReparentingUnderInactiveNodeDisables) {
  Tracer* off = traced(engine, "off", nullptr, false);
  Tracer* mover = traced(engine, "mover", nullptr);
  // Drops the awake and enable that the mover recorded when it was created, so that the trace
  // holds only what setParent causes. No frame is needed: the disable runs inside the call.
  g_trace.clear();
  mover->node().setParent(&off->node());
  EXPECT_EQ(g_trace, (std::vector<std::string>{"mover.disable"}));
  EXPECT_FALSE(mover->node().activeInHierarchy());
}

// A hook that unloads its own scene: the scene is out of sight at once, nothing of it runs again
// in that frame, and its disable and destroy hooks come in the destroy phase, after the other
// scene's late update. Freeing it inside the update walk would leave the walk on freed components.
TEST_F(LifecycleTest, SceneUnloadedFromItsOwnHookGoesInTheDestroyPhase) {
  // New nodes go into the active scene, so "a" and "b" belong to this one, and "k", made after the
  // switch, belongs to the other. The reference is kept because activeScene() names the other
  // scene from then on.
  Scene& doomed = engine.activeScene();
  Tracer* a = traced(engine, "a", nullptr);
  traced(engine, "b", &a->node());
  Scene& kept = engine.createScene("kept");
  engine.setActiveScene(kept);
  traced(engine, "k", nullptr);
  frame();
  bool hiddenAtOnce = false;
  // The lookup and the scene count are read inside the hook, since after the frame they could not
  // tell hiding at once from removal in the destroy phase.
  a->onUpdate = [&] {
    engine.unloadScene(doomed);
    hiddenAtOnce = engine.find("a") == nullptr && engine.scenes().size() == 1;
  };
  g_trace.clear();
  frame();
  EXPECT_TRUE(hiddenAtOnce);
  // "b" has no update entry although it was next in the walk after "a", and "a" gets no late
  // update.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"a.update", "k.update", "k.late", "a.disable", "b.disable",
                                               "a.destroy", "b.destroy"}));
  EXPECT_EQ(engine.scenes().size(), 1u);
  EXPECT_EQ(&engine.activeScene(), &kept);
  g_trace.clear();
  frame();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"k.update", "k.late"}));
}

TEST_F(LifecycleTest, SceneUnloadedOutsideAnyHookGoesAtOnce) {
  Scene& doomed = engine.activeScene();
  traced(engine, "a", nullptr);
  // Another scene takes over as the active one before the first is unloaded.
  engine.setActiveScene(engine.createScene("kept"));
  g_trace.clear();
  engine.unloadScene(doomed);
  // With no walk in progress the hooks have already run when unloadScene returns, without a frame.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"a.disable", "a.destroy"}));
}

// Programmer errors at the engine's boundary stop the program with the rule they broke.
TEST(EngineBoundary, ProgrammerErrorsStopWithTheirRule) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  // Each death statement runs in a child process, so the stop ends only that child and the next
  // check still runs. Here "here" lies in the first scene and "stranger" in "there", the active
  // scene by then.
  EXPECT_DEATH(
      {
        Engine engine;
        Node* here = engine.createNode("here");
        engine.setActiveScene(engine.createScene("there"));
        engine.createNode("stranger")->setParent(here);
      },
      "setParent across scenes");
  EXPECT_DEATH(
      {
        Engine one;
        Engine two;
        one.setActiveScene(two.activeScene());
      },
      "setActiveScene with a scene of another engine");
  // The tracer is built directly instead of through addComponent, so it has no node to reach an
  // engine through.
  EXPECT_DEATH(
      {
        Engine engine;
        Tracer loose;
        loose.engine();
      },
      "a component's engine asked before it is on a node");
}

}  // namespace
}  // namespace engine
