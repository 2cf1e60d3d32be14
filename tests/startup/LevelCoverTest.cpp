// The cover over a freshly loaded game scene: opaque until the level is set
// up, then a short hold, a fade on the unscaled clock, and gone; never a
// raycast target; and not for good when the level never gets set up.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "startup/LevelCover.h"

namespace {

struct LevelCoverTest : ::testing::Test {
    std::unique_ptr<engine::Engine> eng;
    engine::Node* cover = nullptr;
    engine::Image* image = nullptr;
    startup::LevelCover* level = nullptr;
    bool ready = false;

    void SetUp() override {
        engine::EngineOptions o;
        o.persistentPreferences = false;
        o.fps = 50;
        eng = std::make_unique<engine::Engine>(o);
        eng->Scenes().Register({0, "Start", [](engine::Engine&) {}, 0.5f});
        eng->Boot();
        cover = eng->CreateNode("levelCover");
        cover->AddComponent<engine::Canvas>();
        engine::Node* background = eng->CreateNode("background", cover);
        image = background->AddComponent<engine::Image>();
        image->color = {0.1f, 0.2f, 0.3f, 0.8f};
        level = cover->AddComponent<startup::LevelCover>();
        level->ready = [this] { return ready; };
    }
};

TEST_F(LevelCoverTest, StaysOpaqueUntilReadyThenHoldsFadesAndGoes) {
    eng->StepSeconds(1.0);
    EXPECT_TRUE(cover->ActiveSelf());
    EXPECT_FLOAT_EQ(image->color.a, 0.8f);
    EXPECT_FALSE(image->raycastTarget) << "the cover keeps nothing from the player's taps";
    ready = true;
    eng->StepSeconds(0.1);  // within the hold
    EXPECT_FLOAT_EQ(level->Opacity(), 1.0f);
    eng->StepSeconds(0.2);  // hold over, a third into the fade
    EXPECT_GT(level->Opacity(), 0.0f);
    EXPECT_LT(level->Opacity(), 1.0f);
    EXPECT_NEAR(image->color.a, 0.8f * level->Opacity(), 1e-5f);
    EXPECT_FLOAT_EQ(image->color.r, 0.1f);
    eng->StepSeconds(0.3);
    EXPECT_FALSE(cover->ActiveSelf());
}

TEST_F(LevelCoverTest, FadesOnTheUnscaledClockAndGivesUpWaitingAfterItsLimit) {
    engine::Time::SetTimeScale(0.0f);
    eng->StepSeconds(level->maxWaitSeconds + 0.1);  // never ready, the game clock held
    eng->StepSeconds(level->holdSeconds + level->fadeSeconds + 0.1);
    EXPECT_FALSE(cover->ActiveSelf());
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
