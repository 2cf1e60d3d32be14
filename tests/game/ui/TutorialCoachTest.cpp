// The tutorial's coach: the line of each step and the drag hand's glide
// between the two equal dragons of the first level.
#include <gtest/gtest.h>

#include "engine/input/Camera.h"
#include "engine/ui/UiRect.h"
#include "game/ui/TutorialCoach.h"
#include "game/units/DragonHandler.h"
#include "tests/game/ui/MenuFixture.h"

using game::TutorialCoach;
using gametest::MenuFixture;

namespace {

TEST(TutorialCoach, TheHandRestsOnEachDragonAndGlidesBetweenThemOnALoop) {
    // One pass is a rest on the first dragon, the glide and a rest on the second, hence two rests
    // and one glide.
    const float pass = 2 * TutorialCoach::kRestSeconds + TutorialCoach::kGlideSeconds;
    struct Case {
        float seconds;
        float share;
    };
    // A share of 0 means the hand is on the first dragon and 1 on the second. The samples around
    // the end of the pass lie 0.01 s to either side, since the share jumps from 1 back to 0 there.
    // Negative time counts as the start.
    const Case cases[] = {
        {0.0f, 0.0f},
        {TutorialCoach::kRestSeconds, 0.0f},                                       // the glide starts
        {TutorialCoach::kRestSeconds + 0.5f * TutorialCoach::kGlideSeconds, 0.5f},  // half way, eased
        {TutorialCoach::kRestSeconds + TutorialCoach::kGlideSeconds, 1.0f},        // arrived
        {pass - 0.01f, 1.0f},                                                      // rests on the second
        {pass + 0.01f, 0.0f},                                                      // and starts again
        {-1.0f, 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(TutorialCoach::GlideShare(c.seconds), c.share, 1e-4f) << c.seconds;
    float last = 0.0f;
    // The table checks fixed points; this loop checks that the hand never moves backwards between
    // them during the glide.
    for (float t = TutorialCoach::kRestSeconds; t <= TutorialCoach::kRestSeconds + TutorialCoach::kGlideSeconds; t += 0.05f) {
        EXPECT_GE(TutorialCoach::GlideShare(t), last);
        last = TutorialCoach::GlideShare(t);
    }
}

using TutorialCoachTest = MenuFixture;

TEST_F(TutorialCoachTest, EachStepSaysItsLineAndTheDragHandTravelsBetweenTheEqualDragons) {
    Start("");
    EXPECT_EQ(TextOf("tutorialText"), "Tap to buy a dragon");
    ASSERT_TRUE(Tap("AdDragonBtn"));
    // The coach's line is read after a frame has run, not directly after the tap.
    eng->Step();
    EXPECT_EQ(TextOf("tutorialText"), "Tap to buy an archer");
    ASSERT_TRUE(Tap("adArcherBtn"));
    eng->Step();
    EXPECT_EQ(TextOf("tutorialText"), "Tap to buy one more dragon");
    ASSERT_TRUE(Tap("AdDragonBtn"));
    eng->StepSeconds(1.0);
    EXPECT_EQ(TextOf("tutorialText"), "Drag a dragon onto an equal one");
    ASSERT_TRUE(Shown("tutorialHand"));

    // The fingertip (the hand's centre less half its height) meets each dragon's screen point in turn.
    std::vector<engine::Vector2> dragons;
    for (const auto& child : Squad().Player->Children()) {
        // The archer bought above is a child of the same node and has to be left out, or the count
        // of two would not hold.
        if (!child->GetComponent<game::DragonHandler>()) continue;
        const engine::Vector3 p = engine::Camera::Main()->WorldToScreenPoint(child->Position());
        // These screen points are later compared directly with the hand's anchored position, so
        // the test relies on both using the same origin and scale.
        dragons.push_back({p.x, p.y});
    }
    ASSERT_EQ(dragons.size(), 2u);
    auto* hand = N("tutorialHand")->GetComponent<engine::UiRect>();
    // A hand 100 high and centred at y 300 has its fingertip at 250. Comparing the centre instead
    // would miss the dragons by half the hand's height.
    auto fingertip = [&] { return engine::Vector2{hand->anchoredPosition.x, hand->anchoredPosition.y - 0.5f * hand->sizeDelta.y}; };
    auto near = [](engine::Vector2 a, engine::Vector2 b) { return std::abs(a.x - b.x) < 2.0f && std::abs(a.y - b.y) < 2.0f; };
    // A hand that merely jumped from one dragon to the other would set the first two flags but not
    // `between`, so the third one proves the travel.
    bool metFirst = false, metSecond = false, between = false;
    // At 60 frames a second this is four seconds. The window must stay longer than one pass,
    // because the hand may be anywhere in its loop when watching begins.
    for (int frame = 0; frame < 240; ++frame) {
        eng->Step();
        const engine::Vector2 tip = fingertip();
        metFirst = metFirst || near(tip, dragons[0]);
        metSecond = metSecond || near(tip, dragons[1]);
        between = between || (!near(tip, dragons[0]) && !near(tip, dragons[1]));
    }
    EXPECT_TRUE(metFirst);
    EXPECT_TRUE(metSecond);
    EXPECT_TRUE(between);
}

TEST_F(TutorialCoachTest, BeyondTheFirstLevelNoLineShows) {
    Start(Record(2, 100, 3));
    // Both the node and its text are checked, so a stale line cannot wait behind a hidden label.
    EXPECT_FALSE(Shown("tutorialText"));
    EXPECT_EQ(TextOf("tutorialText"), "");
}

}  // namespace
