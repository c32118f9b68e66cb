// Cached world matrices: after every kind of change to a node or to one above it, a node's world
// matrix (read, and so cached, just before the change) is again the product of the locals up the tree.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"

using namespace engine;

namespace {

// Checks a cached value against one worked out from scratch. productUpTheTree multiplies local
// matrices from a node up to its topmost parent without calling worldMatrix, so a stale cache
// cannot leak into the expected result. The tests build a tree with makeTree, read world matrices,
// change something and then let expectWorldIsFresh compare the two. That order matters: a world
// matrix that was not read before the change may have nothing cached to go stale.
Affine productUpTheTree(const Node& node) {
  Affine m = node.localMatrix();
  for (const Node* p = node.parent(); p; p = p->parent()) m = p->localMatrix() * m;
  return m;
}

// The tolerance is absolute and the same for all six entries, which suits the small coordinates
// used here. The message names the node and the change, because one loop runs many cases through
// this check.
void expectWorldIsFresh(const Node& node, const std::string& after) {
  const Affine cached = node.worldMatrix(), fresh = productUpTheTree(node);
  const float got[] = {cached.a, cached.b, cached.c, cached.d, cached.tx, cached.ty};
  const float want[] = {fresh.a, fresh.b, fresh.c, fresh.d, fresh.tx, fresh.ty};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], want[i], 1e-3f) << node.path() << " after " << after;
}

struct Tree {
  Node* root;
  Node* mid;
  Node* leaf;
  Node* other;  // a second root, somewhere else, turned and scaled
};

Tree makeTree(Engine& engine) {
  Tree t{engine.createNode("root"), nullptr, nullptr, engine.createNode("other")};
  t.mid = engine.createNode("mid", t.root);
  t.leaf = engine.createNode("leaf", t.mid);
  t.root->setLocalPosition(Vec2{3, 4});
  t.mid->setLocalPosition(Vec2{1, 0});
  t.mid->setLocalRotation(30);
  t.leaf->setLocalPosition(Vec2{0, 2});
  t.other->setLocalPosition(Vec2{-5, 7});
  t.other->setLocalRotation(-45);
  t.other->setLocalScale({2, 0.5f});
  return t;
}

}  // namespace

TEST(TransformCache, EveryChangeAboveOrAtANodeReachesItsWorldMatrix) {
  const std::vector<std::pair<std::string, std::function<void(Tree&)>>> changes = {
      {"moving the root", [](Tree& t) { t.root->setLocalPosition(Vec2{-2, 9}); }},
      {"turning the middle node", [](Tree& t) { t.mid->setLocalRotation(75); }},
      {"scaling the root", [](Tree& t) { t.root->setLocalScale({3, 2}); }},
      {"moving the leaf itself", [](Tree& t) { t.leaf->setLocalPosition(Vec3{5, 5, 1}); }},
      {"a world position for the middle node", [](Tree& t) { t.mid->setWorldPosition(Vec2{10, -3}); }},
      {"a world rotation for the middle node", [](Tree& t) { t.mid->setWorldRotation(-120); }},
      {"the middle node moved under another root", [](Tree& t) { t.mid->setParent(t.other); }},
      {"the middle node moved, keeping its world pose", [](Tree& t) { t.mid->setParent(t.other, true); }},
      {"the leaf made a root", [](Tree& t) { t.leaf->setParent(nullptr); }},
  };
  for (const auto& [what, change] : changes) {
    // A new engine and tree for every entry, so entries cannot affect one another and can be
    // reordered or added freely.
    Engine engine;
    Tree t = makeTree(engine);
    t.leaf->worldMatrix();  // cached from here on
    t.mid->worldMatrix();
    change(t);
    expectWorldIsFresh(*t.leaf, what);
    expectWorldIsFresh(*t.mid, what);
    // A second change after a second read: a clean cache is marked again.
    t.root->setLocalPosition(Vec2{1, 1});
    // In some cases the root is no longer above the leaf. The check still holds, because the
    // expected product follows the parents the leaf has now.
    expectWorldIsFresh(*t.leaf, what + ", then moving the root");
  }
}

TEST(TransformCache, ACopyFollowsItsNewParentAndAKeptWorldPoseStaysWhereItWas) {
  Engine engine;
  Tree t = makeTree(engine);
  t.leaf->worldMatrix();
  Node* copy = engine.instantiate(*t.mid, t.other, true);
  // This must be an ASSERT: child(0) is dereferenced next, so the test has to stop if the copy
  // came without its leaf.
  ASSERT_EQ(copy->childCount(), 1u);
  expectWorldIsFresh(*copy->child(0), "copying the middle node under another root");
  t.other->setLocalRotation(10);
  expectWorldIsFresh(*copy->child(0), "turning the copy's grandparent");

  // Taken by value before the move. The freshness check alone would also pass if the leaf had
  // jumped, so x and y are compared as well.
  const Vec2 before = t.leaf->worldPosition().xy();
  t.leaf->setParent(t.other, true);
  EXPECT_NEAR(t.leaf->worldPosition().x, before.x, 1e-3f);
  EXPECT_NEAR(t.leaf->worldPosition().y, before.y, 1e-3f);
  expectWorldIsFresh(*t.leaf, "moving the leaf under another root, keeping its world pose");
}
