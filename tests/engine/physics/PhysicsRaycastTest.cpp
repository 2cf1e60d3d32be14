// Ray casts through the world: nearest hit, layer masks, what takes part,
// and collider shapes placed by node transforms (rotation, lossy scale).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace engine {
namespace {

using physics_test::AddCollider;
using physics_test::MakeNode;

// Casts run against cubes or placed shapes whose entry distance can be worked out by hand.
// Googletest builds a new fixture for each test, so every test has its own Engine and its nodes
// cannot show up in another test's casts; within one test the nodes stay until destroyed.
class PhysicsRaycast : public ::testing::Test {
protected:
    Engine eng{EngineOptions{.persistentPreferences = false}};

    // A unit cube on a node at the given height above the origin.
    BoxCollider* Cube(const std::string& name, float y, bool trigger = false) {
        // With its default size a cube reaches 0.5 either side of its centre, so one at y 3 is
        // entered at 2.5 by a ray coming up from the origin.
        return AddCollider<BoxCollider>(MakeNode(eng, name, {0, y, 0}), trigger);
    }
    // Folding a miss into "none" lets one string comparison check both whether something was hit
    // and what it was.
    std::string FirstUp(float maxDistance = 100, int mask = PhysicsWorld::kAllLayers) {
        const auto hit = eng.Physics().Raycast({0, 0, 0}, {0, 1, 0}, maxDistance, mask);
        return hit ? hit->node->Name() : "none";
    }
};

TEST_F(PhysicsRaycast, NearestHitAndItsRecord) {
    Cube("Far", 8);
    BoxCollider* near = Cube("Near", 3, /*trigger=*/true);  // triggers are hit too
    Node* unit = MakeNode(eng, "Unit", {0, 0, 0});
    unit->AddComponent<RigidBody>();
    // The unit sits unrotated at the origin, so the cube's world place stays at y 3. The body is
    // now on the parent and the collider on the child, which makes the rigidBody check below
    // depend on a lookup up the hierarchy.
    near->GetNode().SetParent(unit);
    Cube("Below", -3);

    const auto hit = eng.Physics().Raycast({0, 0, 0}, {0, 2, 0}, 100);  // direction need not be unit length
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->collider == near);
    EXPECT_EQ(hit->node->Name(), "Near");
    EXPECT_TRUE(hit->rigidBody == unit->GetComponent<RigidBody>());
    // The bottom face is at 3 - 0.5 = 2.5. Distance is in world units: counted in multiples of the
    // length-2 direction it would read 1.25.
    EXPECT_FLOAT_EQ(hit->distance, 2.5f);
    EXPECT_FLOAT_EQ(hit->point.y, 2.5f);
    EXPECT_FLOAT_EQ(hit->normal.y, -1.0f);

    // The limit ends 0.1 short of the near face, so a collider beyond it must not count.
    EXPECT_EQ(FirstUp(2.4f), "none");
    const auto all = eng.Physics().RaycastAll({0, 0, 0}, {0, 1, 0}, 100);
    // "Below" lies behind the origin and is left out. The order is by distance, not creation,
    // since "Far" was made first.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].node->Name(), "Near");
    EXPECT_EQ(all[1].node->Name(), "Far");
}

TEST_F(PhysicsRaycast, OnlyCollidersThatTakePart) {
    // The three colliders that must be ignored all sit nearer than "Visible", so any one wrongly
    // taking part would become the answer.
    BoxCollider* disabled = Cube("Disabled", 2);
    disabled->SetEnabled(false);
    Node* hidden = MakeNode(eng, "Hidden", {0, 3, 0});
    AddCollider<BoxCollider>(hidden, false);
    hidden->SetActive(false);
    Node* destroyed = MakeNode(eng, "Destroyed", {0, 4, 0});
    AddCollider<SphereCollider>(destroyed, false);
    // No engine step follows before the cast, so a destroyed node has to drop out of ray casts at
    // once.
    eng.Destroy(destroyed);
    Cube("Visible", 6);
    EXPECT_EQ(FirstUp(), "Visible");
    disabled->SetEnabled(true);
    EXPECT_EQ(FirstUp(), "Disabled");
}

TEST_F(PhysicsRaycast, LayerMasks) {
    BoxCollider* own = Cube("OwnLayer", 2);
    own->layer = 8;
    BoxCollider* inherited = Cube("NodeLayer", 4);
    inherited->GetNode().layer = 9;
    Cube("Default", 6);
    struct Case {
        int mask;
        const char* first;
    };
    // The cubes stand at 2, 4 and 6 on layers 8, 9 and 0. Layers 9 and 0 together skip the cube at
    // 2 and meet "NodeLayer" at 4 before "Default" at 6.
    const std::vector<Case> cases = {
        {PhysicsWorld::kAllLayers, "OwnLayer"},
        {1 << 8, "OwnLayer"},
        {1 << 9, "NodeLayer"},
        {1 << 0, "Default"},
        {(1 << 9) | (1 << 0), "NodeLayer"},
        {1 << 31, "none"},
        {0, "none"},
    };
    for (const auto& c : cases) EXPECT_EQ(FirstUp(100, c.mask), c.first) << "mask " << c.mask;

    // An own layer wins over the node's.
    own->GetNode().layer = 9;
    // The cube at 2 now has collider layer 8 on a node with layer 9. If the node's layer won, this
    // cast would stop there instead of going on to 4.
    EXPECT_EQ(FirstUp(100, 1 << 9), "NodeLayer");
}

TEST_F(PhysicsRaycast, BadInputIsReportedAndHitsNothing) {
    BoxCollider* box = Cube("Box", 2);
    Log::Clear();
    EXPECT_FALSE(eng.Physics().Raycast({0, 0, 0}, {0, 0, 0}, 10));
    EXPECT_TRUE(Log::Contains("direction is zero"));
    EXPECT_FALSE(eng.Physics().Raycast({0, 0, 0}, {0, 1, 0}, -1));

    box->layer = 40;
    Log::Clear();
    EXPECT_EQ(FirstUp(100, 1 << 0), "Box");  // read as layer 0
    // A second cast over the same bad layer shows that the message is logged once, not per cast;
    // the count below spans both.
    EXPECT_EQ(FirstUp(100, 1 << 0), "Box");
    const auto lines = Log::Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const LogLine& l) { return l.text.find("outside 0..31") != std::string::npos; }),
              1);
}

TEST_F(PhysicsRaycast, StaticFacadeUsesTheRunningEngine) {
    Cube("Box", 2);
    const auto hit = Physics::Raycast({0, 0, 0}, {0, 1, 0}, 10, Physics::kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node->Name(), "Box");
    // Leaving out distance and mask exercises the facade's default arguments.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 1, 0}).size(), 1u);
}

TEST_F(PhysicsRaycast, StartInsideHitsAtZero) {
    Cube("Box", 0);
    // The cube spans -0.5 to 0.5, so the ray starts inside it. The result must be the start point
    // itself, not the exit face 0.3 further on.
    const auto hit = eng.Physics().Raycast({0, 0.2f, 0}, {0, 1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->distance, 0.0f);
    EXPECT_EQ(hit->point.y, 0.2f);
}

// Each case places one collider through its node transform and casts a ray
// along +y from below; `entry` is where the ray must enter the shape.
struct PlacedCase {
    const char* name;
    std::function<void(Engine&)> build;
    Vector3 origin;
    // The origins all have y 0, so this distance is also the world y of the entry point.
    float entry;  // negative: the ray must miss
};

TEST_F(PhysicsRaycast, ShapesFollowNodeTransforms) {
    const std::vector<PlacedCase> cases = {
        {"box scaled per axis",
         [](Engine& e) {
             Node* n = MakeNode(e, "S", {0, 5, 0});
             // Height 1 * 4 centred on 5 spans 3 to 7.
             n->SetLocalScale({1, 4, 1});
             AddCollider<BoxCollider>(n, false);
         },
         {0, 0, 0}, 3},
        {"box negative scale",
         [](Engine& e) {
             Node* n = MakeNode(e, "S", {0, 5, 0});
             // A mirrored axis must give the same extent, 3 to 7, as the positive scale above.
             n->SetLocalScale({1, -4, 1});
             AddCollider<BoxCollider>(n, false);
         },
         {0, 0, 0}, 3},
        {"box centre and size",
         [](Engine& e) {
             auto* b = AddCollider<BoxCollider>(MakeNode(e, "S", {0, 5, 0}), false);
             // The centre moves to 5 + 1 = 6 and the height is 2, so the box spans 5 to 7.
             b->center = {0, 1, 0};
             b->size = {1, 2, 1};
         },
         {0, 0, 0}, 5},
        {"box centre scaled and rotated with the node",
         [](Engine& e) {
             Node* n = MakeNode(e, "S", {0, 5, 0});
             // Scale applies to the centre before rotation: -1 becomes -2 along x, then turns to
             // -2 along y. The box is centred on 3 with height 2 and spans 2 to 4.
             n->SetLocalScale({2, 2, 2});
             n->SetLocalEulerAngles({0, 0, 90});  // local +x points to world +y
             auto* b = AddCollider<BoxCollider>(n, false);
             b->center = {-1, 0, 0};  // world offset (0, -2, 0)
         },
         {0, 0, 0}, 2},
        {"rotated box misses beside its turned corner",
         [](Engine& e) {
             Node* n = MakeNode(e, "S", {0, 5, 0});
             // Turned by 45 degrees, the unit square reaches about 0.707 along x, so a ray at 0.75
             // just passes it.
             n->SetLocalEulerAngles({0, 0, 45});
             AddCollider<BoxCollider>(n, false);
         },
         {0.75f, 0, 0}, -1},
        {"child of a scaled parent",
         [](Engine& e) {
             Node* parent = MakeNode(e, "P", {0, 0, 0});
             parent->SetLocalScale({3, 3, 3});
             Node* child = MakeNode(e, "S", {0, 2, 0}, parent);  // world y 6
             AddCollider<BoxCollider>(child, false);              // 3 units tall
         },
         {0, 0, 0}, 4.5f},
        {"sphere radius by largest scale axis",
         [](Engine& e) {
             Node* n = MakeNode(e, "S", {0, 5, 0});
             // The size of the scale counts, not its sign: 0.5 * 3 = 1.5, and 5 - 1.5 = 3.5.
             n->SetLocalScale({1, 0.5f, -3});
             AddCollider<SphereCollider>(n, false);  // radius 1.5
         },
         {0, 0, 0}, 3.5f},
        {"capsule along y scaled by y",
         [](Engine& e) {
             Node* n = MakeNode(e, "S", {0, 6, 0});
             n->SetLocalScale({1, 2, 1});
             AddCollider<CapsuleCollider>(n, false);  // height 4, radius 0.5
         },
         {0, 0, 0}, 4},
        {"capsule along x seen from below",
         [](Engine& e) {
             Node* n = MakeNode(e, "S", {0, 6, 0});
             n->SetLocalScale({1, 2, 3});
             auto* c = AddCollider<CapsuleCollider>(n, false);
             c->direction = 0;  // radius 0.5 * max(2, 3) = 1.5, height 2 -> a sphere
         },
         {0, 0, 0}, 4.5f},
        {"capsule along z reached off-centre",
         [](Engine& e) {
             Node* n = MakeNode(e, "S", {0, 6, 0});
             auto* c = AddCollider<CapsuleCollider>(n, false);
             c->direction = 2;
             // Half the height less the radius, 3 - 0.5, gives the core's 2.5. At z 2.4 the ray
             // still meets the straight side, at 6 - 0.5 = 5.5.
             c->height = 6;  // core z in -2.5..2.5
         },
         {0, 0, 2.4f}, 5.5f},
        {"capsule along z missed past its tip",
         [](Engine& e) {
             Node* n = MakeNode(e, "S", {0, 6, 0});
             auto* c = AddCollider<CapsuleCollider>(n, false);
             c->direction = 2;
             // The rounded tip ends at z 3, just short of the ray at 3.05.
             c->height = 6;
         },
         {0, 0, 3.05f}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.build(eng);
        const auto hit = eng.Physics().Raycast(c.origin, {0, 1, 0}, 100);
        if (c.entry < 0) {
            EXPECT_FALSE(hit);
        } else {
            ASSERT_TRUE(hit);
            EXPECT_NEAR(hit->distance, c.entry, 1e-4f);
        }
        // Clearing the world between cases matters because the shapes share the same column; a
        // leftover one could be hit first. The step lets the engine process the destruction before
        // the next build.
        eng.ForEachNode([&](Node& n) { eng.Destroy(&n); });
        eng.Step();
    }
}

TEST_F(PhysicsRaycast, ContactsUseTheSamePlacement) {
    // A rotated, scaled box and a sphere: the contact pass sees the same shapes.
    Node* box = MakeNode(eng, "Box", {0, 0, 0});
    box->SetLocalScale({4, 1, 1});
    // The box now reaches 2 along z and 0.5 along x. The ball of radius 0.5 overlaps it at z 1.8,
    // but at x 1.2 a gap of 0.7 remains. Ignoring the rotation would swap both results.
    box->SetLocalEulerAngles({0, 90, 0});  // long axis along world z
    auto* trigger = AddCollider<BoxCollider>(box, true);
    Node* ball = MakeNode(eng, "Ball", {0, 0, 1.8f});
    auto* sphere = AddCollider<SphereCollider>(ball, false);
    eng.Physics().Step(0.02f);
    EXPECT_TRUE(eng.Physics().InContact(*trigger, *sphere));
    ball->SetPosition({1.2f, 0, 0});
    eng.Physics().Step(0.02f);
    EXPECT_FALSE(eng.Physics().InContact(*trigger, *sphere));
}

TEST_F(PhysicsRaycast, PoseMatchesTheNodeTransform) {
    // Shapes fold the world placement themselves; it must agree with Node's.
    Node* root = MakeNode(eng, "Root", {1, 2, 3});
    // Uneven scales, a mirrored axis and rotations on all three levels make the order in which
    // parents are applied matter.
    root->SetLocalEulerAngles({10, 20, 30});
    root->SetLocalScale({2, 1, 0.5f});
    Node* mid = MakeNode(eng, "Mid", {0.5f, -1, 2}, root);
    mid->SetLocalEulerAngles({0, 90, 45});
    mid->SetLocalScale({1, 3, -1});
    Node* leaf = MakeNode(eng, "Leaf", {0.2f, 0.3f, -0.4f}, mid);
    leaf->SetLocalEulerAngles({-30, 0, 60});
    const Collider::Pose pose = Collider::PoseOf(*leaf);
    EXPECT_NEAR(Vector3::Distance(pose.position, leaf->Position()), 0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(pose.scale, leaf->LossyScale()), 0.0f, 1e-5f);
    const Vector3 probe{0.7f, -0.2f, 1.1f};
    EXPECT_NEAR(Vector3::Distance(pose.TransformPoint(probe), leaf->TransformPoint(probe)), 0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(pose.rotation * Vector3::Forward(), leaf->Forward()), 0.0f, 1e-4f);
}

// The revision ray casters compare before casting again: it stays while
// nothing changed, and moves when the set of colliders or the components
// anywhere change, even with every shape where it was.
TEST_F(PhysicsRaycast, RevisionMovesWhenCollidersOrComponentsComeOrGo) {
    PhysicsWorld& world = eng.Physics();
    BoxCollider* low = Cube("Low", 2);
    std::uint64_t revision = world.RaycastRevision();
    // Reading the revision must not advance it, or callers comparing values would always see a
    // change.
    EXPECT_EQ(world.RaycastRevision(), revision);
    // The entries run in order and build on each other: "low" has to outlive the component step,
    // and "High" is what remains for the final cast.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"collider added", [&] { Cube("High", 6); }},
        {"component added", [&] { low->GetNode().AddComponent<RigidBody>(); }},
        {"collider destroyed", [&] {
             eng.Destroy(low);
             eng.Step();
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        const std::uint64_t next = world.RaycastRevision();
        // Only inequality is checked, so callers may compare revisions for change but not rely on
        // them growing.
        EXPECT_NE(next, revision);
        EXPECT_EQ(world.RaycastRevision(), next);
        revision = next;
    }
    EXPECT_EQ(FirstUp(), "High");
}

TEST_F(PhysicsRaycast, PointerPressGoesToTheBodyNode) {
    Node* unit = MakeNode(eng, "Unit", {0, 5, 0});
    unit->AddComponent<RigidBody>();
    Node* model = MakeNode(eng, "Model", {0, 0, 0}, unit);
    AddCollider<BoxCollider>(model, false);
    Node* slot = MakeNode(eng, "Slot", {3, 5, 0});
    AddCollider<BoxCollider>(slot, true);
    const Vector3 down{0, -1, 0};
    // The ray strikes the child's box, yet the answer is the ancestor carrying the RigidBody.
    EXPECT_EQ(eng.Physics().PickForPointer({0, 10, 0}, down), unit);
    // With no body above it, the collider's own node is returned, and being a trigger does not
    // exclude it.
    EXPECT_EQ(eng.Physics().PickForPointer({3, 10, 0}, down), slot);
    EXPECT_EQ(eng.Physics().PickForPointer({9, 10, 0}, down), nullptr);
}

}  // namespace
}  // namespace engine
