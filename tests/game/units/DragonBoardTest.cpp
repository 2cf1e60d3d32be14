// Dragons before the battle: picking up, dragging, releasing, slots, merging.
#include "engine/physics/CapsuleCollider.h"
#include "game/units/BattlePositionerHandler.h"
#include "tests/game/units/DragonFixture.h"

using namespace game;
using gametest::DragonFixture;

namespace {
using DragonBoardTest = DragonFixture;

// Drives dragons on the board with an injected pointer and checks where they settle, which slot
// they hold and what they merge into. A dragon is placed with OnSlot and given half a second to
// come to rest, then Press, MoveTo and Release act on it, each running one frame. Press has to
// come before MoveTo, which computes its screen point from the depth stored for the carried
// dragon. Slot ownership is read from two places that must agree: the dragon's own reference and
// the slot's highlighter. This counter skips children that are no longer alive.
int LivingDragons(GameManager& g, std::int32_t level) {
    int n = 0;
    for (const auto& child : g.Player->Children()) {
        if (!child->IsAlive()) continue;
        if (auto* d = child->GetComponent<DragonHandler>(); d && d->level == level) ++n;
    }
    return n;
}
}  // namespace

TEST_F(DragonBoardTest, PickingUpIsRefusedWhileAnythingForbidsIt) {
    struct Case {
        const char* name;
        std::function<void(DragonHandler*)> setUp;
        bool releaseSteps = true;  // whether the release still runs them
    };
    const Case cases[] = {
        {"a panel stops dragging", [&](DragonHandler*) { menus->stopDragging = true; }},
        // The menus answer for the interface, as for the archer.
        {"the menus see the pointer over the interface", [&](DragonHandler*) { menus->overUi = true; }},
        {"the showcase camera runs", [&](DragonHandler*) { camera->animating = true; }},
        // A release in battle would set "Idle" over the looping attack.
        {"the battle has started", [&](DragonHandler* d) { d->Battle = true; }, false},
        {"an enemy dragon", [&](DragonHandler* d) { d->GetNode().SetTag("AiDragon"); }},
        {"tagged as an enemy archer", [&](DragonHandler* d) { d->GetNode().SetTag("AiArcher"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragonHandler* d = OnSlot(1, Squad().dragonPositionHandlerArr[0].Get());
        // Lets the dragon come to rest first, so that the press is aimed at where it stays and a
        // refusal is due to the case alone.
        eng->StepSeconds(0.5);
        c.setUp(d);
        // Drops sounds played so far, so the count of "Hold" below belongs to this press.
        sound->played.clear();
        // Starts from false because the release steps set it to true; a flag that was already up
        // could not show whether they ran.
        d->Merge = false;
        Press(d->GetNode().Position());
        EXPECT_FALSE(d->isDragging);
        EXPECT_FALSE(d->selected);
        EXPECT_TRUE(d->boxCollider->Enabled());
        EXPECT_EQ(sound->Count("Hold"), 0);
        // Unlike the archer, a refused press leaves the dragon's merge flag alone...
        EXPECT_FALSE(d->Merge);
        Release();
        // ...but outside the battle the release still runs the release steps.
        EXPECT_EQ(d->Merge, c.releaseSteps);
        // The menus and the camera are shared by the cases in this loop, so a condition left on
        // would refuse the next press for the wrong reason. Conditions set on the dragon itself go
        // away with it.
        menus->stopDragging = false;
        menus->overUi = false;
        camera->animating = false;
        // The next case puts its dragon on the same slot, so this one is removed and a frame is
        // run before that happens.
        eng->Destroy(&d->GetNode());
        eng->Step();
    }
}

TEST_F(DragonBoardTest, APickedUpDragonFollowsThePointerInsideTheRectangleAndSettlesOnRelease) {
    BattlePositionerHandler* home = Squad().dragonPositionHandlerArr[0].Get();
    DragonHandler* d = OnSlot(1, home);
    eng->StepSeconds(0.5);
    // Kept from before the press, because the drag is meant to change x and z only.
    const float height = d->GetNode().Position().y;
    Press(d->GetNode().Position());
    ASSERT_TRUE(d->isDragging);
    EXPECT_TRUE(d->selected);
    EXPECT_FALSE(d->boxCollider->Enabled());
    EXPECT_FALSE(d->capCollider->Enabled());
    EXPECT_EQ(sound->Count("Hold"), 1);
    EXPECT_EQ(d->animator->CurrentState(), "Idle");  // no trigger on pick-up

    // One frame moves frame time x 10 of the remaining way; x and z stay
    // inside the rectangle, the height never changes.
    const engine::Vector3 start = d->GetNode().Position();
    MoveTo(d, -2.4f, 4.0f);  // beyond the rectangle's far edge
    EXPECT_FALSE(d->_sattle);
    EXPECT_NEAR(d->NewPos.z, d->rightUpClampData.z, 1e-4f);
    // A sixth of the remaining way per frame leaves five sixths of it. After the 120 frames below,
    // (5/6)^120 is about 3e-10 of the distance, so the dragon is at the edge for any practical
    // tolerance.
    const float t = 10.0f / 60.0f;
    EXPECT_NEAR(d->GetNode().Position().z, start.z + (d->NewPos.z - start.z) * t, 1e-3f);
    eng->StepFrames(120);
    EXPECT_NEAR(d->GetNode().Position().z, d->rightUpClampData.z, 1e-3f);
    EXPECT_NEAR(d->GetNode().Position().y, height, 1e-5f);
    EXPECT_GE(d->GetNode().Position().x, d->leftDownClampedData.x);

    // Released off the slots it slides back to its own slot.
    const engine::Vector3 dropped = d->GetNode().Position();
    // The release records the place of the drop in CurrentPlacePosition, and the slide home begins
    // from there. The slot reference still names the old slot, since no other was claimed on the
    // way.
    Release();
    EXPECT_FALSE(d->isDragging);
    EXPECT_FALSE(d->selected);
    EXPECT_TRUE(d->Merge);
    EXPECT_TRUE(d->boxCollider->Enabled());
    EXPECT_NEAR(engine::Vector3::Distance(d->CurrentPlacePosition, dropped), 0.0f, 1e-3f);
    EXPECT_EQ(d->_currentBattlePositionerHandler.Get(), home);
    // The slide takes time, so the settled flag, the highlighter and the final position are
    // checked only after this wait.
    eng->StepSeconds(0.3);
    EXPECT_TRUE(home->EnableBaseHighLighter());
    EXPECT_TRUE(d->_sattle);
    EXPECT_NEAR(engine::Vector3::Distance(d->GetNode().Position(), home->pos), 0.0f, 1e-3f);
}

TEST_F(DragonBoardTest, ADraggedDragonClaimsFreeSlotsAndKeepsItsOwnOverTakenOnes) {
    GameManager& g = Squad();
    BattlePositionerHandler* home = g.dragonPositionHandlerArr[0].Get();
    BattlePositionerHandler* taken = g.dragonPositionHandlerArr[1].Get();
    BattlePositionerHandler* free = g.dragonPositionHandlerArr[2].Get();
    DragonHandler* d = OnSlot(1, home);
    OnSlot(2, taken);  // a different level: no merge
    eng->StepSeconds(0.5);
    Press(d->GetNode().Position());
    MoveTo(d, taken->pos.x, taken->pos.z);
    // After 60 frames about 0.00002 of the way is left, so the dragon has truly arrived over the
    // slot. Keeping its old slot is then a decision and not a matter of being too far away.
    eng->StepFrames(60);
    EXPECT_EQ(d->_currentBattlePositionerHandler.Get(), home);
    EXPECT_TRUE(taken->EnableBaseHighLighter());
    MoveTo(d, free->pos.x, free->pos.z);
    eng->StepFrames(60);
    // The claim is made while the dragon is still carried; the release below only has to let it
    // settle there.
    EXPECT_EQ(d->_currentBattlePositionerHandler.Get(), free);
    Release();
    EXPECT_TRUE(free->EnableBaseHighLighter());
    EXPECT_FALSE(home->EnableBaseHighLighter());
    eng->StepSeconds(0.5);
    EXPECT_TRUE(free->EnableBaseHighLighter());
    EXPECT_TRUE(d->_sattle);
    EXPECT_NEAR(engine::Vector3::Distance(d->GetNode().Position(), free->pos), 0.0f, 1e-3f);
    // Counts both levels together: two dragons are left, so passing over the taken slot neither
    // merged nor removed one.
    EXPECT_EQ(LivingDragons(g, 1) + LivingDragons(g, 2), 2);
}

TEST_F(DragonBoardTest, ASlotContactAfterReleaseStillClaimsTheSlot) {
    // No dragging condition: a dragon that passes over a free slot without
    // being carried takes it, unlike an archer.
    GameManager& g = Squad();
    BattlePositionerHandler* home = g.dragonPositionHandlerArr[0].Get();
    BattlePositionerHandler* free = g.dragonPositionHandlerArr[4].Get();
    DragonHandler* d = OnSlot(1, home);
    eng->StepSeconds(0.5);
    ASSERT_FALSE(d->isDragging);
    // Put there directly, without a press, so the contact with the slot is the one thing that can
    // cause the claim. A single frame has to be enough for it.
    d->GetNode().SetPosition(free->pos);
    eng->Step();
    EXPECT_EQ(d->_currentBattlePositionerHandler.Get(), free);
    EXPECT_TRUE(free->EnableBaseHighLighter());
    EXPECT_FALSE(home->EnableBaseHighLighter());
}

TEST_F(DragonBoardTest, EqualDragonsUpToLevelElevenMergeAndOthersStayMergeReady) {
    struct Case {
        std::int32_t carried, other;
        bool merges;
    };
    // The pairs stand at the borders of the rule. 11 and 11 still merge into a 12, while 12 and 12
    // do not. 3 and 4 are tried both ways round, as the result must not depend on which one is
    // carried.
    const Case cases[] = {{1, 1, true}, {11, 11, true}, {12, 12, false}, {13, 13, false}, {3, 4, false}, {4, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.carried) + " onto " + std::to_string(c.other));
        TearDown();
        SetUp();
        GameManager& g = Squad();
        g.unlockedDragonLevel = 13;  // plain merges: the result follows on the next frame
        BattlePositionerHandler* from = g.dragonPositionHandlerArr[0].Get();
        BattlePositionerHandler* onto = g.dragonPositionHandlerArr[1].Get();
        DragonHandler* carried = OnSlot(c.carried, from);
        DragonHandler* other = OnSlot(c.other, onto);
        // A Ref turns empty once its node is destroyed, which the raw pointers cannot show. After
        // a merge both old dragons are gone and carried and other must not be used, so the merged
        // branch works with these references and a fresh search.
        const engine::Ref<engine::Node> carriedNode(&carried->GetNode());
        const engine::Ref<engine::Node> otherNode(&other->GetNode());
        eng->StepSeconds(0.5);
        Press(carried->GetNode().Position());
        MoveTo(carried, onto->pos.x, onto->pos.z);
        // Thirty frames leave (5/6)^30, about 0.4 percent, of the way, so the two dragons touch
        // well before the checks.
        eng->StepFrames(30);
        if (c.merges) {
            EXPECT_FALSE(carriedNode);
            EXPECT_FALSE(otherNode);
            EXPECT_EQ(LivingDragons(g, c.carried + 1), 1);
            DragonHandler* merged = nullptr;
            // Keeps the last living child it meets. That names the merged dragon because the squad
            // holds nothing else alive once the two old ones are gone.
            for (const auto& child : g.Player->Children()) {
                if (child->IsAlive()) merged = child->GetComponent<DragonHandler>();
            }
            ASSERT_NE(merged, nullptr);
            EXPECT_EQ(merged->level, c.carried + 1);
            EXPECT_EQ(merged->_currentBattlePositionerHandler.Get(), onto);
            EXPECT_TRUE(onto->EnableBaseHighLighter());
            EXPECT_FALSE(from->EnableBaseHighLighter());
            Release();
        } else {
            ASSERT_TRUE(carriedNode);
            ASSERT_TRUE(otherNode);
            // The flag is checked here, during the contact, and again after the release, so a
            // refused merge must not use up either dragon's readiness at any of these points.
            EXPECT_TRUE(carried->Merge);
            EXPECT_TRUE(other->Merge);
            EXPECT_EQ(carried->level, c.carried);
            EXPECT_EQ(other->level, c.other);
            Release();
            eng->StepSeconds(0.5);
            EXPECT_TRUE(carried->Merge);
            EXPECT_TRUE(other->Merge);
            EXPECT_EQ(carried->_currentBattlePositionerHandler.Get(), from);
            EXPECT_NEAR(engine::Vector3::Distance(carried->GetNode().Position(), from->pos), 0.0f, 1e-3f);
        }
    }
}

TEST_F(DragonBoardTest, OnlyOneOfATouchingPairMergesAndTheCarriedOneNeverGivesItsSlot) {
    // Contacts go to the older unit first; carrying the older or the newer
    // one must give the same result.
    for (bool carryOlder : {true, false}) {
        SCOPED_TRACE(carryOlder ? "the older dragon is carried" : "the newer dragon is carried");
        TearDown();
        SetUp();
        GameManager& g = Squad();
        BattlePositionerHandler* slotA = g.dragonPositionHandlerArr[0].Get();
        BattlePositionerHandler* slotB = g.dragonPositionHandlerArr[1].Get();
        DragonHandler* older = OnSlot(2, slotA);
        DragonHandler* newer = OnSlot(2, slotB);
        eng->StepSeconds(0.5);
        DragonHandler* carried = carryOlder ? older : newer;
        BattlePositionerHandler* target = carryOlder ? slotB : slotA;
        // The survivor is the dragon at rest, not the carried one. With the older carried from
        // slot A, the newer on slot B survives and the result belongs on slot B; with the newer
        // carried it is the other way round.
        const engine::Ref<DragonHandler> survivor(carryOlder ? newer : older);
        Press(carried->GetNode().Position());
        MoveTo(carried, target->pos.x, target->pos.z);
        eng->StepFrames(30);
        // Level 3 is new: the showcase flies to the survivor, which has left the squad.
        ASSERT_EQ(camera->requests.size(), 1u);
        // The check before this one demands exactly one request. Had both sides of the contact
        // merged, there would be two.
        EXPECT_EQ(camera->requests[0].dragon, survivor.Get());
        EXPECT_EQ(LivingDragons(g, 2), 0);
        // The fake camera only records the request, so the test reports the end of the showcase
        // itself, passing back the recorded dragon and level. The level-3 dragon is counted after
        // this call.
        g.OnAnimationComplete(camera->requests[0].dragon, nullptr, camera->requests[0].level);
        eng->StepSeconds(0.5);
        EXPECT_EQ(LivingDragons(g, 3), 1);
        EXPECT_EQ(LivingDragons(g, 2), 0);
        // Whatever is alive in the squad must hold the target slot; a result on the carried
        // dragon's old slot would fail here.
        for (const auto& child : g.Player->Children()) {
            if (!child->IsAlive()) continue;
            EXPECT_EQ(child->GetComponent<DragonHandler>()->_currentBattlePositionerHandler.Get(), target);
        }
        Release();
    }
}

TEST_F(DragonBoardTest, ADragonAtRestOnTheBoardTakesUpEachKindOfWorkInTheFrameItIsGiven) {
    // At rest a dragon's Update is passed over; each flag that gives it work
    // must bring it back in the very frame it is set.
    struct Case {
        const char* name;
        std::function<void(DragonHandler*)> give;
        std::function<void(DragonHandler*, const engine::Vector3& restedAt)> check;
    };
    const engine::Vector3 held{0.5f, 0.0f, 0.5f};
    const Case cases[] = {
        {"stopped: holds its standing place",
         [&](DragonHandler* d) {
             // The standing place is away from the slot, so an exact match after one frame shows
             // that Update ran and moved the dragon there.
             d->standinPos = held;
             d->stop = true;
         },
         [&](DragonHandler* d, const engine::Vector3&) { EXPECT_EQ(d->GetNode().Position(), held); }},
        {"running at a target: moves towards it",
         [&](DragonHandler* d) {
             // The target stands ahead on z and is never started, so it stays put and progress can
             // be read from z alone.
             d->opponent = engine::Ref<engine::Node>(Dragon(1, "AiDragon", {0.0f, 0.0f, 12.0f})->NodePtr());
             d->run = true;
         },
         [&](DragonHandler* d, const engine::Vector3& restedAt) {
             EXPECT_GT(d->GetNode().Position().z, restedAt.z);
             EXPECT_TRUE(d->runAnim);
         }},
        {"touching a dragon that died: looks for a new target",
         [&](DragonHandler* d) {
             DragonHandler* dead = Dragon(1, "AiDragon", {3.0f, 0.0f, 12.0f});
             // Marked dead by hand, without damage, so the dragon has to notice the flag on the
             // unit it touches. Both the reference and the collision flag are needed to describe
             // such a contact.
             dead->died = true;
             d->collidingDragonHandler = engine::Ref<DragonHandler>(dead);
             d->DragonCollsion = true;
         },
         [&](DragonHandler* d, const engine::Vector3&) {
             EXPECT_FALSE(d->collidingDragonHandler);
             // The new choice is pending as a delayed call and has not been made yet, which is why
             // the timer is checked and not the opponent.
             EXPECT_TRUE(d->IsInvoking("setOpponentTransform"));
         }},
        {"touching an archer that died: looks for a new target",
         [&](DragonHandler* d) {
             ArcherHandler* dead = Archer(1, "AiArcher", {-3.0f, 0.0f, 12.0f});
             dead->died = true;
             d->collidingArcherHandler = engine::Ref<ArcherHandler>(dead);
             d->archerCollision = true;
         },
         [&](DragonHandler* d, const engine::Vector3&) {
             EXPECT_FALSE(d->collidingArcherHandler);
             EXPECT_TRUE(d->IsInvoking("setOpponentTransform"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragonHandler* d = OnSlot(1, Squad().dragonPositionHandlerArr[0].Get());
        eng->StepSeconds(0.5);
        const engine::Vector3 restedAt = d->GetNode().Position();
        // Proves that the dragon is truly at rest. Were one of these flags up already, its Update
        // would be running anyway and the case would show nothing.
        ASSERT_FALSE(d->stop || d->run || d->Battle || d->isDragging || d->DragonCollsion || d->archerCollision);
        c.give(d);
        // Exactly one frame: work taken up a frame late must fail the check.
        eng->Step();
        c.check(d, restedAt);
        eng->Destroy(&d->GetNode());
        eng->Step();
    }
}
