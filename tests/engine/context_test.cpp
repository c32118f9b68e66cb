// Sessions: two contexts share no store, log, events record or objects, and an engine runs only
// while its own session is bound.
#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/core/engine.h"
#include "engine/core/events.h"
#include "engine/core/log.h"
#include "engine/store/store.h"

namespace engine {
namespace {

TEST(Context, TwoSessionsShareNothing) {
  Context one;
  Context two;
  {
    Context::Scope bind(one);
    Store::reopenInstance("").setInt("coins", 7);
    events::setRecording(true);
    events::record("test", {{"who", "one"}});
    // Empties this session's log, so that the warning below is the one line found when the session
    // is bound again.
    log::takeRecent();
    log::warning("from one");
  }
  {
    Context::Scope bind(two);
    Store::reopenInstance("");
    EXPECT_FALSE(Store::instance().hasKey("coins"));
    EXPECT_FALSE(events::recording());
    EXPECT_TRUE(log::takeRecent().empty());
  }
  // The store is not reopened here: the 7, the event and the warning must have stayed with the
  // first context while the second was bound.
  Context::Scope bind(one);
  EXPECT_EQ(Store::instance().getInt("coins"), 7);
  auto recorded = events::take();
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0]["who"], "one");
  EXPECT_EQ(log::takeRecent(), std::vector<std::string>{"warning: from one"});
}

TEST(Context, AnEngineBelongsToItsSession) {
  Context session;
  // Has to come before the engine, which belongs to the context bound when it is constructed.
  Context::Scope bind(session);
  Engine engine;
  EXPECT_EQ(&engine.context(), &session);
  EXPECT_EQ(session.engine(), &engine);
  Node* node = engine.createNode("here");
  NodeRef ref(node);
  EXPECT_EQ(ref.get(), node);
  engine.frame(0.02);
}

TEST(Context, AReferenceResolvesInItsOwnSession) {
  Context one;
  Context two;
  Context::Scope bindOne(one);
  Engine first;
  Node* mine = first.createNode("mine");
  const NodeRef fromOne(mine);
  {
    Context::Scope bindTwo(two);
    Engine second;
    Node* theirs = second.createNode("theirs");
    // Each session counts its own slots: the two nodes have the same id.
    ASSERT_EQ(theirs->objectId(), mine->objectId());
    // Both nodes have the same id, so looking it up in the currently bound session would give
    // theirs; the reference has to remember which session it came from.
    EXPECT_EQ(fromOne.get(), mine);
    EXPECT_EQ(NodeRef(theirs).get(), theirs);
  }
  EXPECT_EQ(fromOne.get(), mine);
}

TEST(ContextBoundary, AnEngineRunOutsideItsSessionStops) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  // The statement runs in a child process, so the abort does not end the test run. The inner scope
  // replaces the binding to mine while the engine still belongs to it.
  EXPECT_DEATH(
      {
        Context mine;
        Context other;
        Context::Scope bind(mine);
        Engine engine;
        Context::Scope elsewhere(other);
        engine.frame(0.02);
      },
      "an engine run while another session is bound to its thread");
}

}  // namespace
}  // namespace engine
