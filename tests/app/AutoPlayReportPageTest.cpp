// The autoplay page's figures: the squad's and the enemy's strength as the
// balance model counts them, and the losing streaks a soak is judged by.
#include <gtest/gtest.h>

#include <cmath>

#include "app/AutoPlayReportPage.h"
#include "tools/BalanceModel.h"

using app::AutoPlayReportPage;

TEST(AutoPlayReportPageTest, StrengthIsTheBalanceModelsForTheSameUnits) {
    const tools::BalanceModel model;
    const struct {
        const char* squad;
        tools::Squad units;
    } cases[] = {
        {"D2 A1", {{2}, {1}}},
        {"D11 D8 D6 A10 A8 A7", {{11, 8, 6}, {10, 8, 7}}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(AutoPlayReportPage::SquadStrength(c.squad), model.Strength(c.units)) << c.squad;
    // What is not a unit counts nothing.
    EXPECT_DOUBLE_EQ(AutoPlayReportPage::SquadStrength("D2 X3 D A1x D99"), model.Strength({{2}, {}}));
    for (int level : {1, 45, 90, 100}) {
        EXPECT_DOUBLE_EQ(AutoPlayReportPage::EnemyStrength(level), model.Strength(model.Enemy(level))) << level;
    }
    EXPECT_EQ(AutoPlayReportPage::EnemyStrength(101), 0.0);
}

TEST(AutoPlayReportPageTest, TheLongestLosingStreakCountsLossesInARow) {
    auto records = [](std::initializer_list<const char*> outcomes) {
        std::vector<app::LevelRecord> out;
        for (const char* o : outcomes) {
            app::LevelRecord r;
            r.result.outcome = o;
            out.push_back(r);
        }
        return out;
    };
    EXPECT_EQ(AutoPlayReportPage::LongestLosingStreak(records({})), 0);
    EXPECT_EQ(AutoPlayReportPage::LongestLosingStreak(records({"won", "won"})), 0);
    EXPECT_EQ(AutoPlayReportPage::LongestLosingStreak(records({"lost", "won", "lost", "lost", "won", "lost"})), 2);
    EXPECT_EQ(AutoPlayReportPage::LongestLosingStreak(records({"won", "lost", "lost", "lost"})), 3);
    // A stuck level ends a streak without being a loss.
    EXPECT_EQ(AutoPlayReportPage::LongestLosingStreak(records({"lost", "stuck", "lost"})), 1);
}
