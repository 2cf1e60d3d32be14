/*
 * Plays the level controller on the real game scene: choosing a layout, picking opponents,
 * counting the fallen, deciding the outcome and moving through the environments. A test boots the
 * scene from a stored save, starts the battle or calls the controller directly, and steps time
 * forward so that delayed calls can run. Results are read from the controller's public fields and
 * from the JSON written back to storage. Tests that boot several times drop the engine between
 * rounds.
 */
#include <algorithm>
#include <vector>

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/level/Environments.h"
#include "game/units/ArcherHandler.h"
#include "game/units/DragonHandler.h"
#include "tests/game/GameSceneFixture.h"

using namespace game;
using gametest::GameSceneFixture;

namespace {
struct LevelControllerTest : GameSceneFixture {
    // The tag decides which side the unit belongs to, and so whose rosters the controller searches
    // for its opponent. The level 1 row gives it its values.
    DragonHandler* Dragon(const char* tag, engine::Vector3 at) {
        engine::Node* n = Level().dragon.Instantiate();
        n->SetPosition(at);
        auto* d = n->GetComponent<DragonHandler>();
        d->SetDragon(1, tag);
        return d;
    }
    ArcherHandler* Archer(const char* tag, engine::Vector3 at) {
        engine::Node* n = Level().archer.Instantiate();
        n->SetPosition(at);
        auto* a = n->GetComponent<ArcherHandler>();
        a->SetArcher(1, tag);
        return a;
    }
    // Hits every enemy hard enough to kill it (the rosters shrink on the way).
    void KillEnemies(int attack, int attackerLevel) {
        // Copies, because a dying unit is taken out of the controller's roster during the call;
        // looping over the roster itself would break the iteration.
        const auto dragons = Level().aiDragonHandlers;
        const auto archers = Level().aiArhcerHandlers;
        for (const auto& d : dragons) d->CalculateHealth(attack, attackerLevel, nullptr);
        for (const auto& a : archers) a->CalculateHealth(attack, attackerLevel);
    }
    // A level controller with empty rosters, for targeting and removal.
    void Clear() {
        // The booted level has already filled the enemy rosters, and those units would otherwise
        // compete with the ones a test places at known distances.
        LevelManager& l = Level();
        l.aiDragonHandlers.clear();
        l.aiArhcerHandlers.clear();
        l.tempPlayerDragonHandlers.clear();
        l.tempPlayerArhcerHandlers.clear();
    }
};
}  // namespace

TEST_F(LevelControllerTest, LevelsAbove100ReplayADrawnLevelButKeepTheirNumber) {
    // The draw depends on the seed, so several seeds test the range 35..94 with different numbers.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        Boot(R"({"Level":101})", seed);
        const LevelManager& l = Level();
        EXPECT_EQ(l.loadLevel, 101);
        ASSERT_GE(l.randomLevel, 35);
        ASSERT_LE(l.randomLevel, 94);
        // The prices come from the drawn level's row while loadLevel stays 101, so the player's
        // own progress number is not replaced.
        EXPECT_EQ(l.level.levelNumber, l.randomLevel);
        const int layouts = l.levelSet->ChildCount();
        // Children count from 0, so a draw of 35 expects layout 34. A draw beyond the last layout
        // falls back to the last one.
        const int expected = l.randomLevel - 1 < layouts ? l.randomLevel - 1 : layouts - 1;
        EXPECT_EQ(l.levelSetUp->SiblingIndex(), expected) << "draw " << l.randomLevel;
        eng.reset();
    }
}

TEST_F(LevelControllerTest, LayoutChoiceFollowsTheLevelAndStopsAtTheLast) {
    struct Case {
        int level, layout;
    };
    Boot();
    // Taken from a first boot, so the expectations follow the number of layouts in the content.
    const int last = Level().levelSet->ChildCount() - 1;
    eng.reset();
    // A stored level 0 is included: it must give the first layout and not the index -1.
    std::vector<Case> cases{{1, 0}, {35, 34}, {100, std::min(99, last)}, {0, 0}};
    // Levels past the last layout (up to 100, where replays begin) play the last one.
    for (int past = last + 2; past <= std::min(last + 3, 100); ++past) cases.push_back({past, last});
    for (const Case& c : cases) {
        Boot("{\"Level\":" + std::to_string(c.level) + "}");
        EXPECT_EQ(Level().levelSetUp->SiblingIndex(), c.layout) << "level " << c.level;
        const int markers = Level().levelSetUp->ChildCount();
        // Each marker of the layout must have become one enemy, dragon or archer.
        EXPECT_EQ(Level().aiDIndex + Level().aiAIndex, markers);
        for (const auto& d : Level().aiDragonHandlers) EXPECT_EQ(d->GetNode().Tag(), "AiDragon");
        for (const auto& a : Level().aiArhcerHandlers) EXPECT_EQ(a->GetNode().Tag(), "AiArcher");
        eng.reset();
    }
}

TEST_F(LevelControllerTest, TargetingPrefersDragonsKeepsTiesAndIgnoresTheFarAndTheDead) {
    Boot();
    Clear();
    LevelManager& l = Level();
    EXPECT_EQ(l.SetTransform(nullptr), nullptr);

    // The enemy picks the player's dragon 5 away over the archer 2 away.
    DragonHandler* enemy = Dragon("AiDragon", {0, 0, 0});
    DragonHandler* playerDragon = Dragon("TeamDragon", {5, 0, 0});
    ArcherHandler* playerArcher = Archer("TeamArcher", {2, 0, 0});
    l.tempPlayerDragonHandlers.emplace_back(playerDragon);
    l.tempPlayerArhcerHandlers.emplace_back(playerArcher);
    // Archers are considered only when the opposing side has no dragon left in its roster, so
    // distance does not decide between the two kinds.
    EXPECT_EQ(l.SetTransform(&enemy->GetNode()), &playerDragon->GetNode());
    // A dead dragon still blocks the archers from being chosen: the unit has no opponent.
    playerDragon->died = true;
    // Getting its own node back is how a unit learns that it has no opponent. Death alone does not
    // reopen the choice; the dragon has to leave the roster too.
    EXPECT_EQ(l.SetTransform(&enemy->GetNode()), &enemy->GetNode());

    // Equal distances: the earlier entry wins.
    DragonHandler* a = Dragon("AiDragon", {3, 0, 0});
    DragonHandler* b = Dragon("AiDragon", {-3, 0, 0});
    // Both stand 3 units from the archer, on opposite sides. A nearest search with a strict
    // comparison keeps the first, so roster order settles ties.
    l.aiDragonHandlers = {engine::Ref<DragonHandler>(a), engine::Ref<DragonHandler>(b)};
    ArcherHandler* me = Archer("TeamArcher", {0, 0, 0});
    EXPECT_EQ(l.SetTransform(&me->GetNode()), &a->GetNode());

    // 1000 units or more away: nobody.
    a->GetNode().SetPosition({1000, 0, 0});
    b->GetNode().SetPosition({0, 0, 1200});
    // One enemy stands at exactly 1000 and is still refused, so the limit itself is outside the
    // range; 999.5 below is accepted.
    EXPECT_EQ(l.SetTransform(&me->GetNode()), &me->GetNode());
    b->GetNode().SetPosition({0, 0, 999.5f});
    EXPECT_EQ(l.SetTransform(&me->GetNode()), &b->GetNode());

    // A node of no team gets itself back.
    engine::Node* rock = eng->CreateNode("rock");
    rock->SetTag("Ranger");
    // The tag belongs to neither team, so there is no roster to search.
    EXPECT_EQ(l.SetTransform(rock), rock);
}

TEST_F(LevelControllerTest, RemovalCountsEachUnitOnceAndSchedulesTheOutcome) {
    Boot(R"({"Level":1,"playerDragonLevels":[2]})");
    LevelManager& l = Level();
    l.Battle();
    ASSERT_EQ(l.aiDragonHandlers.size(), 1u);
    DragonHandler* enemy = l.aiDragonHandlers[0].Get();
    l.RemoveObj(&enemy->GetNode());
    // The second removal of the same unit must change nothing. If it counted again, the index
    // would be 2 with a single dragon dead.
    l.RemoveObj(&enemy->GetNode());
    EXPECT_EQ(l.aiDragonIndex, 1);
    EXPECT_TRUE(l.aiDragonHandlers.empty());
    EXPECT_FALSE(l.IsInvoking("WinLooseScenerio"));  // an enemy archer still lives
    ArcherHandler* archer = l.aiArhcerHandlers[0].Get();
    // Reaches the removal through damage this time. The repeated hit checks that a dead unit is
    // not counted twice on this path either.
    archer->CalculateHealth(1000, 1);
    archer->CalculateHealth(1000, 1);
    EXPECT_EQ(l.aiArcherIndex, 1);
    EXPECT_TRUE(l.IsInvoking("WinLooseScenerio"));
    // Just over the one second between the last death and the check of the result.
    eng->StepSeconds(1.05);
    EXPECT_TRUE(l.win);
    EXPECT_TRUE(l.callOnce);
    EXPECT_FALSE(l.checkResult);
    // The check decides the outcome but does not show it yet: Win is a second delayed call.
    EXPECT_TRUE(l.IsInvoking("Win"));
}

TEST_F(LevelControllerTest, BothSidesDyingWithinASecondIsALoss) {
    Boot(R"({"Level":1,"playerDragonLevels":[1]})");
    LevelManager& l = Level();
    l.Battle();
    KillEnemies(1000, 1);
    // The last enemy died at time 0 and the check comes about a second later. The player's dragon
    // falls at 0.6, so both sides are empty when the check runs, and that counts as a loss.
    eng->StepSeconds(0.6);
    l.tempPlayerDragonHandlers[0]->CalculateHealth(1000, 1, nullptr);
    // Covers the rest of the first delay and the one after it, so the failed attempt is already in
    // storage when it is read.
    eng->StepSeconds(2.8);
    EXPECT_FALSE(l.win);
    EXPECT_TRUE(l.callOnce);
    EXPECT_EQ(nlohmann::json::parse(Stored())["failedTimes"], 1);
}

TEST_F(LevelControllerTest, ABattleWithoutPlayerUnitsIsLostThroughTheNormalPath) {
    Boot();
    LevelManager& l = Level();
    l.Battle();
    EXPECT_TRUE(l.startBattle);
    EXPECT_EQ(l.playerTeamCount, 0.0f);
    // Nobody dies here, so no removal can trigger the check; the start of the battle has to
    // schedule it.
    EXPECT_TRUE(l.IsInvoking("WinLooseScenerio"));
    eng->StepSeconds(3.2);
    EXPECT_TRUE(l.callOnce);
    EXPECT_FALSE(l.win);
    // A lost battle is counted but does not advance the stored level.
    EXPECT_EQ(nlohmann::json::parse(Stored())["Level"], 1);
    EXPECT_EQ(nlohmann::json::parse(Stored())["failedTimes"], 1);
}

TEST_F(LevelControllerTest, BattleStartsEveryUnitHidesTheBoardAndSwapsDragonVolumes) {
    Boot(R"({"Level":3,"playerDragonLevels":[2,1],"playerArcherLevels":[1]})");
    LevelManager& l = Level();
    // The counter is static and keeps its value across boots and tests, so it is compared with its
    // earlier value and not with a fixed number.
    const int before = LevelManager::battleCount;
    l.Battle();
    EXPECT_EQ(LevelManager::battleCount, before + 1);
    EXPECT_EQ(l.playerDragonHandlers.size(), 2u);
    EXPECT_EQ(l.playerArhcerHandlers.size(), 1u);
    EXPECT_EQ(l.playerTeamCount, 3.0f);
    EXPECT_EQ(l.aiTeamCount, static_cast<float>(l.aiDragonHandlers.size() + l.aiArhcerHandlers.size()));
    int enemyHealth = 0;
    for (auto& d : l.aiDragonHandlers) enemyHealth += d->dragonHealth;
    for (auto& a : l.aiArhcerHandlers) enemyHealth += a->archerHealth;
    EXPECT_EQ(l.aiTotalHealth, enemyHealth);
    EXPECT_FALSE(l.battlePositions->ActiveSelf());
    EXPECT_FALSE(l.grid->ActiveSelf());
    for (auto& d : l.playerDragonHandlers) {
        EXPECT_TRUE(d->Battle);
        // The box serves the board and the sphere the fight. The sphere takes its radius and
        // offset from the unit's data row, so it fits the level.
        EXPECT_FALSE(d->GetComponent<engine::BoxCollider>()->Enabled());
        auto* sphere = d->GetComponent<engine::SphereCollider>();
        EXPECT_TRUE(sphere->Enabled());
        EXPECT_FLOAT_EQ(sphere->radius, d->DragonData.colliderRadius);
        EXPECT_FLOAT_EQ(sphere->center.Get().z, d->DragonData.colliderOffset);
        EXPECT_TRUE(d->worldCanvas->ActiveSelf());
        // Units must have a target as soon as the battle starts, before any time has passed.
        EXPECT_TRUE(d->opponent);
    }
}

TEST_F(LevelControllerTest, EnvironmentsAdvanceOnWonTenthsAndWrap) {
    struct Case {
        int level, environment;
        bool win;
        int saved;
    };
    // A win on a multiple of ten moves one environment on: level 10 goes from 0 to 1, and level 40
    // from 3 back to 0, as there are four. A loss on level 10 and a win on level 15 leave the
    // number alone. Level 110 shows that this also holds in the replay range.
    for (const Case& c : {Case{10, 0, true, 1}, Case{10, 0, false, 0}, Case{30, 2, true, 3}, Case{40, 3, true, 0},
                          Case{110, 1, true, 2}, Case{15, 1, true, 1}}) {
        Boot("{\"Level\":" + std::to_string(c.level) + ",\"environmentNumber\":" + std::to_string(c.environment) +
             ",\"playerDragonLevels\":[12]}");
        ASSERT_TRUE(Environments::Instance);
        EXPECT_TRUE(Environments::Instance->environments[static_cast<std::size_t>(c.environment)]->ActiveSelf());
        EXPECT_EQ(Level().grid, Environments::Instance->grids[static_cast<std::size_t>(c.environment)]);
        Level().Battle();
        if (c.win) {
            // 1 << 30 still fits into an int and exceeds the health of any unit, so one hit is
            // enough.
            KillEnemies(1 << 30, 13);
        } else {
            Level().tempPlayerDragonHandlers[0]->CalculateHealth(1 << 30, 1, nullptr);
        }
        // Long enough for both delays to pass, since the new number is read from storage.
        eng->StepSeconds(3.2);
        EXPECT_EQ(nlohmann::json::parse(Stored())["environmentNumber"], c.saved) << "level " << c.level;
        eng.reset();
    }
}

TEST_F(LevelControllerTest, AStoredEnvironmentOutsideTheSetsShowsTheFirstWithAWarning) {
    Boot(R"({"Level":2,"environmentNumber":9})");
    ASSERT_TRUE(Environments::Instance);
    // The fallback replaces the index itself, so the environment shown and the grid used by the
    // level agree.
    EXPECT_EQ(Environments::Instance->environmentIndex, 0);
    EXPECT_TRUE(Environments::Instance->environments[0]->ActiveSelf());
    EXPECT_EQ(Level().grid, Environments::Instance->grids[0]);
    EXPECT_TRUE(engine::Log::Contains("environment 9 does not exist"));
}

TEST_F(LevelControllerTest, ASecondBattleStartIsIgnored) {
    Boot(R"({"Level":3,"dinoLevel":4,"playerDragonLevels":[4,4,3],"playerArcherLevels":[2]})");
    LevelManager& l = Level();
    // Read before the first start, so the difference of one below proves that the second call
    // stopped before counting.
    const std::int32_t battles = LevelManager::battleCount;
    l.Battle();
    l.Battle();
    EXPECT_EQ(LevelManager::battleCount, battles + 1);
    EXPECT_EQ(l.playerDragonHandlers.size(), 3u);
    // A second run would add the same units again, giving 6 dragons instead of 3 and a team count
    // of 8 instead of 4.
    EXPECT_EQ(l.tempPlayerDragonHandlers.size(), 3u);
    EXPECT_EQ(l.playerArhcerHandlers.size(), 1u);
    EXPECT_EQ(l.playerTeamCount, 4.0f);
    EXPECT_EQ(l.aiTeamCount, static_cast<float>(l.aiDragonHandlers.size() + l.aiArhcerHandlers.size()));
    l.Save();
    // Saving after the battle has begun must write each unit once and in its old order; doubled
    // rosters would reach the save as doubled units.
    EXPECT_NE(Stored().find("\"playerDragonLevels\":[4,4,3],\"playerArcherLevels\":[2]"), std::string::npos) << Stored();
}
