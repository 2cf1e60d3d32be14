/*
 * Flies arrows through a booted game scene, stepping the engine, and checks their pull, hits, coin
 * rewards, level visuals and return to the pool. Launch takes an arrow from the pool, places and
 * activates it and gives it a target; engine steps then carry it until it hits something or its
 * time runs out, after which it waits in throwableList. Boot has to come before Pool, which
 * dereferences the pool's static instance. Since idle arrows are reused, a CreatedCount that stays
 * at 1 over several launches proves that each arrow was back before the next went out.
 */
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/ArrowTemplate.h"
#include "engine/core/Time.h"
#include "game/units/ThrowableHandler.h"
#include "game/units/ThrowablePooling.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/game/units/UnitFixture.h"

using namespace game;
using gametest::FakeMenus;
using gametest::SavedRecord;

namespace {

struct ThrowableTest : gametest::UnitFixture {
    ThrowablePooling& Pool() { return *ThrowablePooling::instance; }
    // An arrow taken from the pool, placed, activated and launched at `target`.
    ThrowableHandler* Launch(engine::Vector3 from, engine::Node& target, int level, int attack, bool atDragon) {
        ThrowableHandler* arrow = Pool().Throwable();
        arrow->GetNode().SetPosition(from);
        arrow->GetNode().SetActive(true);
        // The two flags are opposites, so an arrow is after archers or after dragons, never both.
        arrow->SetThrowable(&target, level, attack, !atDragon, atDragon);
        return arrow;
    }
    // A missing node counts as not shown, so the visual checks fail on an expectation instead of
    // dereferencing null.
    static bool Shown(engine::Node* n) { return n && n->ActiveSelf(); }
    // Indices of the effect children that are shown.
    static std::vector<int> ShownEffects(const ThrowableHandler& arrow) {
        std::vector<int> shown;
        engine::Node* effects = arrow.EffectList();
        // An arrow without an effect list gives an empty result, the same as one whose effects are
        // all hidden.
        for (int i = 0; effects && i < effects->ChildCount(); ++i) {
            if (effects->GetChild(i)->ActiveSelf()) shown.push_back(i);
        }
        return shown;
    }
};

}  // namespace

TEST_F(ThrowableTest, ThePoolGrowsByExactlyOneArrowWhenAllAreOutAndNeverShrinks) {
    Boot();
    ThrowablePooling& pool = Pool();
    EXPECT_EQ(pool.CreatedCount(), 0u);
    ThrowableHandler* first = pool.Throwable();
    ASSERT_TRUE(first);
    EXPECT_EQ(pool.CreatedCount(), 1u);
    // The list holds idle arrows only. A new arrow goes straight to its caller and enters the list
    // when it is first given back.
    EXPECT_TRUE(pool.throwableList.empty());
    ThrowableHandler* second = pool.Throwable();
    EXPECT_NE(first, second);
    EXPECT_EQ(pool.CreatedCount(), 2u);

    // Given back twice, an arrow is listed once, deactivated.
    first->GetNode().SetActive(true);
    pool.SetThrowable(first);
    // Were the arrow listed twice, two later calls of Throwable could hand the same arrow to two
    // shooters.
    pool.SetThrowable(first);
    EXPECT_EQ(pool.throwableList.size(), 1u);
    EXPECT_FALSE(first->GetNode().ActiveSelf());
    // An idle arrow is reused before a new one is made.
    EXPECT_EQ(pool.Throwable(), first);
    EXPECT_EQ(pool.CreatedCount(), 2u);
    // Both arrows are out and the list is empty again, so this call has to create one: the count
    // goes from 2 to 3.
    ThrowableHandler* third = pool.Throwable();
    EXPECT_EQ(pool.CreatedCount(), 3u);
    for (ThrowableHandler* a : {first, second, third}) pool.SetThrowable(a);
    // The frames give any per-frame trimming a chance to run; the list and the count must both
    // still be 3 afterwards.
    eng->StepFrames(3);
    EXPECT_EQ(pool.throwableList.size(), 3u);
    EXPECT_EQ(pool.CreatedCount(), 3u);
}

TEST_F(ThrowableTest, AnArrowHomesInWithAGrowingPullAndIsRecycledAfter2Point25Seconds) {
    Boot();
    engine::Node* target = eng->CreateNode("target");
    target->SetPosition({40.0f, 0.0f, 40.0f});
    const engine::Vector3 from{30.0f, 0.0f, 30.0f};
    ThrowableHandler* arrow = Launch(from, *target, 1, 2, false);
    const engine::Quaternion heading = engine::Quaternion::Euler(0.0f, 45.0f, 0.0f);
    // Turned after the launch, so the heading checked at the end is one that the flight itself
    // must leave alone.
    arrow->GetNode().SetRotation(heading);
    EXPECT_TRUE(arrow->launch);
    eng->Step();
    EXPECT_EQ(arrow->GetNode().Position(), from) << "t is 0 on the first frame";
    eng->Step();
    // The second frame is the first with a pull above 0: at 60 Hz it is 0.4 / 60 = 0.0067, which
    // moves x by 10 * 0.0067, from 30 to about 30.067.
    const float pull = engine::Time::DeltaTime() * ThrowableHandler::kPullPerSecond;
    EXPECT_NEAR(arrow->GetNode().Position().x, from.x + 10.0f * pull, 1e-4f);
    // The target moves: the arrow follows its current position, keeps its heading.
    target->SetPosition({50.0f, 0.0f, 30.0f});
    // 0.9 / 0.4 = 2.25 s, 135 frames at 60 Hz (one more for rounding).
    eng->StepFrames(132);
    // This is frame 134, where t is 133 * 0.4 / 60 = 0.887, just short of the 0.9 that ends the
    // flight.
    EXPECT_TRUE(arrow->launch);
    // So close a match needs each frame to pull from the arrow's current position. Measured from
    // the launch point, a pull of 0.887 would still leave the arrow more than 2 units short of a
    // target 20 away.
    EXPECT_NEAR(engine::Vector3::Distance(arrow->GetNode().Position(), target->Position()), 0.0f, 1e-3f);
    EXPECT_EQ(arrow->GetNode().Rotation(), heading);
    EXPECT_EQ(Pool().InFlightCount(), 1u);
    // Frames 135 and 136 bring t to 0.893 and 0.9; the second one covers a sum of float steps that
    // lands slightly under the limit.
    eng->StepFrames(2);
    EXPECT_FALSE(arrow->launch);
    EXPECT_FALSE(arrow->GetNode().ActiveSelf());
    EXPECT_EQ(Pool().throwableList.size(), 1u);
    // Target and attack are cleared on return, so a reused arrow starts without anything from its
    // last flight.
    EXPECT_EQ(arrow->oppponent.Get(), nullptr);
    EXPECT_EQ(arrow->attack, 0);
}

// The arrow damages the first living unit of the target's tag and kind that
// it touches; other tags and dead units are flown through.
TEST_F(ThrowableTest, TheFirstLivingUnitOfTheTargetsTagTakesTheHitAndTheDeadAreFlownThrough) {
    Boot();
    const engine::Vector3 from{30.0f, 0.0f, 20.0f};
    DragonHandler* target = MakeDragon(1, "AiDragon", {30.0f, 0.0f, 30.0f});
    DragonHandler* dead = MakeDragon(1, "AiDragon", {30.0f, 0.0f, 23.0f});
    DragonHandler* ownSide = MakeDragon(1, "TeamDragon", {30.0f, 0.0f, 24.5f});
    DragonHandler* blocker = MakeDragon(1, "AiDragon", {30.0f, 0.0f, 26.0f});
    // Only the flag is set and the health stays full, so the dead dragon is passed over because of
    // died and not because of its health.
    dead->died = true;
    const int full = target->dragonHealth;
    ThrowableHandler* arrow = Launch(from, target->GetNode(), 2, 4, true);
    eng->StepSeconds(1.0);
    EXPECT_EQ(dead->dragonHealth, full);
    EXPECT_EQ(ownSide->dragonHealth, full);
    EXPECT_EQ(blocker->dragonHealth, full - 4) << "the first living enemy dragon on the way";
    EXPECT_EQ(target->dragonHealth, full);
    EXPECT_FALSE(arrow->launch);
    EXPECT_EQ(Pool().throwableList.size(), 1u);

    // With the blocker dead too, the next arrow reaches the target.
    blocker->died = true;
    arrow = Launch(from, target->GetNode(), 2, 4, true);
    eng->StepSeconds(1.5);
    EXPECT_EQ(blocker->dragonHealth, full - 4);
    EXPECT_EQ(target->dragonHealth, full - 4);
    // Both shots used the same arrow: the first was back in the pool before the second launch.
    EXPECT_EQ(Pool().CreatedCount(), 1u);

    // An arrow aimed at an archer ignores dragons and hits the archer.
    ArcherHandler* archer = MakeArcher(1, "AiArcher", {30.0f, 0.0f, 32.0f});
    const int archerFull = archer->archerHealth;
    // Alive again at z 26, the blocker stands between the shooter at 20 and the archer at 32. It
    // shares the enemy side, so only its kind can spare it.
    blocker->died = false;
    Launch(from, archer->GetNode(), 1, 2, false);
    eng->StepSeconds(1.5);
    EXPECT_EQ(blocker->dragonHealth, full - 4);
    EXPECT_EQ(archer->archerHealth, archerFull - 2);
}

// Rewards go by the shooter's level, which the arrow carries to the victim.
TEST_F(ThrowableTest, ArrowRewardsFollowTheVictimsSideAndTheShootersLevel) {
    struct Case {
        const char* name;
        const char* victimTag;
        bool dragon;
        int shooterLevel, attack, victimHealth;
        std::int64_t coins;
    };
    // Below the rare level a hit pays by attack: attack 2 on an archer gives (2 + 2) * 25 = 100,
    // attack 4 on a dragon (4 + 3) * 35 = 245. A level 11 hit pays a flat 50, where the archer
    // formula would give 79500 for attack 3178. A kill adds 4, and hits on the player's own units
    // pay nothing.
    const Case cases[] = {
        {"hit on an enemy archer", "AiArcher", false, 1, 2, 1000, (2 + 2) * 25},
        {"kill of an enemy archer", "AiArcher", false, 3, 9, 8, (9 + 2) * 25 + 2 * 2},
        {"rare archer's hit", "AiArcher", false, 11, 3178, 1000000, 50},
        {"rare archer's kill", "AiArcher", false, 11, 3178, 8, 50 + 2 * 2},
        {"hit on an enemy dragon", "AiDragon", true, 2, 4, 1000, (4 + 3) * 35},
        {"rare archer's hit on a dragon", "AiDragon", true, 11, 3178, 1000000, 50},
        {"hit on the player's archer", "TeamArcher", false, 5, 39, 1000, 0},
        {"hit on the player's dragon", "TeamDragon", true, 5, 39, 1000, 0},
    };
    for (const Case& c : cases) {
        Boot();
        auto* menus = AddToScene<FakeMenus>("menus");
        const engine::Vector3 at{30.0f, 0.0f, 30.0f};
        engine::Node* victim = nullptr;
        if (c.dragon) {
            DragonHandler* d = MakeDragon(1, c.victimTag, at);
            d->dragonHealth = c.victimHealth;
            victim = &d->GetNode();
        } else {
            ArcherHandler* a = MakeArcher(1, c.victimTag, at);
            a->archerHealth = c.victimHealth;
            victim = &a->GetNode();
        }
        // Cash is compared as a difference because the squad may start with some; the menus are
        // new in each case, so their total is compared directly.
        const std::int32_t before = Squad().levelCash;
        Launch({30.0f, 0.0f, 25.0f}, *victim, c.shooterLevel, c.attack, c.dragon);
        eng->StepSeconds(1.5);
        EXPECT_EQ(Squad().levelCash - before, c.coins) << c.name;
        EXPECT_EQ(menus->fightingCoins, c.coins) << c.name;
        // Ends this case's engine so that the next Boot starts from a new scene, without leftover
        // units, arrows or menus.
        eng.reset();
    }
}

TEST_F(ThrowableTest, LevelVisualsShowTheLevelsEffectAndTheUpgradedArrowUntilRecycled) {
    struct Case {
        int level;
        std::vector<int> effects;
        bool upgraded;
    };
    // From level 3 the effect index is the level minus 2, so 3 shows child 1 and 11 shows child 9.
    // Levels 1 and 2 show none, and the upgraded arrow takes over at level 8.
    const Case cases[] = {{1, {}, false}, {2, {}, false}, {3, {1}, false}, {7, {5}, false},
                          {8, {6}, true}, {9, {7}, true},  {11, {9}, true}};
    // Level 11 needs index 9. With a shorter list the index would be held at the last effect and
    // the table would no longer apply.
    ASSERT_EQ(content::kArrowEffectCount, 10);
    Boot();
    engine::Node* target = eng->CreateNode("target");
    target->SetPosition({40.0f, 0.0f, 40.0f});
    for (const Case& c : cases) {
        ThrowableHandler* arrow = Launch({30.0f, 0.0f, 30.0f}, *target, c.level, 1, false);
        EXPECT_EQ(ShownEffects(*arrow), c.effects) << "level " << c.level;
        EXPECT_EQ(Shown(arrow->StandardArrow()), !c.upgraded) << "level " << c.level;
        EXPECT_EQ(Shown(arrow->UpgradedArrow()), c.upgraded) << "level " << c.level;
        arrow->DestroyThrowable();
        EXPECT_TRUE(ShownEffects(*arrow).empty()) << "level " << c.level;
        EXPECT_TRUE(Shown(arrow->StandardArrow())) << "level " << c.level;
        EXPECT_FALSE(Shown(arrow->UpgradedArrow())) << "level " << c.level;
        EXPECT_EQ(arrow->level, 0);
    }
    EXPECT_EQ(Pool().CreatedCount(), 1u);
}

TEST_F(ThrowableTest, AShortEffectListShowsItsLastEffectForHighLevels) {
    Boot();
    engine::Node* root = eng->CreateNode("arrow");
    engine::Node* visuals = eng->CreateNode("visuals", root);
    eng->CreateNode("standard", visuals);
    eng->CreateNode("upgraded", visuals)->SetActive(false);
    engine::Node* effects = eng->CreateNode("effects", visuals);
    for (int i = 0; i < 3; ++i) eng->CreateNode("effect", effects)->SetActive(false);
    auto* arrow = root->AddComponent<ThrowableHandler>();
    EXPECT_EQ(arrow->EffectIndexFor(2), -1);
    // Level 4 asks for index 2, the last of three effects; level 9 asks for 7 and is held at 2.
    EXPECT_EQ(arrow->EffectIndexFor(4), 2);
    EXPECT_EQ(arrow->EffectIndexFor(9), 2);
    // The arrow is aimed at its own root, which is enough here: no frame is stepped, so only the
    // visuals and the launch flag matter.
    arrow->SetThrowable(root, 9, 1, true, false);
    EXPECT_EQ(ShownEffects(*arrow), std::vector<int>{2});
    // Without a visual tree the arrow flies all the same.
    auto* bare = eng->CreateNode("bare")->AddComponent<ThrowableHandler>();
    bare->SetThrowable(root, 9, 1, true, false);
    EXPECT_TRUE(bare->launch);
    bare->DestroyThrowable();
    EXPECT_FALSE(bare->launch);
}

// Every part of a pooled arrow is enabled exactly while it shows, however
// often and at whatever levels the arrow went out and came back: a recorder
// on each of its nodes counts the enables and disables it was given.
TEST_F(ThrowableTest, AnArrowShownAgainIsWholeAfterRoundTripsAtEveryLevel) {
    Boot();
    engine::Node* target = eng->CreateNode("target");
    target->SetPosition({40.0f, 0.0f, 40.0f});
    ThrowableHandler* arrow = Pool().Throwable();
    auto journal = std::make_shared<enginetest::Journal>();
    std::vector<std::pair<engine::Node*, std::string>> parts;
    std::function<void(engine::Node*)> tag = [&](engine::Node* n) {
        // The running number keeps labels unique, since several nodes can share a name and their
        // journal lines would otherwise be added together.
        const std::string label = n->Name() + "#" + std::to_string(parts.size());
        n->AddComponent<enginetest::Recorder>(journal, label);
        parts.emplace_back(n, label);
        for (int i = 0; i < n->ChildCount(); ++i) tag(n->GetChild(i));
    };
    tag(&arrow->GetNode());
    // Guards against a tree too small to prove anything: with few nodes tagged, the balance checks
    // would pass almost unasked.
    ASSERT_GT(parts.size(), 20u);
    Pool().SetThrowable(arrow);
    auto checkWhole = [&](const char* when) {
        for (const auto& [node, label] : parts) {
            int balance = 0;
            // Enables minus disables must be 1 for a visible node and 0 for a hidden one. A
            // doubled enable gives 2 and a lost one 0, even where the active flag itself looks
            // right.
            for (const std::string& line : *journal) {
                if (line == label + ".OnEnable") ++balance;
                if (line == label + ".OnDisable") --balance;
            }
            EXPECT_EQ(balance, node->ActiveInHierarchy() ? 1 : 0) << when << ": " << label;
        }
    };
    checkWhole("in the pool");
    // The order jumps between standard and upgraded arrows and between effects, so each launch has
    // to undo different visuals from the one before; level 1 returns after 11, 3 and 8.
    for (int level : {1, 11, 3, 8, 1, 9, 2}) {
        SCOPED_TRACE(level);
        ThrowableHandler* again = Launch({30.0f, 0.0f, 30.0f}, *target, level, 1, false);
        ASSERT_EQ(again, arrow);
        EXPECT_TRUE(arrow->IsActiveAndEnabled());
        checkWhole("out");
        eng->StepFrames(2);
        checkWhole("in flight");
        arrow->DestroyThrowable();
        EXPECT_FALSE(arrow->GetNode().ActiveSelf());
        checkWhole("back");
    }
    EXPECT_EQ(Pool().CreatedCount(), 1u);
}
