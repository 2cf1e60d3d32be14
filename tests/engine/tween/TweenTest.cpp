/*
 * Drives an engine frame by frame and compares animated values with ones worked out by hand. A
 * test starts a tween on a node or UI rect, chains its options on the returned handle, steps some
 * frames, then checks the value, the handle's state and the number of completion calls. Most
 * distances are chosen so that a frame moves a round amount, and linear easing is set where the
 * curve would blur the numbers.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"
#include "tests/engine/core/EngineTestSupport.h"

using namespace engine;

namespace {

// The node comes from eng, so eng has to be declared first. Count gives a callback that adds to
// completions; tests that loop over cases reset the counter themselves.
struct TweenTest : ::testing::Test {
    Engine eng{enginetest::MemoryOnly()};  // 60 fps: a 0.2 s tween takes 12 frames
    Node* node = eng.CreateNode("unit");
    int completions = 0;
    std::function<void()> Count() {
        return [this] { ++completions; };
    }
};

}  // namespace

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndShapeTheMiddle) {
    struct Case {
        Ease ease;
        float atQuarter, atHalf;
    };
    // The values follow from the curves: at 0.25 InQuad gives 0.25 squared, 0.0625, and OutQuad
    // gives 1 - 0.75 squared, 0.4375. The Back curves leave the range 0 to 1 on purpose, and
    // mirror each other at half time: 1 + 0.0876975 = 1.0876975.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.5f},       {Ease::InQuad, 0.0625f, 0.25f},     {Ease::OutQuad, 0.4375f, 0.75f},
        {Ease::InOutQuad, 0.125f, 0.5f},  {Ease::OutCubic, 0.578125f, 0.875f}, {Ease::InOutSine, 0.1464466f, 0.5f},
        {Ease::InBack, -0.0641366f, -0.0876975f}, {Ease::OutBack, 0.8174097f, 1.0876975f},
    };
    for (const Case& c : cases) {
        const char* name = Easing::Name(c.ease);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.0f), 0.0f, 1e-6f) << name;
        EXPECT_NEAR(Easing::Evaluate(c.ease, 1.0f), 1.0f, 1e-6f) << name;
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.25f), c.atQuarter, 1e-5f) << name;
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f) << name;
        EXPECT_NEAR(Easing::Evaluate(c.ease, 2.0f), 1.0f, 1e-6f) << name << " clamps its input";
    }
}

TEST_F(TweenTest, MoveRunsForItsDurationAndCompletesOnceOnTheLastFrame) {
    node->SetLocalPosition({0, 1, 0});
    Tween t = Tweens::LocalMove(node, {12, 1, 0}, 0.2f).SetEase(Ease::Linear).OnComplete(Count());
    // Twelve units in twelve frames is one unit a frame, so x equals the frame number. The loop
    // stops one short of the end to show that the tween is still active there.
    for (int frame = 1; frame <= 11; ++frame) {
        eng.Step();
        EXPECT_NEAR(node->LocalPosition().x, static_cast<float>(frame), 1e-3f) << "frame " << frame;
        EXPECT_TRUE(t.IsActive()) << "frame " << frame;
    }
    EXPECT_EQ(completions, 0);
    eng.Step();
    EXPECT_EQ(node->LocalPosition(), Vector3(12, 1, 0)) << "ends exactly on the target";
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    // Extra frames after the end must neither run the callback again nor keep the tween in the
    // system.
    eng.StepFrames(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(eng.Tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tweens::Move(node, {4, 0, 0}, 0.2f);
    eng.StepFrames(6);  // half way
    // At half time OutQuad has covered 0.75 of the way, 3 of 4 units; a linear default would give
    // 2.
    EXPECT_NEAR(node->Position().x, 3.0f, 1e-3f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenFirstAdvances) {
    Tween t = Tweens::Move(node, {10, 0, 0}, 0.2f).SetEase(Ease::Linear);
    node->SetPosition({4, 0, 0});  // moved after creation, before the tweens phase
    eng.StepFrames(6);
    // 4 plus half of the remaining 6 is 7. A start value taken at creation, when the node stood at
    // 0, would give 5.
    EXPECT_NEAR(node->Position().x, 7.0f, 1e-3f) << "half way from 4 to 10";
}

TEST_F(TweenTest, WorldMoveOfAChildUndoesItsParentsOffset) {
    Node* parent = eng.CreateNode("parent");
    parent->SetPosition({100, 0, 0});
    Node* child = eng.CreateNode("child", parent);
    Tweens::Move(child, {1, 2, 3}, 0.1f);
    eng.StepFrames(6);
    EXPECT_NEAR(child->Position().x, 1.0f, 1e-3f);
    // The target is in world space, so the local x has to be 1 - 100 = -99.
    EXPECT_NEAR(child->LocalPosition().x, -99.0f, 1e-3f);
}

TEST_F(TweenTest, KillStopsWithOrWithoutCompleting) {
    struct Case {
        bool complete;
        float wantX;
        int wantCompletions;
    };
    // Three of twelve frames cover a quarter of 10, so a plain kill leaves the node at 2.5.
    // Killing with completion jumps to 10 and runs the callback once.
    for (const Case c : {Case{false, 2.5f, 0}, Case{true, 10.0f, 1}}) {
        completions = 0;
        node->SetPosition({0, 0, 0});
        Tween t = Tweens::Move(node, {10, 0, 0}, 0.2f).SetEase(Ease::Linear).OnComplete(Count());
        eng.StepFrames(3);
        t.Kill(c.complete);
        EXPECT_FALSE(t.IsActive());
        // Longer than the nine frames that were left, so a tween that was still running would show
        // up in the position or the count.
        eng.StepFrames(20);
        EXPECT_NEAR(node->Position().x, c.wantX, 1e-3f) << c.complete;
        EXPECT_EQ(completions, c.wantCompletions) << c.complete;
        t.Kill(true);
        EXPECT_EQ(completions, c.wantCompletions) << "a finished tween cannot complete again";
    }
}

TEST_F(TweenTest, KillAllOfATargetLeavesOthersRunning) {
    Node* other = eng.CreateNode("other");
    Tweens::Move(node, {1, 0, 0}, 1.0f);
    Tweens::Scale(node, {2, 2, 2}, 1.0f);
    Tween kept = Tweens::Move(other, {1, 0, 0}, 1.0f);
    // Returns how many tweens were stopped, here the move and the scale. No frame has run yet, so
    // the node must still be at the origin after the step.
    EXPECT_EQ(Tweens::Kill(node), 2);
    eng.Step();
    EXPECT_EQ(node->Position(), Vector3(0, 0, 0));
    EXPECT_TRUE(kept.IsActive());
}

TEST_F(TweenTest, ATweenDiesWithItsTargetWithoutCallback) {
    Tween t = Tweens::Move(node, {10, 0, 0}, 0.2f).OnComplete(Count());
    eng.StepFrames(2);
    eng.Destroy(node);
    // Checked before any step: the handle has to notice the destroyed target itself, not wait for
    // the next update.
    EXPECT_FALSE(t.IsActive()) << "at once";
    eng.StepFrames(20);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(eng.Tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, GameClockTweensHoldAtTimeScaleZeroUnscaledOnesRun) {
    Node* other = eng.CreateNode("ui");
    Tween game = Tweens::Move(node, {10, 0, 0}, 0.2f).SetEase(Ease::Linear);
    // SetUpdate(true) puts this tween on real time, so the time scale does not affect it.
    Tween real = Tweens::Move(other, {10, 0, 0}, 0.2f).SetEase(Ease::Linear).SetUpdate(true);
    eng.StepFrames(3);
    Time::SetTimeScale(0.0f);
    eng.StepFrames(3);
    // Three frames at full speed give 3/12 of 10, which is 2.5, and the three at scale 0 add
    // nothing. The other tween has run all six and stands at 5.
    EXPECT_NEAR(node->Position().x, 2.5f, 1e-3f) << "held";
    EXPECT_NEAR(other->Position().x, 5.0f, 1e-3f) << "real time runs on";
    Time::SetTimeScale(0.5f);
    eng.StepFrames(2);
    // Two frames at half speed count as one, so 4/12 of 10 is 3.333.
    EXPECT_NEAR(node->Position().x, 3.333f, 1e-2f) << "half speed";
    // The scale is set through a static call and not through eng, so it is put back for whatever
    // runs next.
    Time::SetTimeScale(1.0f);
    EXPECT_TRUE(game.IsActive());
    (void)real;
}

TEST_F(TweenTest, JumpArcsOverTheStraightPath) {
    struct Case {
        const char* name;
        float power;
        int jumps;
        std::vector<std::pair<int, float>> heights;  // frame -> y above the path (linear ease, 12 frames)
    };
    // Each hop is a parabola, 4 * power * u * (1 - u), where u runs from 0 to 1 within the hop.
    // With power 2, frame 3 of 12 is u = 0.25 and gives 1.5. With two jumps, frame 3 is the top of
    // the first hop and frame 6 its landing.
    const Case cases[] = {
        {"one jump peaks at half time", 2.0f, 1, {{3, 1.5f}, {6, 2.0f}, {9, 1.5f}}},
        {"zero jumps make one", 2.0f, 0, {{6, 2.0f}}},
        {"two jumps land in the middle", 1.0f, 2, {{3, 1.0f}, {6, 0.0f}, {9, 1.0f}}},
        {"negative power dips", -1.0f, 1, {{6, -1.0f}}},
    };
    for (const Case& c : cases) {
        Node* coin = eng.CreateNode(c.name);
        coin->SetPosition({0, 0, 0});
        Tween t = Tweens::Jump(coin, {12, 0, 6}, c.power, c.jumps, 0.2f).SetEase(Ease::Linear).OnComplete(Count());
        int frame = 0;
        for (const auto& [at, height] : c.heights) {
            // The listed frames are absolute, so only the difference from the last one is stepped.
            eng.StepFrames(at - frame);
            frame = at;
            EXPECT_NEAR(coin->Position().x, static_cast<float>(at), 1e-3f) << c.name;
            EXPECT_NEAR(coin->Position().z, at * 0.5f, 1e-3f) << c.name;
            EXPECT_NEAR(coin->Position().y, height, 1e-3f) << c.name << " at frame " << at;
        }
        eng.StepFrames(12 - frame);
        EXPECT_EQ(coin->Position(), Vector3(12, 0, 6)) << c.name << " lands on the end";
        EXPECT_FALSE(t.IsActive()) << c.name;
    }
    // One completion for each of the four cases; two hops still count as one tween.
    EXPECT_EQ(completions, 4);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    struct Case {
        LoopType type;
        int loops;
        float atFrame18, atEnd;
    };
    // Frame 18 is one and a half passes, and both types stand at 6 there, one going out and the
    // other coming back. The end tells them apart: an even number of Yoyo passes finishes at the
    // start, an odd number at the target.
    for (const Case c : {Case{LoopType::Restart, 2, 6.0f, 12.0f}, Case{LoopType::Yoyo, 2, 6.0f, 0.0f},
                         Case{LoopType::Yoyo, 3, 6.0f, 12.0f}}) {
        completions = 0;
        node->SetPosition({0, 0, 0});
        Tweens::Move(node, {12, 0, 0}, 0.2f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete(Count());
        eng.StepFrames(18);
        EXPECT_NEAR(node->Position().x, c.atFrame18, 1e-3f);
        eng.StepFrames(12 * c.loops - 18);
        EXPECT_NEAR(node->Position().x, c.atEnd, 1e-3f);
        // The callback belongs to the whole set of loops, not to each pass.
        EXPECT_EQ(completions, 1);
        eng.StepFrames(12);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    Tween t = Tweens::Scale(node, {2, 2, 2}, 0.2f).SetLoops(-1, LoopType::Yoyo).OnComplete(Count());
    // 600 frames are 50 passes of 12, none of which may count as the end.
    eng.StepFrames(600);
    EXPECT_TRUE(t.IsActive());
    t.Kill(true);
    // Even an endless tween completes when it is killed with completion, and the callback has run
    // by the time Kill returns.
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DelayPostponesTheStart) {
    Tween t = Tweens::Move(node, {12, 0, 0}, 0.2f).SetEase(Ease::Linear).SetDelay(0.1f);
    node->SetPosition({0, 0, 0});
    eng.StepFrames(6);
    EXPECT_EQ(node->Position(), Vector3(0, 0, 0));
    node->SetPosition({6, 0, 0});  // read as the start once the delay is over
    eng.StepFrames(6);
    // The delay uses up six frames, and the next six are half of the duration: from 6 to 12, half
    // way is 9.
    EXPECT_NEAR(node->Position().x, 9.0f, 1e-3f);
    (void)t;
}

TEST_F(TweenTest, ZeroOrInvalidDurationCompletesOnTheFirstFrame) {
    // NaN fails every ordered comparison, so a test such as duration <= 0 would not catch it.
    for (float duration : {0.0f, -1.0f, std::nanf("")}) {
        completions = 0;
        node->SetLocalScale({1, 1, 1});
        Tweens::Scale(node, {3, 3, 3}, duration).OnComplete(Count());
        EXPECT_EQ(node->LocalScale(), Vector3(1, 1, 1)) << "not before the tweens phase";
        eng.Step();
        EXPECT_EQ(node->LocalScale(), Vector3(3, 3, 3)) << duration;
        EXPECT_EQ(completions, 1) << duration;
    }
}

TEST_F(TweenTest, ATweenStartedFromACompletionBeginsNextFrame) {
    node->SetPosition({0, 0, 0});
    // Declared outside the callback, which assigns it by reference, so the handle can still be
    // checked after the step.
    Tween second;
    Tweens::Move(node, {1, 0, 0}, 0.0f).OnComplete([&] {
        second = Tweens::Move(node, {1, 12, 0}, 0.2f).SetEase(Ease::Linear);
    });
    eng.Step();
    // y is still 0, so the new tween did not advance in the frame that created it. One frame later
    // it has moved 12/12 = 1.
    EXPECT_EQ(node->Position(), Vector3(1, 0, 0));
    EXPECT_TRUE(second.IsActive());
    eng.Step();
    EXPECT_NEAR(node->Position().y, 1.0f, 1e-3f);
}

TEST_F(TweenTest, UiAnchorsAndFloatsTween) {
    auto* rect = node->AddComponent<UiRect>();
    rect->anchoredPosition = {0, 100};
    // The rect goes from x 0 to 120 at a base height of 100, so half way it is at 60 and at the
    // top of the arc, 100 + 50.
    Tweens::AnchorJump(rect, {120, 100}, 50, 1, 0.2f).SetEase(Ease::Linear);
    float fov = 60;
    Tweens::Float(node, 60, 30, 0.2f, [&](float v) { fov = v; }).SetEase(Ease::Linear);
    eng.StepFrames(6);
    EXPECT_NEAR(rect->anchoredPosition.x, 60.0f, 1e-3f);
    EXPECT_NEAR(rect->anchoredPosition.y, 150.0f, 1e-3f);
    EXPECT_NEAR(fov, 45.0f, 1e-3f);
    // Removes only the component, half way through its own tween; the remaining frames must run
    // without touching it.
    eng.Destroy(rect);
    eng.StepFrames(12);
    EXPECT_NEAR(fov, 30.0f, 1e-3f) << "the float's owner is the node, still alive";
}

TEST_F(TweenTest, MissingTargetGivesAnInertHandle) {
    Log::Clear();
    // Chaining on the inert handle has to work, so callers need no check between the calls. The
    // missing node is reported in the log.
    Tween t = Tweens::Move(nullptr, {1, 1, 1}, 1.0f).SetEase(Ease::Linear).OnComplete(Count());
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(Log::Contains("no node"));
}
