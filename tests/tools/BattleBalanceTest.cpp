// The balance promises of the authored content, fought out on the real game
// scene: the tutorial squad wins level 1, the squad the balance model gives
// for a level wins it and the weaker one loses, and battles last 10..40 s.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tools/BalanceModel.h"
#include "tools/BattleSimulator.h"

using tools::BalanceModel;
using tools::BattleResult;
using tools::BattleSetup;
using tools::BattleSimulator;
using tools::LevelPlan;
using tools::Squad;

namespace {
// Bounds in seconds on a battle's length. Battles that must be won are held to both, the weaker
// squad's defeat only to the upper one.
constexpr double kShortestBattle = 10.0;
constexpr double kLongestBattle = 40.0;

// The log's echo is off while a test runs; errors still reach the output, because each result
// carries their count and the first message.
struct BattleBalanceTest : ::testing::Test {
    void SetUp() override { engine::Log::SetEcho(false); }
    void TearDown() override { engine::Log::SetEcho(true); }

    // `won` is tested before `decided`, so "undecided" means that neither side had won when the
    // run stopped. The text goes into failure messages, which gtest builds only when a check
    // fails.
    static std::string Describe(const BattleResult& r) {
        return std::string(r.won ? "won" : (r.decided ? "lost" : "undecided")) + " after " +
               std::to_string(r.battleSeconds) + " s, " + std::to_string(r.survivors) + " survivors, " +
               std::to_string(r.enemySurvivors) + " enemies left, " + std::to_string(r.errors) + " errors " +
               r.firstError;
    }
};
}  // namespace

TEST_F(BattleBalanceTest, TheTutorialSquadWinsLevelOneAndIsPaid) {
    // A Squad lists dragon levels, then archer levels: one level-2 dragon and one level-1 archer,
    // hence two units placed. Fields not named here keep their defaults.
    const BattleResult r = BattleSimulator::Run(BattleSetup{.level = 1, .squad = Squad{{2}, {1}}});
    EXPECT_EQ(r.placed, 2);
    EXPECT_EQ(r.enemies, 2);
    EXPECT_TRUE(r.won) << Describe(r);
    EXPECT_GE(r.battleSeconds, kShortestBattle) << Describe(r);
    EXPECT_LE(r.battleSeconds, kLongestBattle) << Describe(r);
    EXPECT_GT(r.levelCash, 0);
    EXPECT_EQ(r.errors, 0) << r.firstError;
}

TEST_F(BattleBalanceTest, TheReasonableSquadWinsSampledLevelsAndTheWeakerOneLoses) {
    const BalanceModel model;
    // The plan is made once for all samples, since each level's squad grows out of the purchases
    // before it. Entry 0 is level 1, so level 5 reads plans[4].
    const std::vector<LevelPlan> plans = model.Plan(100);
    for (int level : {5, 20, 40, 60, 80, 90, 100}) {
        const LevelPlan& plan = plans[static_cast<std::size_t>(level - 1)];
        SCOPED_TRACE("level " + std::to_string(level) + ": " + plan.reasonable.Text() + " / " + plan.weaker.Text() +
                     " against " + plan.enemy.Text());
        const BattleResult strong = BattleSimulator::Run(BattleSetup{.level = level, .squad = plan.reasonable});
        // A unit left off the board would make the battle test a different squad from the one the
        // model planned.
        EXPECT_EQ(strong.placed, static_cast<int>(plan.reasonable.Size()));
        EXPECT_TRUE(strong.won) << Describe(strong);
        EXPECT_GE(strong.battleSeconds, kShortestBattle) << Describe(strong);
        EXPECT_LE(strong.battleSeconds, kLongestBattle) << Describe(strong);
        // The model's takings are a floor of what a won battle pays.
        EXPECT_GE(strong.levelCash, plan.guaranteedTakings);

        const BattleResult weak = BattleSimulator::Run(BattleSetup{.level = level, .squad = plan.weaker});
        // An undecided battle also has `won` false, so this check is what makes the next one mean
        // a defeat.
        EXPECT_TRUE(weak.decided) << Describe(weak);
        EXPECT_FALSE(weak.won) << Describe(weak);
        EXPECT_LE(weak.battleSeconds, kLongestBattle) << Describe(weak);
        EXPECT_EQ(strong.errors + weak.errors, 0) << strong.firstError << weak.firstError;
    }
}

// Above 100 a level replays a layout drawn from 35..94; the level-100 squad wins it.
TEST_F(BattleBalanceTest, TheLevelHundredSquadWinsReplaysAboveHundred) {
    const LevelPlan plan = BalanceModel().PlanFor(100);
    for (std::uint64_t seed : {1u, 2u}) {
        const BattleResult r = BattleSimulator::Run(BattleSetup{.level = 101, .squad = plan.reasonable, .seed = seed});
        // The trace follows the run because the layout is known only from its result; it then
        // labels the checks below.
        SCOPED_TRACE("seed " + std::to_string(seed) + " plays layout " + std::to_string(r.playedLevel));
        EXPECT_GE(r.playedLevel, 35);
        EXPECT_LE(r.playedLevel, 94);
        EXPECT_TRUE(r.won) << Describe(r);
        EXPECT_GE(r.battleSeconds, kShortestBattle) << Describe(r);
        EXPECT_LE(r.battleSeconds, kLongestBattle) << Describe(r);
    }
}

// The same setup, seed included, is fought twice in one process, so this also catches state that
// the first battle leaves behind for the second. The times must agree to within rounding, with no
// tolerance of a frame.
TEST_F(BattleBalanceTest, ASimulationIsDeterministicForItsSetup) {
    const BattleSetup setup{.level = 3, .squad = Squad{{4, 2}, {4, 1}}, .seed = 7};
    const BattleResult first = BattleSimulator::Run(setup);
    const BattleResult second = BattleSimulator::Run(setup);
    // Two runs cut off by the time limit could agree trivially, so the battle must have reached an
    // outcome.
    ASSERT_TRUE(first.decided);
    EXPECT_EQ(first.won, second.won);
    EXPECT_DOUBLE_EQ(first.battleSeconds, second.battleSeconds);
    EXPECT_EQ(first.levelCash, second.levelCash);
    EXPECT_EQ(first.survivors, second.survivors);
}

TEST_F(BattleBalanceTest, AnEmptySquadLosesAtOnceAndATimeLimitLeavesTheBattleUndecided) {
    const BattleResult empty = BattleSimulator::Run(BattleSetup{.level = 10, .squad = Squad{}});
    EXPECT_EQ(empty.placed, 0);
    EXPECT_TRUE(empty.decided);
    EXPECT_FALSE(empty.won);
    // The outcome test runs one second after a side is found empty.
    EXPECT_NEAR(empty.battleSeconds, 1.0, 0.05);

    // The level 1 battle from the first test, which must last at least 10 s there, so a limit of 2
    // s stops it midway. Both units are still alive then, and survivors are counted although
    // nobody has won.
    const BattleResult cut = BattleSimulator::Run(BattleSetup{.level = 1, .squad = Squad{{2}, {1}}, .timeLimit = 2.0});
    EXPECT_FALSE(cut.decided);
    EXPECT_FALSE(cut.won);
    EXPECT_NEAR(cut.battleSeconds, 2.0, 0.05);
    EXPECT_EQ(cut.survivors, 2);
}
