// The cached world transform and "active in hierarchy" of nodes follow every
// change of a node, its ancestors and its parent, and give the same values as
// composing the chain from the root by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace {

using engine::Engine;
using engine::EngineOptions;
using engine::Node;
using engine::Quaternion;
using engine::Vector3;

// The composition from the root, written out (what the cache must equal bit for bit).
struct Walked {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// The recursion ends at a node without a parent, whose local values are its world values. On the
// way back each level scales the local position, turns it, then adds the parent's position. With
// the fixture's values, child at (0.5, 0, 1) under root becomes (1, 0, 2) after scale 2, about
// (1.866, 0, 1.232) after the 30 degree turn, and about (2.866, 2, 4.232) in the world. Because
// the results are compared bit for bit, the order of the operations and the normalizing at each
// level are part of the expectation.
Walked Walk(const Node& node) {
    if (!node.Parent()) return {node.LocalPosition(), node.LocalRotation(), node.LocalScale()};
    const Walked p = Walk(*node.Parent());
    return {p.position + p.rotation * Vector3::Scale(p.scale, node.LocalPosition()),
            (p.rotation * node.LocalRotation()).Normalized(), Vector3::Scale(p.scale, node.LocalScale())};
}

// Stricter than a comparison with a tolerance, and than == on floats: 0.0f and -0.0f count as
// different here, while a NaN equals the same NaN. Padding bytes would be compared as well, so it
// suits only plain types made of values without gaps.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Walk reads nothing but local values, so a stale world value cannot hide on both sides of the
// comparison. The three reads on the node also leave its world values freshly computed for
// whatever the caller does next.
void ExpectMatchesWalk(const Node& node) {
    const Walked w = Walk(node);
    EXPECT_TRUE(SameBits(node.Position(), w.position)) << node.Name();
    EXPECT_TRUE(SameBits(node.Rotation(), w.rotation)) << node.Name();
    EXPECT_TRUE(SameBits(node.LossyScale(), w.scale)) << node.Name();
}

// The engine is declared first because the node initializers below call it, and members are
// initialized in order of declaration. The members are public because the lambdas in the case
// tables reach them through a NodeCacheTest reference, which protected access would not allow from
// the class that TEST_F derives.
class NodeCacheTest : public ::testing::Test {
public:
    Engine eng{EngineOptions{.persistentPreferences = false}};
    Node* root = eng.CreateNode("Root");
    Node* child = eng.CreateNode("Child", root);
    Node* grandchild = eng.CreateNode("Grandchild", child);
    Node* other = eng.CreateNode("Other");

    // Position, turn and scale all differ from the neutral values at the top of the chain, so a
    // composition that skips a part or applies it in another order gives different numbers further
    // down.
    void SetUp() override {
        root->SetLocalPosition({1.0f, 2.0f, 3.0f});
        root->SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
        root->SetLocalScale({2.0f, 2.0f, 2.0f});
        child->SetLocalPosition({0.5f, 0.0f, 1.0f});
        child->SetLocalEulerAngles({10.0f, 0.0f, 5.0f});
        grandchild->SetLocalPosition({0.0f, 1.0f, 0.25f});
        other->SetLocalPosition({-4.0f, 0.0f, 0.0f});
        other->SetLocalEulerAngles({0.0f, -90.0f, 0.0f});
    }
};

TEST_F(NodeCacheTest, WorldValuesFollowEveryKindOfChangeAlongTheChain) {
    struct Case {
        const char* what;
        std::function<void(NodeCacheTest&)> change;
    };
    const Case cases[] = {
        {"root moves", [](NodeCacheTest& t) { t.root->SetLocalPosition({7.0f, 0.0f, -1.0f}); }},
        {"root turns", [](NodeCacheTest& t) { t.root->SetLocalEulerAngles({0.0f, 75.0f, 20.0f}); }},
        {"root grows", [](NodeCacheTest& t) { t.root->SetLocalScale({1.0f, 3.0f, 0.5f}); }},
        {"child set in world space", [](NodeCacheTest& t) { t.child->SetPosition({0.0f, 5.0f, 0.0f}); }},
        {"child turned in world space", [](NodeCacheTest& t) { t.child->LookAt(Vector3{9.0f, 0.0f, 9.0f}); }},
        {"child moves to another parent, world kept", [](NodeCacheTest& t) { t.child->SetParent(t.other, true); }},
        {"child moves to another parent, local kept", [](NodeCacheTest& t) { t.child->SetParent(t.other, false); }},
        {"child becomes a root", [](NodeCacheTest& t) { t.child->SetParent(nullptr, true); }},
    };
    // Nothing is reset between the cases, so each change acts on what the earlier ones left. When
    // child is placed in world space, for example, root is already at (7, 0, -1), turned, and
    // scaled unevenly by (1, 3, 0.5).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read first, so that every cache is fresh when the change comes.
        ExpectMatchesWalk(*grandchild);
        c.change(*this);
        // All three levels are checked after each change: one made on root has to reach grandchild
        // through child, and one made on child has to leave root right.
        ExpectMatchesWalk(*root);
        ExpectMatchesWalk(*child);
        ExpectMatchesWalk(*grandchild);
    }
}

// The stamp is compared only for equality, and no particular value or step size is expected.
// Asking twice in a row comes first, since a stamp that moved by being read would make the later
// checks meaningless.
TEST_F(NodeCacheTest, WorldStampChangesOnlyWhenThePlacementMayHaveChanged) {
    const auto before = grandchild->WorldStamp();
    EXPECT_EQ(grandchild->WorldStamp(), before);
    root->SetLocalPosition(root->LocalPosition());  // the same bits: nothing to redo
    EXPECT_EQ(grandchild->WorldStamp(), before);
    other->SetLocalPosition({0.0f, 0.0f, 0.0f});  // an unrelated node
    EXPECT_EQ(grandchild->WorldStamp(), before);
    // Root is two levels up and nothing is set on grandchild itself, so the new stamp shows that a
    // change travels down the whole chain.
    root->SetLocalPosition({0.0f, 9.0f, 0.0f});
    EXPECT_NE(grandchild->WorldStamp(), before);
}

// ChainStamp answers "may the world placement have changed" without
// computing it: physics keeps a collider's pose while the answer is no.
TEST_F(NodeCacheTest, ChainStampChangesWithTheNodeOrAnAncestorOnly) {
    struct Case {
        const char* what;
        std::function<void(NodeCacheTest&)> change;
        bool changes;
    };
    // The order matters, as the cases share one set of nodes. The unrelated move has to come
    // before child goes under other, because from then on other is an ancestor of grandchild.
    // Likewise, child can only come back under root after it has left, and the last case hangs
    // grandchild directly under root.
    const Case cases[] = {
        {"nothing", [](NodeCacheTest&) {}, false},
        {"root set to the same bits", [](NodeCacheTest& t) { t.root->SetLocalPosition(t.root->LocalPosition()); }, false},
        {"an unrelated node moves", [](NodeCacheTest& t) { t.other->SetLocalPosition({3.0f, 0.0f, 0.0f}); }, false},
        {"a world placement is read", [](NodeCacheTest& t) { (void)t.grandchild->Position(); }, false},
        {"root moves", [](NodeCacheTest& t) { t.root->SetLocalPosition({7.0f, 0.0f, -1.0f}); }, true},
        {"root turns", [](NodeCacheTest& t) { t.root->SetLocalEulerAngles({0.0f, 75.0f, 20.0f}); }, true},
        {"child grows", [](NodeCacheTest& t) { t.child->SetLocalScale({1.0f, 3.0f, 0.5f}); }, true},
        {"the node itself, in world space", [](NodeCacheTest& t) { t.grandchild->SetPosition({0.0f, 5.0f, 0.0f}); },
         true},
        {"child turned by LookAt", [](NodeCacheTest& t) { t.child->LookAt(Vector3{9.0f, 0.0f, 9.0f}); }, true},
        // A placement kept in the world is still a new chain of placements.
        {"child to another parent, world kept", [](NodeCacheTest& t) { t.child->SetParent(t.other, true); }, true},
        {"child back under root, local kept", [](NodeCacheTest& t) { t.child->SetParent(t.root, false); }, true},
        {"the node becomes a root", [](NodeCacheTest& t) { t.grandchild->SetParent(nullptr, false); }, true},
        {"back under the moved root", [](NodeCacheTest& t) { t.grandchild->SetParent(t.root, false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case, so a stamp changed by an earlier case does not count for this
        // one.
        const auto before = grandchild->ChainStamp();
        c.change(*this);
        EXPECT_EQ(grandchild->ChainStamp() != before, c.changes);
        // Besides checking the values, this brings the world placement up to date, so the next
        // case starts from a fresh one.
        ExpectMatchesWalk(*grandchild);
    }
}

TEST_F(NodeCacheTest, ChainStampsOfNewNodesAreNew) {
    // A node made where a destroyed one was must not pass for it.
    std::vector<std::uint64_t> seen{root->ChainStamp(), child->ChainStamp(), grandchild->ChainStamp()};
    // Each round compares with all stamps seen so far: three in the first round, five in the last.
    // The step after Destroy gives the engine a frame to finish the removal before the next node
    // is made, which may then get the same memory.
    for (int i = 0; i < 3; ++i) {
        Node* fresh = eng.CreateNode("Fresh", root);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), fresh->ChainStamp()), 0);
        seen.push_back(fresh->ChainStamp());
        eng.Destroy(fresh);
        eng.Step();
    }
}

TEST_F(NodeCacheTest, ActiveInHierarchyFollowsActivityAndParents) {
    const auto active = [](const Node* n) { return n->ActiveInHierarchy(); };
    // Only root's own flag changes; both nodes below must read as inactive through their
    // ancestors.
    root->SetActive(false);
    EXPECT_FALSE(active(child));
    EXPECT_FALSE(active(grandchild));
    grandchild->SetParent(other, true);  // out from under the hidden root
    EXPECT_TRUE(active(grandchild));
    other->SetActive(false);
    EXPECT_FALSE(active(grandchild));
    Node* late = eng.CreateNode("Late", other);  // born under a hidden parent
    EXPECT_FALSE(active(late));
    EXPECT_TRUE(late->ActiveSelf());
    other->SetActive(true);
    EXPECT_TRUE(active(late));
    EXPECT_TRUE(active(grandchild));
    // With root shown again, child's own flag is the only thing left that can hide grandchild once
    // it is moved back under child.
    root->SetActive(true);
    child->SetActive(false);
    grandchild->SetParent(child, false);
    EXPECT_FALSE(active(grandchild));
}

// Tags are compared by id: equal text set on two nodes must give one id, and giving b another tag
// must leave a's id as it was. A node that was never tagged already carries the id of "Untagged".
TEST(NodeTagTest, TagsAreInternedOncePerText) {
    Engine eng{EngineOptions{.persistentPreferences = false}};
    Node* a = eng.CreateNode("A");
    Node* b = eng.CreateNode("B");
    EXPECT_EQ(a->TagId(), Node::InternTag("Untagged"));
    a->SetTag("AiDragon");
    b->SetTag("AiDragon");
    EXPECT_EQ(a->TagId(), b->TagId());
    b->SetTag("TeamDragon");
    EXPECT_NE(a->TagId(), b->TagId());
    EXPECT_EQ(Node::TagName(b->TagId()), "TeamDragon");
    EXPECT_EQ(Node::TagName(-1), "");
}

}  // namespace
