// What the squad set-up does with a merge the unit pair has decided: plain
// replacement of the survivor, or the first-time showcase with the camera.
#include "engine/core/Node.h"
#include "game/units/ArcherHandler.h"
#include "game/units/BattlePositionerHandler.h"
#include "game/units/DragonHandler.h"
#include "game/units/ParticleEffect.h"
#include "tests/game/FakeHooks.h"
#include "tests/game/GameSceneFixture.h"

using namespace game;
using gametest::FakeCamera;
using gametest::FakeHaptics;
using gametest::FakeMenus;
using gametest::FakeSound;

namespace {
// Fixture that calls MergeDragon and MergeArchers directly, as if the unit pair had already
// decided the merge, and reads the outcome from the fake hooks. The four pointers belong to
// components on the "hooks" node, so they hold good until the engine goes or a test destroys that
// component; SetUp renews them.
struct MergingTest : gametest::GameSceneFixture {
    FakeMenus* menus = nullptr;
    FakeSound* sound = nullptr;
    FakeHaptics* haptics = nullptr;
    FakeCamera* camera = nullptr;

    // A fresh install (both unlocked levels 1) with every hook present.
    void SetUp() override {
        // The base set-up comes first and Boot second, because the hooks node is created in the
        // engine that Boot starts.
        GameSceneFixture::SetUp();
        Boot();
        engine::Node* hooks = eng->CreateNode("hooks");
        menus = hooks->AddComponent<FakeMenus>();
        sound = hooks->AddComponent<FakeSound>();
        haptics = hooks->AddComponent<FakeHaptics>();
        camera = hooks->AddComponent<FakeCamera>();
    }

    DragonHandler* NewDragon() {
        // Level 0 asks for the squad's current dragon level. The check is an EXPECT because a
        // gtest ASSERT returns without a value and cannot stand in a function that returns a
        // pointer.
        EXPECT_TRUE(Squad().AddNewDragon(0));
        // A new unit is appended to the squad node, so right after the call the last child is the
        // one just added.
        return Squad().Player->GetChild(Squad().Player->ChildCount() - 1)->GetComponent<DragonHandler>();
    }
    ArcherHandler* NewArcher() {
        EXPECT_TRUE(Squad().AddNewArcher(0));
        return Squad().Player->GetChild(Squad().Player->ChildCount() - 1)->GetComponent<ArcherHandler>();
    }
    // Living player units of a kind and level, under the squad node.
    template <class Handler>
    int Count(std::int32_t level) {
        // Hidden units count too, since the test is for being alive and not for being active.
        // Destroyed nodes may still be listed among the children and are skipped.
        int n = 0;
        for (const auto& child : Squad().Player->Children()) {
            if (!child->IsAlive()) continue;
            if (auto* h = child->GetComponent<Handler>(); h && h->level == level) ++n;
        }
        return n;
    }
    template <class Handler>
    Handler* Find(std::int32_t level) {
        // Gives the first match in child order, or null, so callers that go on to use the result
        // assert it first.
        for (const auto& child : Squad().Player->Children()) {
            if (!child->IsAlive()) continue;
            if (auto* h = child->GetComponent<Handler>(); h && h->level == level) return h;
        }
        return nullptr;
    }
};
}  // namespace

TEST_F(MergingTest, TwoLevelOneDragonsMergePlainlyOnTheSurvivorsSlot) {
    GameManager& g = Squad();
    eng->StepSeconds(0.5);
    DragonHandler* survivor = NewDragon();
    // Half a second outlasts the 0.25 s a new unit takes to settle on its slot, so the merge
    // starts from a unit at rest.
    eng->StepSeconds(0.5);
    BattlePositionerHandler* slot = survivor->_currentBattlePositionerHandler.Get();
    // The reference turns false once the node is destroyed, which lets the test ask about the
    // survivor after its raw pointer has become unusable.
    const engine::Ref<engine::Node> survivorNode(&survivor->GetNode());
    const int effectPlays = g.mergeParticles->PlayCount();

    g.MergeDragon(slot, 2, survivor->GetNode().Position(), survivor);
    EXPECT_EQ(sound->Count("Merge"), 1);
    EXPECT_TRUE(camera->requests.empty());
    EXPECT_FALSE(g.dragonAimating);
    EXPECT_EQ(g.unlockedDragonLevel, 1);
    EXPECT_EQ(g.mergeParticles->PlayCount(), effectPlays);
    // The replacement comes on a following frame, never within the call.
    EXPECT_EQ(Count<DragonHandler>(2), 0);
    EXPECT_EQ(haptics->medium, 0);

    // One step carries out the swap: the old node dies, and a level 2 dragon takes the same slot,
    // which must still read as taken. The haptic tap belongs to this moment, as the count of 0
    // just before the step shows.
    eng->Step();
    EXPECT_FALSE(survivorNode);
    DragonHandler* merged = Find<DragonHandler>(2);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->GetNode().Tag(), "TeamDragon");
    EXPECT_EQ(merged->_currentBattlePositionerHandler.Get(), slot);
    EXPECT_TRUE(slot->EnableBaseHighLighter());
    EXPECT_EQ(haptics->medium, 1);
    EXPECT_EQ(menus->disableMainMenu, 0);
    eng->StepSeconds(0.5);
    EXPECT_TRUE(merged->_sattle);
    EXPECT_NEAR(engine::Vector3::Distance(merged->GetNode().Position(), slot->pos), 0.0f, 1e-4f);
}

// A merge is showcased when its level lies above the unlocked one and a camera is present and
// idle; for dragons the level must also be at least 3. With 4 unlocked, an archer merge to 4 stays
// plain and one to 5 is shown.
TEST_F(MergingTest, PlainOrShowcaseByKindLevelUnlockedLevelAndCamera) {
    enum class Camera { Idle, Busy, Absent };
    struct Case {
        const char* name;
        bool dragon;
        std::int32_t unlocked;
        std::int32_t level;
        Camera camera;
        bool showcase;
    };
    const Case cases[] = {
        {"archer level 2, first time", false, 1, 2, Camera::Idle, true},
        {"archer level already unlocked", false, 4, 4, Camera::Idle, false},
        {"archer above the unlocked level", false, 4, 5, Camera::Idle, true},
        {"archer, camera busy", false, 1, 2, Camera::Busy, false},
        {"archer, no camera", false, 1, 2, Camera::Absent, false},
        {"dragon level 2 is never showcased", true, 1, 2, Camera::Idle, false},
        {"dragon level 3, first time", true, 1, 3, Camera::Idle, true},
        {"dragon level already unlocked", true, 3, 3, Camera::Idle, false},
        {"dragon, camera busy", true, 1, 3, Camera::Busy, false},
        {"dragon, no camera", true, 1, 3, Camera::Absent, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a fresh install, so the fixture is taken down and set up by hand. The
        // calls still pair up with gtest's own SetUp before the body and TearDown after it.
        TearDown();
        SetUp();
        GameManager& g = Squad();
        camera->animating = c.camera == Camera::Busy;
        if (c.camera == Camera::Absent) eng->Destroy(camera);
        // Lets the camera's removal take effect before the merge looks for one. From here on the
        // camera pointer must not be read in the "no camera" rows.
        eng->Step();
        // Compared as a difference later, so that plays from before the merge do not matter.
        const int effectPlays = g.mergeParticles->PlayCount();
        if (c.dragon) {
            g.unlockedDragonLevel = c.unlocked;
            DragonHandler* survivor = NewDragon();
            g.MergeDragon(survivor->_currentBattlePositionerHandler.Get(), c.level, survivor->GetNode().Position(), survivor);
            // A plain merge leaves the unlocked level alone even when the new level is higher: the
            // busy-camera row merges to 3 and the value stays 1, so the showcase is still owed.
            EXPECT_EQ(g.unlockedDragonLevel, c.showcase ? c.level : c.unlocked);
            EXPECT_EQ(g.dragonAimating, c.showcase);
            EXPECT_EQ(g.destroyDragon, c.showcase);
            // For a showcase the survivor is taken out from under the squad node, which keeps it
            // in view while the squad's children are hidden.
            EXPECT_EQ(survivor->GetNode().Parent() == nullptr, c.showcase);
        } else {
            g.unlockedArcherLevel = c.unlocked;
            ArcherHandler* survivor = NewArcher();
            g.MergeArchers(survivor->_currentBattlePositionerHandler.Get(), c.level, survivor->GetNode().Position(), survivor);
            EXPECT_EQ(g.unlockedArcherLevel, c.showcase ? c.level : c.unlocked);
            EXPECT_EQ(g.archerAnimating, c.showcase);
            EXPECT_EQ(g.destroyArcher, c.showcase);
            EXPECT_EQ(survivor->GetNode().Parent() == nullptr, c.showcase);
        }
        // The two outcomes exclude each other: a plain merge plays the sound and no particles, a
        // showcase plays the particles and no "Merge" sound.
        EXPECT_EQ(sound->Count("Merge"), c.showcase ? 0 : 1);
        EXPECT_EQ(g.mergeParticles->PlayCount(), effectPlays + (c.showcase ? 1 : 0));
        EXPECT_EQ(menus->disableMainMenu, c.showcase ? 1 : 0);
        if (c.showcase) {
            // The size is asserted so that reading element 0 is valid. A failure here ends the
            // whole test, and the later rows do not run.
            ASSERT_EQ(camera->requests.size(), 1u);
            EXPECT_EQ(camera->requests[0].level, c.level);
            EXPECT_EQ(camera->requests[0].yRot, 180.0f);
            EXPECT_EQ(camera->requests[0].xRot, 0.0f);
            EXPECT_EQ(camera->requests[0].delay, 1.0f);
            ASSERT_EQ(menus->newWarriors.size(), 1u);
            // The card is named by kind, 0 for dragons and 1 for archers, and by an index that
            // starts at level 2: a dragon merged to level 3 gives 1, an archer merged to level 2
            // gives 0.
            EXPECT_EQ(menus->newWarriors[0].first, c.dragon ? 0 : 1);
            EXPECT_EQ(menus->newWarriors[0].second, c.level - 2);
        } else if (c.camera != Camera::Absent) {
            EXPECT_TRUE(camera->requests.empty());
            EXPECT_TRUE(menus->newWarriors.empty());
        }
        // A plain merge leaves the squad in sight; a showcase hides it.
        int shown = 0;
        // The survivor is the one unit in the squad, and a showcase has detached it, so the count
        // drops to 0 here. The hiding of other units is checked in the next test.
        for (const auto& child : g.Player->Children()) shown += child->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.showcase ? 0 : 1);
    }
}

TEST_F(MergingTest, AShowcaseSpawnsAfterTheFlightAndDestroysTheSurvivorLate) {
    GameManager& g = Squad();
    // A second dragon that takes no part in the merge, there to show when the squad is hidden and
    // when it returns.
    DragonHandler* other = NewDragon();
    DragonHandler* survivor = NewDragon();
    eng->StepSeconds(0.5);
    BattlePositionerHandler* slot = survivor->_currentBattlePositionerHandler.Get();
    const engine::Ref<engine::Node> survivorNode(&survivor->GetNode());
    g.Invoke("enableButtons", 1.0f);  // a summon's pending menu return is cancelled
    g.MergeDragon(slot, 3, survivor->GetNode().Position(), survivor);
    EXPECT_FALSE(g.IsInvoking("enableButtons"));
    EXPECT_FALSE(other->GetNode().ActiveSelf());
    EXPECT_TRUE(survivor->GetNode().ActiveSelf());

    // The camera's flight ends: time 0 of the timeline.
    eng->StepSeconds(1.0);
    EXPECT_EQ(Count<DragonHandler>(3), 0);
    // The test reports the end of the flight itself, and the times in the comments below count
    // from this call. The fresh dragon must appear between 0.35 s and 0.45 s.
    g.OnAnimationComplete(survivor, nullptr, 3);
    EXPECT_FALSE(g.dragonAimating);
    eng->StepSeconds(0.35);
    EXPECT_EQ(Count<DragonHandler>(3), 0);
    EXPECT_TRUE(survivor->GetNode().ActiveSelf());
    eng->StepSeconds(0.1);  // 0.45 s
    DragonHandler* fresh = Find<DragonHandler>(3);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->GetNode().ActiveSelf());
    EXPECT_EQ(fresh->_currentBattlePositionerHandler.Get(), slot);
    // At the spawn the survivor is hidden but not yet destroyed: its reference stays true until
    // some time between 2.95 s and 3.25 s, although destroyDragon is already cleared.
    EXPECT_FALSE(survivor->GetNode().ActiveSelf());
    EXPECT_TRUE(survivorNode);
    EXPECT_FALSE(g.destroyDragon);
    EXPECT_EQ(haptics->medium, 1);

    eng->StepSeconds(2.4);  // 2.85 s: the squad is still hidden
    EXPECT_FALSE(other->GetNode().ActiveSelf());
    eng->StepSeconds(0.1);  // 2.95 s: the squad is back
    EXPECT_TRUE(other->GetNode().ActiveSelf());
    EXPECT_TRUE(survivorNode);
    eng->StepSeconds(0.3);  // 3.25 s: the survivor is gone
    EXPECT_FALSE(survivorNode);
    // Still 0 also proves that the menu return scheduled before the merge never fired, as its one
    // second is long past.
    EXPECT_EQ(menus->enableMainMenu, 0);
    eng->StepSeconds(0.3);  // 3.55 s: the menu returns
    EXPECT_EQ(menus->enableMainMenu, 1);
    EXPECT_EQ(Count<DragonHandler>(3), 1);
    // The level 1 dragon left is the bystander; the survivor, also level 1, is gone.
    EXPECT_EQ(Count<DragonHandler>(1), 1);
}

TEST_F(MergingTest, ANewLevelWhileTheCameraShowsASummonStaysPlainAndIsShowcasedNextTime) {
    GameManager& g = Squad();
    ASSERT_TRUE(g.AddNewDragon(13));  // the summon showcase takes the camera
    ASSERT_EQ(camera->requests.size(), 1u);
    ArcherHandler* first = NewArcher();
    g.MergeArchers(first->_currentBattlePositionerHandler.Get(), 2, first->GetNode().Position(), first);
    // The unlocked level stays at 1, which is what makes level 2 count as new again in the second
    // half of the test.
    EXPECT_EQ(g.unlockedArcherLevel, 1);
    EXPECT_EQ(sound->Count("Merge"), 1);
    eng->Step();
    EXPECT_EQ(Count<ArcherHandler>(2), 1);

    // The summon ends; the next merge to level 2 is the first one shown.
    g.OnAnimationComplete(Find<DragonHandler>(13), nullptr, 13);
    EXPECT_FALSE(g.summonAnimation);
    // The flag is cleared by hand so that the next merge finds an idle camera, and the wait lets
    // the end of the summon run its course.
    camera->animating = false;
    eng->StepSeconds(3.0);
    ArcherHandler* second = NewArcher();
    g.MergeArchers(second->_currentBattlePositionerHandler.Get(), 2, second->GetNode().Position(), second);
    EXPECT_EQ(g.unlockedArcherLevel, 2);
    EXPECT_TRUE(g.archerAnimating);
    // Request 0 was the summon, so the merge is request 1, and it must carry the new survivor.
    ASSERT_EQ(camera->requests.size(), 2u);
    EXPECT_EQ(camera->requests[1].archer, second);
}

TEST_F(MergingTest, HapticsFollowTheSettingAndTheManager) {
    struct Case {
        const char* name;
        bool setting;
        bool manager;
        bool menusPresent;
        int expected;
    };
    const Case cases[] = {
        {"on", true, true, true, 1},
        {"setting off", false, true, true, 0},
        {"no haptics manager", true, false, true, 0},
        {"no menus to ask", true, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        menus->haptics = c.setting;
        if (!c.manager) eng->Destroy(haptics);
        if (!c.menusPresent) eng->Destroy(menus);
        // Finishes the removals before the merges ask for their hooks.
        eng->Step();
        DragonHandler* a = NewDragon();
        Squad().MergeDragon(a->_currentBattlePositionerHandler.Get(), 2, a->GetNode().Position(), a);
        ArcherHandler* b = NewArcher();
        // With archer level 5 unlocked, the merge to level 2 is plain; the dragon's merge to level
        // 2 is plain in any case. No row therefore needs the camera's flight to finish.
        Squad().unlockedArcherLevel = 5;
        Squad().MergeArchers(b->_currentBattlePositionerHandler.Get(), 2, b->GetNode().Position(), b);
        eng->StepFrames(2);
        EXPECT_EQ(Count<DragonHandler>(2), 1);
        EXPECT_EQ(Count<ArcherHandler>(2), 1);
        if (c.manager) {
            // There are two merges, one of each kind, so a row that expects a tap sees 2. When the
            // manager was destroyed its counter is gone too, and the row just checks that both
            // units appear.
            EXPECT_EQ(haptics->medium, 2 * c.expected);
        }
    }
}

TEST_F(MergingTest, TheTutorialMovesOnWithADragonMergeOnly) {
    menus->tutorial = true;
    ArcherHandler* archer = NewArcher();
    // Keeps the archer merge plain, so the two kinds are compared on the same path.
    Squad().unlockedArcherLevel = 5;
    Squad().MergeArchers(archer->_currentBattlePositionerHandler.Get(), 2, archer->GetNode().Position(), archer);
    EXPECT_EQ(menus->fightTutorials, 0);
    DragonHandler* dragon = NewDragon();
    Squad().MergeDragon(dragon->_currentBattlePositionerHandler.Get(), 2, dragon->GetNode().Position(), dragon);
    // The count rises within the call itself; no frame is stepped in between.
    EXPECT_EQ(menus->fightTutorials, 1);
    menus->tutorial = false;
    DragonHandler* again = NewDragon();
    Squad().MergeDragon(again->_currentBattlePositionerHandler.Get(), 2, again->GetNode().Position(), again);
    // The total stays at 1 because the tutorial flag was off for this second dragon merge.
    EXPECT_EQ(menus->fightTutorials, 1);
}

TEST_F(MergingTest, ASurvivorGoneBeforeItsSpawnLeavesNothingBehind) {
    GameManager& g = Squad();
    DragonHandler* survivor = NewDragon();
    g.MergeDragon(survivor->_currentBattlePositionerHandler.Get(), 3, survivor->GetNode().Position(), survivor);
    // Makes sure a showcase is really under way before its survivor is removed; otherwise the
    // missing spawn below would prove nothing.
    ASSERT_TRUE(g.dragonAimating);
    eng->Destroy(&survivor->GetNode());
    eng->Step();
    // The camera reports its end with no unit at all, and the wait runs well past the 0.45 s by
    // which a dragon would have appeared.
    g.OnAnimationComplete(nullptr, nullptr, 3);
    eng->StepSeconds(1.0);
    EXPECT_EQ(Count<DragonHandler>(3), 0);
    // The unlocked level stays raised although the showcase was cut short.
    EXPECT_EQ(g.unlockedDragonLevel, 3);
}

TEST_F(MergingTest, AMissingSurvivorIsAnErrorAndChangesNothing) {
    GameManager& g = Squad();
    // Levels 3 and 2 are ones a fresh install would showcase, so with a survivor these calls would
    // raise the unlocked levels and send camera requests.
    g.MergeDragon(nullptr, 3, {}, nullptr);
    g.MergeArchers(nullptr, 2, {}, nullptr);
    EXPECT_FALSE(g.dragonAimating);
    EXPECT_FALSE(g.archerAnimating);
    EXPECT_EQ(g.unlockedDragonLevel, 1);
    EXPECT_TRUE(camera->requests.empty());
    EXPECT_TRUE(sound->played.empty());
}
