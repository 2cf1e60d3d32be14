#include <gtest/gtest.h>

#include "tools/BalanceModel.h"

using tools::BalanceModel;
using tools::LevelPlan;
using tools::Squad;

namespace {
// A small asset whose numbers are easy to follow by hand.
game::GameData_SO SmallAsset() {
    game::GameData_SO data;
    data.levelDataArr = {{1, 2, 2, 1.5f}, {2, 10, 9, 1.5f}, {3, 100, 100, 1.5f}};
    for (int level = 1; level <= 13; ++level) {
        game::DragonData d;
        d.levelNumber = level;
        d.attackPower = level;
        d.health = 4 * level;
        data.dragonDataArr.push_back(d);
    }
    for (int level = 1; level <= 11; ++level) {
        game::ArcherData a;
        a.levelNumber = level;
        a.attackPower = level;
        a.health = level;
        data.archerDataArr.push_back(a);
    }
    return data;
}
}  // namespace

TEST(BalanceModelTest, BuyingMergesLikeBinaryCountingUpToTheTopLevelAndStopsOnAFullBoard) {
    std::vector<std::int32_t> levels;
    for (int i = 0; i < 11; ++i) ASSERT_TRUE(BalanceModel::Buy(levels, 12, levels.size()));
    EXPECT_EQ(levels, (std::vector<std::int32_t>{4, 2, 1}));  // 11 = 8 + 2 + 1

    // Two top-level units never merge: a third level-2 purchase chain stops at 2.
    std::vector<std::int32_t> capped{2};
    ASSERT_TRUE(BalanceModel::Buy(capped, 2, 1));
    ASSERT_TRUE(BalanceModel::Buy(capped, 2, 2));
    EXPECT_EQ(capped, (std::vector<std::int32_t>{2, 2}));

    std::vector<std::int32_t> full{1};
    EXPECT_FALSE(BalanceModel::Buy(full, 12, BalanceModel::kBoardSlots));
    EXPECT_EQ(full, (std::vector<std::int32_t>{1}));

    // A summoned unit merges the same way, from its own level up.
    std::vector<std::int32_t> summoned{4, 3, 1};
    ASSERT_TRUE(BalanceModel::Add(summoned, 3, 12, summoned.size()));
    EXPECT_EQ(summoned, (std::vector<std::int32_t>{5, 1}));
}

// The model's player saves the diamonds a win pays for the summon card
// worth the most: the best level it holds that still merges, the dragon on a
// tie. Each case plays one level whose prices buy nothing.
TEST(BalanceModelTest, DiamondsSummonTheBestCardTheSquadCanMerge) {
    game::GameData_SO data = SmallAsset();
    data.levelDataArr = {{1, 1000000, 1000000, 1.5f}};
    std::vector<std::int32_t> dragonCards, archerCards;
    for (int level = 1; level <= 13; ++level) dragonCards.push_back(10 * level);
    for (int level = 1; level <= 11; ++level) archerCards.push_back(10 * level);
    const BalanceModel model(data, {"D1"}, tools::SummonPrices{dragonCards, archerCards});
    struct Case {
        const char* name;
        Squad squad;
        std::int64_t diamonds;
        const char* after;
        std::int64_t diamondsAfter;  // the win's 3 included
        char kind;
        std::int32_t level;
    };
    const Case cases[] = {
        {"best dragon merges up", {{3, 1}, {2}}, 30, "D4 D1 A2", 3, 'D', 3},
        {"one diamond short", {{3, 1}, {2}}, 29, "D3 D1 A2", 32, 0, 0},
        {"top dragon no longer merges", {{12, 5}, {4}}, 50, "D12 D6 A4", 3, 'D', 5},
        {"dragon on a tie", {{4}, {4}}, 45, "D5 A4", 8, 'D', 4},
        {"higher archer", {{2}, {6}}, 60, "D2 A7", 3, 'A', 6},
        {"top archer no longer merges", {{2}, {10, 3}}, 100, "D2 A10 A4", 73, 'A', 3},
        {"full board", {{5, 4, 3, 2, 1, 1, 1, 1}, {5, 4, 3, 2, 1, 1, 1}}, 200, "D5 D4 D3 D2 D1 D1 D1 D1 A5 A4 A3 A2 A1 A1 A1", 203, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tools::PlayerState player{0, c.diamonds, c.squad};
        const LevelPlan plan = model.PlayLevel(player, 1);
        EXPECT_EQ(plan.purchases, 0);
        EXPECT_EQ(plan.reasonable.Text(), c.after);
        EXPECT_EQ(player.diamonds, c.diamondsAfter);
        EXPECT_EQ(plan.summonedKind, c.kind);
        EXPECT_EQ(plan.summonedLevel, c.level);
    }

    // Without summon prices (the other tests' asset) diamonds only pile up.
    const BalanceModel noCards(data, {"D1"});
    tools::PlayerState player{0, 500, Squad{{3}, {}}};
    EXPECT_EQ(noCards.PlayLevel(player, 1).summonedKind, 0);
    EXPECT_EQ(player.diamonds, 503);
}

TEST(BalanceModelTest, WeakerSquadIsOneMergeLevelLowerWithoutLevelOneUnits) {
    const Squad weaker = BalanceModel::Weaker(Squad{{5, 2, 1}, {3, 1, 1}});
    EXPECT_EQ(weaker.dragonLevels, (std::vector<std::int32_t>{4, 1}));
    EXPECT_EQ(weaker.archerLevels, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(BalanceModel::Weaker(Squad{{1}, {1}}).Size(), 0u);
}

TEST(BalanceModelTest, PlanSpendsOnTheCheaperKindWithPricesRisingWithinALevelAndPaysTheGuaranteedTakings) {
    const game::GameData_SO data = SmallAsset();
    const BalanceModel model(data, {"D1 A1", "D2", "A3"});
    const std::vector<LevelPlan> plans = model.Plan(3);
    ASSERT_EQ(plans.size(), 3u);

    // Level 1 from 8 coins: dragon 2, archer 2, dragon 3 (tie to the dragon), 1 left.
    EXPECT_EQ(plans[0].walletAtStart, 8);
    // A fresh install holds 3 diamonds, and every win pays 3.
    EXPECT_EQ(plans[0].diamondsAtStart, 3);
    EXPECT_EQ(plans[2].diamondsAtStart, 9);
    EXPECT_EQ(plans[0].purchases, 3);
    EXPECT_EQ(plans[0].spent, 7);
    EXPECT_EQ(plans[0].reasonable.Text(), "D2 A1");
    EXPECT_EQ(plans[0].weaker.Text(), "D1");
    // A dragon pays 35 per health point plus twice its attack, an archer 25.
    EXPECT_EQ(plans[0].guaranteedTakings, (35 * 4 + 2 * 1) + (25 * 1 + 2 * 1));

    // Level 2 from 1 + 169 coins: archer 9, dragon 10, archer 13, dragon 15,
    // archer 19, dragon 22, archer 28, dragon 33 (149), then the archer's 42 is too dear.
    EXPECT_EQ(plans[1].walletAtStart, 170);
    EXPECT_EQ(plans[1].purchases, 8);
    EXPECT_EQ(plans[1].spent, 149);
    EXPECT_EQ(plans[1].reasonable.Text(), "D3 D2 A3 A1");
    EXPECT_EQ(plans[1].enemy.Text(), "D2");

    // Level 3 costs 100 a unit: 21 + 284 coins buy one of each.
    EXPECT_EQ(plans[2].walletAtStart, 21 + 35 * 8 + 2 * 2);
    EXPECT_EQ(plans[2].purchases, 2);
    EXPECT_EQ(plans[2].reasonable.Text(), "D3 D2 D1 A3 A2");

    // Strength adds sqrt(attack x health) over the units.
    EXPECT_DOUBLE_EQ(model.Strength(Squad{{2}, {3}}), 4.0 + 3.0);
}

TEST(BalanceModelTest, LevelsPastTheLastLayoutFightTheLastOne) {
    const game::GameData_SO data = SmallAsset();
    const BalanceModel model(data, {"D1", "A2 D3"});
    EXPECT_EQ(model.Enemy(2).Text(), "D3 A2");
    EXPECT_EQ(model.Enemy(9).Text(), "D3 A2");
    EXPECT_EQ(model.Enemy(0).Text(), "D1");
}

TEST(BalanceModelTest, TheAuthoredContentGivesTheTutorialSquadOnLevelOne) {
    const LevelPlan first = BalanceModel().PlanFor(1);
    EXPECT_EQ(first.reasonable.Text(), "D2 A1");
    EXPECT_EQ(first.weaker.Text(), "D1");
}

// The pace reads "first reached" as holding that level or a higher one (a
// squad that jumps from A1 to A3 passed A2 on the way), lists what was never
// reached, and measures the longest stretch, the one up to the plan's end
// included.
TEST(BalanceModelTest, NewUnitPaceListsFirstReachedLevelsAndTheLongestStretch) {
    std::vector<LevelPlan> plans(30);
    for (int i = 0; i < 30; ++i) plans[static_cast<std::size_t>(i)].level = i + 1;
    auto at = [&](int level) -> Squad& { return plans[static_cast<std::size_t>(level - 1)].reasonable; };
    at(1) = Squad{{2}, {1}};
    for (int l = 2; l <= 30; ++l) at(l) = Squad{{2}, {3}};
    for (int l = 5; l <= 30; ++l) at(l).dragonLevels = {4, 1};
    const tools::NewUnitPace pace = tools::NewUnitPace::Of(plans);
    ASSERT_EQ(pace.moments.size(), 11u + 9u);
    auto moment = [&](char kind, int unit) {
        for (const auto& m : pace.moments) {
            if (m.kind == kind && m.unitLevel == unit) return m.level;
        }
        return -1;
    };
    EXPECT_EQ(moment('D', 2), 1);
    EXPECT_EQ(moment('A', 2), 2);
    EXPECT_EQ(moment('A', 3), 2);
    EXPECT_EQ(moment('D', 3), 5);
    EXPECT_EQ(moment('D', 4), 5);
    EXPECT_EQ(moment('D', 5), 0);
    EXPECT_EQ(moment('A', 10), 0);
    // Reached ones first, in level order.
    EXPECT_EQ(pace.moments.front().level, 1);
    EXPECT_EQ(pace.moments[4].level, 5);
    EXPECT_EQ(pace.moments[5].level, 0);
    EXPECT_EQ(pace.longestGap, 25);
    EXPECT_EQ(pace.gapFrom, 5);
    EXPECT_EQ(pace.gapTo, 30);
}

// The authored content keeps the new unit levels coming: all twenty (dragons
// 2..12, archers 2..10) by level 100, no stretch of more than ten levels
// without one.
TEST(BalanceModelTest, TheAuthoredContentKeepsASteadyPaceOfNewUnitLevels) {
    const BalanceModel model;
    const std::vector<LevelPlan> plans = model.Plan(100);
    const tools::NewUnitPace pace = tools::NewUnitPace::Of(plans);
    for (const auto& m : pace.moments) EXPECT_GT(m.level, 0) << m.kind << m.unitLevel << " never reached";
    EXPECT_LE(pace.longestGap, 10) << "from level " << pace.gapFrom << " to " << pace.gapTo;
    // Dragon 12 (2048 purchases' worth) comes from a summoned dragon 11.
    int summons = 0;
    for (const LevelPlan& plan : plans) summons += plan.summonedKind != 0;
    EXPECT_GE(summons, 1);
    EXPECT_EQ(plans.back().reasonable.dragonLevels.front(), 12);
}
