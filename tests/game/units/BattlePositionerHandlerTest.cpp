/*
 * Steps a full game scene frame by frame to pin down two linked behaviours: how a battle slot's
 * upward ray maintains its occupied flag and the link of the unit above it, and how a draggable
 * object follows the pointer, claims slots and returns to them. Occupancy is held in two places, a
 * flag on the slot and a reference on the unit, and the ray tests show which side may change the
 * other. Tests write these fields, move nodes or inject pointer events, then step the engine,
 * because the results appear only once a frame has run.
 */
#include <functional>
#include <vector>

#include "engine/core/Node.h"
#include "engine/input/Camera.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/units/MovementController.h"
#include "game/units/UnitTree.h"
#include "game/units/ArcherHandler.h"
#include "game/units/BattlePositionerHandler.h"
#include "game/units/DragonHandler.h"
#include "tests/game/GameSceneFixture.h"

using namespace game;
using gametest::GameSceneFixture;

// ---- the slot's upward ray

namespace {
// Boots the scene and adds one archer under the player. The tests then choose the three inputs by
// hand: where the archer stands, whether it is settled, and whether the slot's flag is up.
struct SlotRayTest : GameSceneFixture {
    BattlePositionerHandler* slot = nullptr;
    ArcherHandler* unit = nullptr;
    void SetUp() override {
        GameSceneFixture::SetUp();
        Boot();
        slot = Squad().archerPositionHandlerArr[0].Get();
        engine::Node* n = Squad().archer.Instantiate(Squad().Player.Get(), false);
        unit = n->GetComponent<ArcherHandler>();
        unit->SetArcher(1, "TeamArcher");
    }
};
}  // namespace

TEST_F(SlotRayTest, NothingAboveFreesTheSlotEvenIfAUnitNamesIt) {
    // Far from the slot, so the ray meets nothing. The flag drops although the unit still names
    // the slot: the link alone doesn't hold it.
    unit->GetNode().SetPosition({50, 0, 50});
    unit->_currentBattlePositionerHandler = engine::Ref<BattlePositionerHandler>(slot);
    slot->SetEnableBaseHighLighter(true);
    eng->Step();
    EXPECT_FALSE(slot->EnableBaseHighLighter());
}

// A hit never raises the flag by itself, and a free slot doesn't link the unit above it, even a
// settled one.
TEST_F(SlotRayTest, AFreeSlotUnderASettledUnitStaysFree) {
    unit->GetNode().SetPosition(slot->pos);
    unit->_sattle = true;
    eng->Step();
    EXPECT_FALSE(slot->EnableBaseHighLighter());
    EXPECT_FALSE(unit->_currentBattlePositionerHandler);
}

TEST_F(SlotRayTest, AnOccupiedSlotUnderAMovingUnitKeepsItsFlagWithoutRelinking) {
    unit->GetNode().SetPosition(slot->pos);
    // Unsettled is the only difference from the relinking case: the hit is enough to keep the
    // flag, but not to write the link.
    unit->_sattle = false;
    slot->SetEnableBaseHighLighter(true);
    eng->Step();
    EXPECT_TRUE(slot->EnableBaseHighLighter());
    EXPECT_FALSE(unit->_currentBattlePositionerHandler);
}

TEST_F(SlotRayTest, AnOccupiedSlotRelinksTheSettledUnitAboveIt) {
    unit->GetNode().SetPosition(slot->pos);
    unit->_sattle = true;
    // Starts with a link to another slot, so the check proves that the ray overwrites a link and
    // doesn't merely fill an empty one.
    unit->_currentBattlePositionerHandler = Squad().archerPositionHandlerArr[5];
    slot->SetEnableBaseHighLighter(true);
    eng->Step();
    EXPECT_TRUE(slot->EnableBaseHighLighter());
    EXPECT_EQ(unit->_currentBattlePositionerHandler.Get(), slot);
}

// The ray is cast again only when the board changed; changes that reach the
// colliders through plain fields, with nothing moving, count as changes too.
TEST_F(SlotRayTest, TheRayFollowsChangesThatMoveNothing) {
    unit->GetNode().SetPosition(slot->pos);
    unit->_sattle = true;
    slot->SetEnableBaseHighLighter(true);
    eng->Step();
    // Without a hit to begin with, the misses expected further down would prove nothing.
    ASSERT_TRUE(slot->hit);
    std::vector<engine::Collider*> colliders;
    // A std::function, because the lambda calls itself by name to walk the whole subtree. One
    // collider left out could still be hit and hide a change made to the others.
    std::function<void(engine::Node&)> collect = [&](engine::Node& n) {
        for (auto* c : n.GetComponents<engine::Collider>()) colliders.push_back(c);
        for (const auto& child : n.Children()) collect(*child);
    };
    collect(unit->GetNode());
    ASSERT_FALSE(colliders.empty());

    // Someone else names another slot: the next frame links the unit back.
    unit->_currentBattlePositionerHandler = Squad().archerPositionHandlerArr[5];
    eng->Step();
    EXPECT_EQ(unit->_currentBattlePositionerHandler.Get(), slot);

    for (auto* c : colliders) c->layer = 30;  // out of the slot's mask
    eng->Step();
    EXPECT_FALSE(slot->hit);
    EXPECT_FALSE(slot->EnableBaseHighLighter());

    for (auto* c : colliders) {
        // The layer is put back in the same pass that shifts the centres, so this miss comes from
        // the shifted shapes and not from the mask.
        c->layer = engine::Collider::kNodeLayer;
        c->center = {0.0f, 0.0f, 40.0f};  // the shapes leave the ray
    }
    eng->Step();
    EXPECT_FALSE(slot->hit);

    // Only the centres change here, so the returning hit also confirms that the layer was
    // restored. The flag is not checked: it fell at the first miss, and a hit doesn't raise it
    // again.
    for (auto* c : colliders) c->center = engine::Vector3{};
    eng->Step();
    EXPECT_TRUE(slot->hit);
}

// A slot at rest takes a short test each frame; every input of its own that
// can move (the ray's origin, mask and axis) and a unit that settles while
// the board stands still reach it the next frame.
TEST_F(SlotRayTest, ASlotAtRestSeesItsOwnInputsAndASettlingUnit) {
    // One change made to a slot at rest, with the ray hit, flag and link expected exactly one
    // frame later.
    struct Case {
        const char* what;
        std::function<void(BattlePositionerHandler&, ArcherHandler&)> change;
        bool hit;
        bool occupied;
        bool linked;
    };
    // The first row is the control: an unsettled unit is hit and keeps the slot occupied, but is
    // not linked. The next four each lose the hit, and with it the flag. Only the last row gains a
    // link.
    const std::vector<Case> cases = {
        {"nothing", [](BattlePositionerHandler&, ArcherHandler&) {}, true, true, false},
        {"the offset moves the ray away", [](BattlePositionerHandler& s, ArcherHandler&) { s.offset = {0, -0.25f, 40}; },
         false, false, false},
        {"the position moves the ray away", [](BattlePositionerHandler& s, ArcherHandler&) { s.pos.x += 40; }, false,
         false, false},
        {"the mask leaves the units out", [](BattlePositionerHandler& s, ArcherHandler&) { s.layerMask = 1 << 30; },
         false, false, false},
        {"the slot turns upside down",
         [](BattlePositionerHandler& s, ArcherHandler&) { s.GetNode().SetEulerAngles({180, 0, 0}); }, false, false,
         false},
        {"the unit settles", [](BattlePositionerHandler&, ArcherHandler& u) { u._sattle = true; }, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs a fresh scene, since a moved offset, mask or rotation would carry over
        // into the next. Tearing down first keeps the calls paired with the framework's own SetUp
        // before the body and TearDown after it.
        TearDown();
        SetUp();
        unit->GetNode().SetPosition(slot->pos);
        unit->_sattle = false;
        slot->SetEnableBaseHighLighter(true);
        eng->Step();
        // The second step runs with nothing changed since the first, which brings the slot to rest
        // before the change is made.
        eng->Step();
        ASSERT_TRUE(slot->hit);
        c.change(*slot, *unit);
        eng->Step();
        EXPECT_EQ(slot->hit.has_value(), c.hit);
        EXPECT_EQ(slot->EnableBaseHighLighter(), c.occupied);
        EXPECT_EQ(unit->_currentBattlePositionerHandler.Get() == slot, c.linked);
    }
}

// ---- the generic draggable object

namespace {
// Builds a bare crate with a mover, so dragging and claiming are tested without an archer's or
// dragon's own code.
struct MovementControllerTest : GameSceneFixture {
    MovementController* mover = nullptr;
    void SetUp() override {
        GameSceneFixture::SetUp();
        Boot();
        engine::Node* n = eng->CreateNode("crate");
        // Away from the board, so that only the tests that mean to cross slots do.
        n->SetPosition({10, 0.4f, 10});
        auto* box = n->AddComponent<engine::BoxCollider>();
        box->size = {0.6f, 0.6f, 0.6f};
        box->layer = kUnitLayer;  // what the slots' upward rays look for
        n->AddComponent<engine::RigidBody>()->isKinematic = true;
        mover = n->AddComponent<MovementController>();
        // The pairs are x and z limits: x from 8 to 12, z from 8 to 11. The upper limits differ,
        // so swapped axes would show up in the drag test.
        mover->leftDownClampedData = {8, 8};
        mover->rightUpClampData = {12, 11};
    }
    // Pointer events take screen coordinates, so world points are projected first. This needs the
    // main camera, hence only after Boot.
    engine::Vector3 Screen(const engine::Vector3& world) { return engine::Camera::Main()->WorldToScreenPoint(world); }
};
}  // namespace

TEST_F(MovementControllerTest, DraggingFollowsThePointerInsideTheRectangleAtItsOwnHeight) {
    const engine::Vector3 start = Screen(mover->GetNode().Position());
    eng->Pointer().InjectPress(start.x, start.y);
    // The press gets a frame of its own, so the drag has begun before the pointer moves.
    eng->Step();
    ASSERT_TRUE(mover->isDragging);
    // Far beyond the rectangle: pinned to its edge on x and z; the height stays.
    const engine::Vector3 far = Screen({40, 0.4f, 30});
    eng->Pointer().InjectMove(far.x, far.y);
    eng->Step();
    // The pointer aims at x 40, z 30, which is clamped to 12 and 11.
    EXPECT_NEAR(mover->GetNode().Position().x, 12.0f, 1e-4);
    EXPECT_NEAR(mover->GetNode().Position().z, 11.0f, 1e-4);
    EXPECT_FLOAT_EQ(mover->GetNode().Position().y, 0.4f);
    EXPECT_FALSE(mover->_sattle);
}

TEST_F(MovementControllerTest, ReleaseWithoutASlotLeavesItWhereItWasDropped) {
    const engine::Vector3 start = Screen(mover->GetNode().Position());
    eng->Pointer().InjectPress(start.x, start.y);
    eng->Step();
    // Inside the limits, so clamping plays no part in where the crate ends up.
    const engine::Vector3 to = Screen({11.0f, 0.4f, 9.0f});
    eng->Pointer().InjectMove(to.x, to.y);
    eng->Step();
    // Read before the release and compared exactly afterwards; half a second is left for any
    // unwanted slide to show.
    const engine::Vector3 dropped = mover->GetNode().Position();
    eng->Pointer().InjectRelease();
    eng->StepSeconds(0.5);
    EXPECT_FALSE(mover->isDragging);
    EXPECT_FALSE(mover->_sattle);
    EXPECT_EQ(mover->GetNode().Position(), dropped);
}

TEST_F(MovementControllerTest, ClaimsAFreeSlotItCrossesAndKeepsItsOwnOverAnOccupiedOne) {
    BattlePositionerHandler* free = Squad().dragonPositionHandlerArr[6].Get();
    // A slot stays taken only while a unit stands on it (its ray sees it).
    ASSERT_TRUE(Squad().AddNewDragon(0));
    eng->StepSeconds(0.5);
    // Takes the player's last child as the unit just added; the assertion after it stops the test
    // if that child is not a dragon or has no slot.
    DragonHandler* dragon = Squad().Player->GetChild(Squad().Player->ChildCount() - 1)->GetComponent<DragonHandler>();
    ASSERT_TRUE(dragon && dragon->_currentBattlePositionerHandler);
    BattlePositionerHandler* taken = dragon->_currentBattlePositionerHandler.Get();
    ASSERT_NE(taken, free);
    ASSERT_TRUE(taken->EnableBaseHighLighter());
    ASSERT_FALSE(free->EnableBaseHighLighter());
    // Placed directly, with no drag: crossing the slot is enough to claim it.
    mover->GetNode().SetPosition(free->pos);
    eng->StepFrames(3);
    EXPECT_EQ(mover->_currentBattlePositionerHandler.Get(), free);
    EXPECT_TRUE(free->EnableBaseHighLighter());
    // The mover now stands over the dragon's slot while still linked to the first one. That link,
    // not its position, decides where the release takes it.
    mover->GetNode().SetPosition(taken->pos);
    eng->StepFrames(3);
    EXPECT_EQ(mover->_currentBattlePositionerHandler.Get(), free) << "an occupied slot is never claimed";
    mover->Release();
    eng->StepSeconds(0.5);
    EXPECT_TRUE(mover->_sattle);
    EXPECT_NEAR(engine::Vector3::Distance(mover->GetNode().Position(), free->pos), 0.0f, 1e-3)
        << "released, it slides back onto its own slot";
}
