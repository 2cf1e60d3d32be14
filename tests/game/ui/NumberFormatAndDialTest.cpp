// The short number form and the reward dial: its tables with their exact
// bounds and its two kinds of motion.
#include <gtest/gtest.h>

#include "tests/game/ui/MenuFixture.h"

namespace gametest {
namespace {

using game::ArrowMultiplier;
using game::UiManager;

TEST(NumberFormatTest, ShortFormHasStrictBounds) {
    // A suffix starts just above its unit: 1000 is written out and 1001 becomes 1.0K. The
    // thousands form also stops short of 999999, so 999999 and 1000000 are both written out and
    // 1000001 is the first of these to read 1.0M.
    const struct {
        float amount;
        const char* shown;
    } cases[] = {
        {0, "0"},          {999, "999"},         {1000, "1000"},       {1001, "1.0K"},    {1500, "1.5K"},
        {998999, "999.0K"}, {999999, "999999"}, {1000000, "1000000"}, {1000001, "1.0M"}, {2500000, "2.5M"},
    };
    for (const auto& c : cases) EXPECT_EQ(UiManager::ShortNumber(c.amount), c.shown) << c.amount;
}

TEST(NumberFormatTest, HalvesRoundAwayFromZero) {
    // A whole number of coins that ends on a half of the shown digit rounds up,
    // whatever its nearest binary value would print as.
    const struct {
        // 1150 is the telling case: 1.15 has no exact binary form and lies slightly below, so
        // plain printing would give 1.1. 999950 rounds up to 1000.0K without moving to millions,
        // and -9210 stays whole because negative amounts are not shortened.
        float amount;
        const char* shown;
    } cases[] = {
        {1250, "1.3K"},     {1150, "1.2K"},     {1050, "1.1K"},       {1249, "1.2K"},   {2450000, "2.5M"},
        {2449999, "2.4M"},  {999950, "1000.0K"}, {0.5f, "1"},         {2.5f, "3"},      {-2.5f, "-3"},
        {-9210, "-9210"},   {2147483647.0f, "2147.5M"},
    };
    for (const auto& c : cases) EXPECT_EQ(UiManager::ShortNumber(c.amount), c.shown) << c.amount;
}

TEST(DialTablesTest, AngleTableWithItsExactBounds) {
    // Most bounds belong to neither neighbour and fall back to 2x: 26.0 gives 2 between the 5x and
    // 3x sectors, as do 157.3 and 201.6. At 337.7 there is no such gap, and 5x follows 4x
    // directly. Zero itself gives 2x, while 0.5 gives 5x.
    const struct {
        float angle;
        int multiplier;
    } cases[] = {
        {0.0f, 2},   {0.5f, 5},     {25.9f, 5},    {26.0f, 2},    {26.1f, 3},   {69.9f, 3},   {70.0f, 2},
        {114.6f, 2}, {114.7f, 4},   {157.2f, 4},   {157.3f, 2},   {157.4f, 5},  {201.5f, 5},  {201.6f, 2},
        {201.7f, 3}, {247.2f, 3},   {247.3f, 2},   {291.0f, 2},   {291.1f, 4},  {337.6f, 4},  {337.7f, 5},
        {359.9f, 5},
    };
    for (const auto& c : cases) EXPECT_EQ(ArrowMultiplier::MultiplierForAngle(c.angle), c.multiplier) << c.angle;
}

// The arrow turns towards negative angles but the table covers 0 to 360, so an angle must pass
// through ReadAngle first. A full turn reads as 0, not 360.
TEST(DialTablesTest, AnglesReadBackInOneTurn) {
    EXPECT_FLOAT_EQ(ArrowMultiplier::ReadAngle(-30.0f), 330.0f);
    EXPECT_FLOAT_EQ(ArrowMultiplier::ReadAngle(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(ArrowMultiplier::ReadAngle(360.0f), 0.0f);
    // With the defaults: -10 offers 5x, -40 4x, -75 2x.
    EXPECT_EQ(ArrowMultiplier::MultiplierForAngle(ArrowMultiplier::ReadAngle(-10.0f)), 5);
    // -40 reads as 320, inside the 4x sector from 291 to 337.7; -75 reads as 285, in the 2x
    // stretch between 247.3 and 291.
    EXPECT_EQ(ArrowMultiplier::MultiplierForAngle(ArrowMultiplier::ReadAngle(-40.0f)), 4);
    EXPECT_EQ(ArrowMultiplier::MultiplierForAngle(ArrowMultiplier::ReadAngle(-75.0f)), 2);
}

TEST(DialTablesTest, PositionTableWithItsExactBounds) {
    // Here a bound belongs to the sector on its right: -316 is already 3x and 95 is already 4x.
    // The table is not symmetric, since 5x runs from -104 up to 95.
    const struct {
        float position;
        int multiplier;
    } cases[] = {
        {-405.0f, 2}, {-404.0f, 2}, {-316.1f, 2}, {-316.0f, 3}, {-207.1f, 3}, {-207.0f, 4}, {-104.1f, 4},
        {-104.0f, 5}, {0.0f, 5},    {94.9f, 5},   {95.0f, 4},   {196.9f, 4},  {197.0f, 3},  {300.9f, 3},
        {301.0f, 2},  {404.0f, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(ArrowMultiplier::MultiplierForPosition(c.position), c.multiplier) << c.position;
}

// The dials move with the engine's frames, so these tests need the running scene, unlike the table
// tests above.
struct DialMotionTest : MenuFixture {};

TEST_F(DialMotionTest, TheWinArrowSweepsToMinus85ThenRestartsAtZeroAndStopsForGood) {
    Start(Record(2, 100, 3));
    // The reference points into the current scene and is valid only until the next Start.
    ArrowMultiplier& dial = *Ui().winArrow;
    ASSERT_FALSE(dial.horizontalDial);
    // The cash must be set before Win, as the reward shown is this amount times the dial's
    // multiplier: 100 at 5x gives 500.
    Squad().levelCash = 100;
    Ui().Win();
    eng->StepSeconds(1.0);
    // 15 degrees per second towards negative angles.
    EXPECT_NEAR(dial._currentRotation, -15.0f, 0.3f);
    EXPECT_EQ(dial.Multiplier(), 5);
    EXPECT_EQ(Ui().rewardedCash, 500);
    EXPECT_EQ(TextOf("levelWinRewardedCoins"), "500");
    eng->StepSeconds(2.0);  // about -45: 4x
    EXPECT_EQ(Ui().rewardedCash, 400);
    // 5.8 seconds at 15 degrees each make 87, just past the turning point at 85. The arrow has
    // therefore restarted and moved only about 2 degrees again.
    eng->StepSeconds(2.8);  // past -85: back near 0
    EXPECT_GT(dial._currentRotation, -5.0f);
    EXPECT_LE(dial._currentRotation, 0.0f);
    dial.StopArrow();
    const float stoppedAt = dial._currentRotation;
    eng->StepSeconds(0.5);
    // Exact equality is intended: a stopped arrow must not move at all, so no tolerance is given.
    EXPECT_EQ(dial._currentRotation, stoppedAt);
    EXPECT_TRUE(dial._cantMove);
    EXPECT_FALSE(dial._canRotate);
}

TEST_F(DialMotionTest, TheFailMarkerBouncesBetweenItsBounds) {
    Start(Record(2, 100, 3));
    ArrowMultiplier& dial = *Ui().failedArrow;
    ASSERT_TRUE(dial.horizontalDial);
    const float range = dial.horizontalRange;
    float lowest = 0.0f, highest = 0.0f;
    int bounces = 0;
    // The direction is noted before Failed sets the marker going, so the first turn is counted
    // too.
    bool left = dial._goingLeft;
    Ui().Failed();
    for (int i = 0; i < 60 * 4; ++i) {
        eng->Step();
        lowest = std::min(lowest, dial._currentMovement);
        highest = std::max(highest, dial._currentMovement);
        if (dial._goingLeft != left) {
            ++bounces;
            left = dial._goingLeft;
        }
    }
    // Two changes of direction mean that the marker turned at both ends, which the checks of the
    // lowest and highest positions rely on.
    EXPECT_GE(bounces, 2);
    // One frame's step beyond a bound at most.
    EXPECT_LE(lowest, -range);
    // The marker turns only after passing a bound, so it may overshoot. The margin of 11 leaves
    // room for one frame's step but not for a marker that keeps going.
    EXPECT_GT(lowest, -range - 11.0f);
    EXPECT_GE(highest, range);
    EXPECT_LT(highest, range + 11.0f);
}

}  // namespace
}  // namespace gametest
