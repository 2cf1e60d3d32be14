#include <cmath>

#include "content/ArcherAnimations.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/units/ArcherModel.h"
#include "game/units/BattlePositionerHandler.h"
#include "game/units/CameraHandler.h"
#include "game/units/ThrowablePooling.h"
#include "tests/game/units/UnitFixture.h"

using namespace game;
using gametest::FakeMenus;
using gametest::FakeSound;
using gametest::SavedRecord;

namespace {

struct ArcherTest : gametest::UnitFixture {
    BattlePositionerHandler* ArcherSlot(int i) { return Squad().archerPositionHandlerArr[static_cast<std::size_t>(i)].Get(); }
    static std::string State(const ArcherHandler* a) { return a->animator ? a->animator->CurrentState() : "<none>"; }
    // A full-screen interface image that takes pointer rays.
    void CoverScreenWithUi() {
        engine::Node* canvas = eng->CreateNode("Overlay");
        canvas->AddComponent<engine::Canvas>();
        engine::Node* panel = eng->CreateNode("Panel", canvas);
        panel->AddComponent<engine::UiRect>()->SetStretched();
        panel->AddComponent<engine::Image>();
    }
    // The enemy side replaced by the given units (the layout's own are removed).
    void ReplaceEnemies(std::initializer_list<ArcherHandler*> archers) {
        for (const auto& d : Level().aiDragonHandlers) eng->Destroy(&d->GetNode());
        for (const auto& a : Level().aiArhcerHandlers) eng->Destroy(&a->GetNode());
        Level().aiDragonHandlers.clear();
        Level().aiArhcerHandlers.clear();
        for (ArcherHandler* a : archers) Level().aiArhcerHandlers.emplace_back(a);
    }
    // An enemy archer that never shoots back (its clip is held) and outlasts the test.
    ArcherHandler* Dummy(engine::Vector3 at, int health = 1000) {
        ArcherHandler* a = MakeArcher(1, "AiArcher", at);
        a->archerHealth = health;
        if (a->animator) a->animator->SetEnabled(false);
        return a;
    }
    static engine::Contact ContactWith(ArcherHandler& other) {
        return {nullptr, nullptr, engine::Ref<engine::Node>(&other.GetNode()), other.GetNode().Tag()};
    }
};

}  // namespace

// ---- picking up, dragging, releasing

TEST_F(ArcherTest, DraggingFollowsThePointerInsideTheRectangleAtAConstantHeight) {
    Boot(SavedRecord({}, {1}));
    auto* sound = AddToScene<FakeSound>("sound");
    ArcherHandler* a = PlayerArcher(0);
    const engine::Vector3 home = ArcherSlot(0)->pos;
    Press(a->GetNode().Position());
    EXPECT_TRUE(a->isDragging);
    EXPECT_TRUE(a->selected);
    EXPECT_TRUE(a->Merge);
    EXPECT_FALSE(a->collider->Enabled());
    EXPECT_EQ(State(a), "Hold");
    EXPECT_EQ(sound->Count("Hold"), 1);

    // Inside the rectangle (away from the slots) the drag target is the
    // pointer's world point at the unit's screen depth plus the grip offset;
    // the unit closes a sixth of the remaining way per 60 Hz frame.
    const engine::Vector3 inside{-3.9f, 0.0f, -3.9f};
    MoveTo(inside);
    engine::Vector3 screen = Screen(inside);
    screen.z = a->zCoord;
    const engine::Vector3 grip = engine::Camera::Main()->ScreenToWorldPoint(screen) + a->offSet;
    EXPECT_NEAR(a->NewPos.x, grip.x, 1e-4f);
    EXPECT_NEAR(a->NewPos.z, grip.z, 1e-4f);
    EXPECT_EQ(a->NewPos.y, home.y);
    EXPECT_NEAR(a->GetNode().Position().x - home.x, (grip.x - home.x) / 6.0f, 1e-4f);
    EXPECT_NEAR(a->GetNode().Position().z - home.z, (grip.z - home.z) / 6.0f, 1e-4f);
    eng->StepSeconds(1.0);
    EXPECT_NEAR(a->GetNode().Position().x, grip.x, 1e-3f);
    EXPECT_NEAR(a->GetNode().Position().z, grip.z, 1e-3f);
    EXPECT_FALSE(a->_sattle);

    // Far outside it is pinned to the rectangle's edges on x and z.
    MoveTo({-30.0f, 0.0f, 20.0f}, 120);
    EXPECT_NEAR(a->GetNode().Position().x, a->leftDownClampedData.x, 1e-3f);
    EXPECT_NEAR(a->GetNode().Position().z, a->rightUpClampData.z, 1e-3f);
    EXPECT_EQ(a->GetNode().Position().y, home.y);
    EXPECT_FLOAT_EQ(a->x, a->leftDownClampedData.x);
    EXPECT_FLOAT_EQ(a->z, a->rightUpClampData.z);

    // Dropped off any free slot, it slides back onto its own and settles.
    Release();
    EXPECT_FALSE(a->isDragging);
    EXPECT_TRUE(a->collider->Enabled());
    EXPECT_EQ(State(a), "Idle");
    eng->StepSeconds(0.3);
    EXPECT_TRUE(a->_sattle);
    EXPECT_EQ(a->_currentBattlePositionerHandler.Get(), ArcherSlot(0));
    EXPECT_NEAR(engine::Vector3::Distance(a->GetNode().Position(), home), 0.0f, 1e-4f);
}

TEST_F(ArcherTest, PickingUpIsRefusedForEnemiesInBattleDuringAShowcaseAndWhenMenusStopIt) {
    struct Case {
        const char* name;
        std::function<void(ArcherHandler&)> arrange;
    };
    const Case cases[] = {
        {"menus stop dragging", [&](ArcherHandler&) { AddToScene<FakeMenus>("menus")->stopDragging = true; }},
        {"enemy archer", [](ArcherHandler& a) { a.GetNode().SetTag("AiArcher"); }},
        {"battle started", [](ArcherHandler& a) { a.Battle = true; }},
        {"camera showcasing", [](ArcherHandler&) { CameraHandler::instance->_animating = true; }},
    };
    for (const Case& c : cases) {
        Boot(SavedRecord({}, {1}));
        auto* sound = AddToScene<FakeSound>("sound");
        ArcherHandler* a = PlayerArcher(0);
        c.arrange(*a);
        Press(a->GetNode().Position());
        EXPECT_FALSE(a->isDragging) << c.name;
        EXPECT_FALSE(a->selected) << c.name;
        EXPECT_TRUE(a->collider->Enabled()) << c.name;
        EXPECT_EQ(sound->Count("Hold"), 0) << c.name;
        eng.reset();
    }
}

TEST_F(ArcherTest, APressOverTheInterfacePullsAnUnsettledArcherBackWithoutPickingItUp) {
    struct Case {
        const char* name;
        bool menus;  // the menus answer; otherwise the engine's own test does
    };
    for (const Case& c : {Case{"engine test", false}, Case{"menus' test", true}}) {
        Boot(SavedRecord({}, {1}));
        if (c.menus) AddToScene<FakeMenus>("menus")->overUi = true;
        else CoverScreenWithUi();
        ArcherHandler* a = PlayerArcher(0);
        a->GetNode().SetPosition(ArcherSlot(0)->pos + engine::Vector3{0.5f, 0.0f, 0.3f});
        a->_sattle = false;
        Press(a->GetNode().Position());
        EXPECT_FALSE(a->isDragging) << c.name;
        EXPECT_TRUE(a->_sattle) << c.name;
        EXPECT_TRUE(a->collider->Enabled()) << c.name;
        eng->StepSeconds(0.3);
        EXPECT_NEAR(engine::Vector3::Distance(a->GetNode().Position(), ArcherSlot(0)->pos), 0.0f, 1e-4f) << c.name;
        eng.reset();
    }
}

// ---- slot contacts

TEST_F(ArcherTest, OnlyADraggedArcherClaimsFreeSlotsAndNeverAnOccupiedOne) {
    Boot(SavedRecord({}, {1, 2}));
    ArcherHandler* a = PlayerArcher(0);
    ArcherHandler* b = PlayerArcher(1);

    // Across the occupied slot of a different archer: a keeps its slot and goes home.
    Press(a->GetNode().Position());
    MoveTo(ArcherSlot(1)->pos, 40);
    EXPECT_EQ(a->_currentBattlePositionerHandler.Get(), ArcherSlot(0));
    EXPECT_TRUE(ArcherSlot(1)->EnableBaseHighLighter());
    Release();
    eng->StepSeconds(0.3);
    EXPECT_TRUE(ArcherSlot(0)->EnableBaseHighLighter());
    EXPECT_NEAR(a->GetNode().Position().x, ArcherSlot(0)->pos.x, 1e-4f);

    // Onto a free slot: claimed, the old one freed, settled there after the drop.
    Press(a->GetNode().Position());
    MoveTo(ArcherSlot(4)->pos, 60);
    EXPECT_EQ(a->_currentBattlePositionerHandler.Get(), ArcherSlot(4));
    Release();
    EXPECT_TRUE(ArcherSlot(4)->EnableBaseHighLighter());
    eng->StepSeconds(0.3);
    EXPECT_FALSE(ArcherSlot(0)->EnableBaseHighLighter());
    EXPECT_TRUE(a->_sattle);
    EXPECT_NEAR(a->GetNode().Position().x, ArcherSlot(4)->pos.x, 1e-4f);

    // An archer that only stands on a free slot (not dragged) does not claim it.
    b->GetNode().SetPosition(ArcherSlot(6)->pos);
    eng->StepFrames(3);
    EXPECT_EQ(b->_currentBattlePositionerHandler.Get(), ArcherSlot(1));
    EXPECT_FALSE(ArcherSlot(6)->EnableBaseHighLighter());
}

// ---- merging

TEST_F(ArcherTest, DroppingTheCarriedArcherOnAnEqualOneMergesItOntoTheTargetsSlot) {
    Boot(SavedRecord({}, {3, 3}, 3, 1, 4));  // level 4 is unlocked: a plain merge
    engine::Ref<ArcherHandler> carried(PlayerArcher(0));
    engine::Ref<ArcherHandler> target(PlayerArcher(1));
    Press(carried->GetNode().Position());
    // The merge happens on contact, while the archer is still carried: the
    // carried one goes at once, the target is kept until the spawn.
    for (int frame = 0; frame < 30 && carried; ++frame) MoveTo(ArcherSlot(1)->pos);
    EXPECT_FALSE(carried);
    ASSERT_TRUE(target);
    EXPECT_FALSE(target->Merge);
    EXPECT_EQ(target->mergingArcher.Get(), nullptr) << "the carried archer merged: it recorded the target, not vice versa";
    Release();
    eng->StepSeconds(0.5);
    ASSERT_EQ(LivingSquadArchers(), 1);
    ArcherHandler* merged = PlayerArcher(0);
    EXPECT_EQ(merged->level, 4);
    EXPECT_EQ(merged->_currentBattlePositionerHandler.Get(), ArcherSlot(1));
    EXPECT_TRUE(merged->Merge);
    EXPECT_FALSE(ArcherSlot(0)->EnableBaseHighLighter());
    EXPECT_TRUE(ArcherSlot(1)->EnableBaseHighLighter());
    EXPECT_FALSE(target);
}

// Whichever archer hears the contact first merges; the flag it clears on its
// partner makes the partner's own contact do nothing. In every order the
// carried archer is the one removed and the result takes the other's slot,
// also when the contact only arrives just after the drop.
TEST_F(ArcherTest, TheMergeLockLetsOneArcherMergeAndTheCarriedOneNeverGivesItsSlot) {
    struct Case {
        const char* name;
        bool carriedHearsFirst;
        bool stillHeld;  // false: dropped, sliding back, not yet settled
    };
    const Case cases[] = {
        {"carried hears first", true, true},
        {"target hears first", false, true},
        {"dropped, carried hears first", true, false},
        {"dropped, target hears first", false, false},
    };
    for (const Case& c : cases) {
        Boot(SavedRecord({}, {2, 2}, 3, 1, 3));
        ArcherHandler* carried = PlayerArcher(0);
        ArcherHandler* target = PlayerArcher(1);
        carried->selected = c.stillHeld;
        carried->isDragging = c.stillHeld;
        carried->_sattle = false;
        ArcherHandler* first = c.carriedHearsFirst ? carried : target;
        ArcherHandler* second = c.carriedHearsFirst ? target : carried;
        first->OnTriggerEnter(ContactWith(*second));
        second->OnTriggerEnter(ContactWith(*first));  // the partner's contact of the same step

        EXPECT_FALSE(carried->IsAlive()) << c.name;
        EXPECT_TRUE(target->IsAlive()) << c.name;
        // The archer that merges raises its own level, once.
        EXPECT_EQ(carried->level + target->level, 5) << c.name;
        EXPECT_EQ(first->level, 3) << c.name;
        EXPECT_EQ(Squad().spawnBattlepositionHandler.Get(), ArcherSlot(1)) << c.name;
        eng->StepSeconds(0.5);
        ASSERT_EQ(LivingSquadArchers(), 1) << c.name;
        EXPECT_EQ(PlayerArcher(0)->level, 3) << c.name;
        EXPECT_EQ(PlayerArcher(0)->_currentBattlePositionerHandler.Get(), ArcherSlot(1)) << c.name;
        eng.reset();
    }
}

TEST_F(ArcherTest, UnequalLevel10AndRareArchersDoNotMergeAndStayMergeReady) {
    struct Case {
        int a, b;
        bool merges;
    };
    const Case cases[] = {{1, 2, false}, {10, 10, false}, {11, 11, false}, {9, 9, true}};
    for (const Case& c : cases) {
        Boot(SavedRecord({}, {c.a, c.b}, 30, 1, 10));
        ArcherHandler* carried = PlayerArcher(0);
        ArcherHandler* target = PlayerArcher(1);
        carried->selected = true;
        carried->OnTriggerEnter(ContactWith(*target));
        const std::string name = std::to_string(c.a) + "+" + std::to_string(c.b);
        EXPECT_EQ(carried->IsAlive(), !c.merges) << name;
        EXPECT_TRUE(target->IsAlive()) << name;
        if (!c.merges) {
            EXPECT_TRUE(carried->Merge) << name;
            EXPECT_TRUE(target->Merge) << name;
            EXPECT_EQ(carried->level, c.a) << name;
            EXPECT_EQ(target->level, c.b) << name;
            EXPECT_TRUE(ArcherSlot(0)->EnableBaseHighLighter()) << name;
            EXPECT_TRUE(ArcherSlot(1)->EnableBaseHighLighter()) << name;
        } else {
            eng->StepSeconds(0.5);
            ASSERT_EQ(LivingSquadArchers(), 1) << name;
            EXPECT_EQ(PlayerArcher(0)->level, 10) << name;
        }
        eng.reset();
    }
}

// ---- battle

TEST_F(ArcherTest, TheAttackStateFollowsTheLevelAndEachLaunchEventShootsOnePooledArrow) {
    Boot(SavedRecord({}, {2, 3, 5, 8}));
    const std::pair<int, const char*> expected[] = {{2, "Attack1"}, {3, "Attack2"}, {5, "Attack3"}, {8, "Attack"}};
    ReplaceEnemies({Dummy({0.0f, 0.0f, 4.0f})});
    Level().Battle();
    eng->Step();
    for (int i = 0; i < 4; ++i) {
        ArcherHandler* a = PlayerArcher(i);
        EXPECT_EQ(a->level, expected[i].first);
        EXPECT_EQ(State(a), expected[i].second) << "level " << a->level;
        EXPECT_EQ(a->opponent.Get(), &Level().aiArhcerHandlers[0]->GetNode());
        EXPECT_TRUE(a->archerCollision);
        EXPECT_FALSE(a->DragonCollsion);
        // Facing the target.
        const engine::Vector3 towards = Level().aiArhcerHandlers[0]->GetNode().Position() - a->GetNode().Position();
        EXPECT_GT(engine::Vector3::Dot(a->GetNode().Forward(), towards.Normalized()), 0.999f);
    }
}

TEST_F(ArcherTest, ShotsComeAtTheAttackClipsPaceAndStopWhenNoEnemyIsLeft) {
    Boot(SavedRecord({}, {1}));
    auto* sound = AddToScene<FakeSound>("sound");
    ArcherHandler* near = Dummy({-3.0f, 0.0f, 2.0f});
    ArcherHandler* far = Dummy({3.0f, 0.0f, 4.5f});
    ReplaceEnemies({near, far});
    ArcherHandler* a = PlayerArcher(0);
    Level().Battle();
    EXPECT_EQ(a->opponent.Get(), &near->GetNode());
    // One release per loop of the level's attack clip, at its authored time.
    const auto& controller = *content::ArcherAnimations();
    const engine::AnimationClip& clip = controller.states[static_cast<std::size_t>(controller.FindState("Attack1"))].clip;
    ASSERT_TRUE(clip.loop);
    ASSERT_EQ(clip.events.size(), 1u);
    const float launchAt = clip.events[0].time;
    const float early = 0.1f;
    eng->StepSeconds(launchAt - early);
    EXPECT_EQ(sound->Count("ArrowRelease"), 0);
    eng->StepSeconds(2 * early);
    EXPECT_EQ(sound->Count("ArrowRelease"), 1);
    eng->StepSeconds(clip.length - 2 * early);
    EXPECT_EQ(sound->Count("ArrowRelease"), 1);
    eng->StepSeconds(2 * early);
    EXPECT_EQ(sound->Count("ArrowRelease"), 2);
    eng->StepSeconds(0.6);
    EXPECT_EQ(sound->Count("ArrowImpact"), 2);
    EXPECT_EQ(near->archerHealth, 1000 - 2 * a->archerAttack);
    EXPECT_EQ(ThrowablePooling::instance->CreatedCount(), 1u) << "each arrow lands before the next: one is reused";

    // The target dies: the very next frame the archer turns to the other enemy.
    near->CalculateHealth(5000, 1);
    eng->Step();
    EXPECT_EQ(a->opponent.Get(), &far->GetNode());
    // No enemy left: it targets itself and shoots no more.
    far->CalculateHealth(5000, 1);
    eng->Step();
    EXPECT_EQ(a->opponent.Get(), &a->GetNode());
    const int released = sound->Count("ArrowRelease");
    eng->StepSeconds(3.0);
    EXPECT_EQ(sound->Count("ArrowRelease"), released);
}

// A tap in battle is not a drop: the attack clip (and so the shooting) goes
// on. An archer carried when the battle starts comes back onto its slot with
// its collider on, so it can be hit.
TEST_F(ArcherTest, TapsInBattleDoNotSilenceArchersAndACarriedArcherRejoinsItsSlot) {
    Boot(SavedRecord({}, {1, 2}));
    ReplaceEnemies({Dummy({0.0f, 0.0f, 4.0f})});
    ArcherHandler* carried = PlayerArcher(0);
    ArcherHandler* tapped = PlayerArcher(1);
    Press(carried->GetNode().Position());
    MoveTo(ArcherSlot(3)->pos + engine::Vector3{0.0f, 0.0f, 1.0f}, 20);
    ASSERT_TRUE(carried->isDragging);
    Level().Battle();
    EXPECT_FALSE(carried->isDragging);
    EXPECT_TRUE(carried->collider->Enabled());
    Release();
    eng->StepSeconds(0.3);
    ASSERT_TRUE(carried->_currentBattlePositionerHandler);
    EXPECT_NEAR(engine::Vector3::Distance(carried->GetNode().Position(), carried->_currentBattlePositionerHandler->pos), 0.0f,
                1e-4f);

    Press(tapped->GetNode().Position());
    Release();
    EXPECT_EQ(State(tapped), "Attack1");
    EXPECT_EQ(State(carried), "Attack1");
    EXPECT_TRUE(tapped->collider->Enabled());
}

TEST_F(ArcherTest, TheHealthBarIsEmptyAtOneHealthPoint) {
    struct Case {
        int rowHealth, health;
        float fill;
    };
    const Case cases[] = {{1, 1, 0.0f}, {8, 1, 0.0f}, {8, 8, 1.0f}, {8, 5, 4.0f / 7.0f}, {8, 0, 0.0f}};
    Boot(SavedRecord({}, {1}));
    ArcherHandler* a = PlayerArcher(0);
    ReplaceEnemies({Dummy({0.0f, 0.0f, 4.0f})});
    Level().Battle();
    ASSERT_TRUE(a->healthFill);
    EXPECT_TRUE(a->healthFill->GetNode().ActiveInHierarchy());
    for (const Case& c : cases) {
        a->archerData.health = c.rowHealth;
        a->archerHealth = c.health;
        eng->Step();
        EXPECT_FLOAT_EQ(a->healthFill->FillAmount(), c.fill) << c.health << " of " << c.rowHealth;
    }
}

TEST_F(ArcherTest, TheHealthBarLeavesTheUnitInBattleAndFollowsItsGroundPosition) {
    Boot(SavedRecord({}, {1}));
    ArcherHandler* a = PlayerArcher(0);
    ReplaceEnemies({Dummy({0.0f, 0.0f, 4.0f})});
    engine::Node* bar = a->worldCanvas.Get();
    EXPECT_EQ(bar->Parent(), &a->GetNode());
    Level().Battle();
    EXPECT_EQ(bar->Parent(), nullptr);
    EXPECT_EQ(bar->EulerAngles().y, 0.0f);
    a->GetNode().SetPosition({1.0f, 0.4f, -3.0f});
    eng->Step();
    EXPECT_EQ(bar->Position(), (engine::Vector3{1.0f, 1.5f, -3.0f}));
    // While the unit's object is hidden the bar stays where it was.
    a->GetNode().SetActive(false);
    a->GetNode().SetPosition({2.0f, 0.0f, -2.0f});
    eng->Step();
    EXPECT_EQ(bar->Position(), (engine::Vector3{1.0f, 1.5f, -3.0f}));
}

TEST_F(ArcherTest, TheLaunchEventReachesTheUnitThreeLevelsUpAndNothingElse) {
    Boot(SavedRecord({}, {1}));
    ArcherHandler* a = PlayerArcher(0);
    ASSERT_TRUE(a->animator);
    auto* receiver = a->animator->GetNode().GetComponent<ArcherModel>();
    ASSERT_TRUE(receiver);
    EXPECT_EQ(receiver->Unit(), a);
    // A model outside a unit's tree has no unit and ignores the event.
    engine::Node* loose = eng->CreateNode("loose");
    auto* stray = eng->CreateNode("animated", loose)->AddComponent<ArcherModel>();
    EXPECT_EQ(stray->Unit(), nullptr);
    stray->ArrowLaunch();
}
