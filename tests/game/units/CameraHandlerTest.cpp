#include "engine/core/Time.h"
#include "engine/input/Camera.h"
#include "game/level/ShowcaseHooks.h"
#include "game/units/CameraHandler.h"
#include "tests/game/units/UnitFixture.h"

using namespace game;
using gametest::SavedRecord;

namespace {

struct ShowcaseCameraTest : gametest::UnitFixture {
    CameraHandler* cam = nullptr;
    ArcherHandler* shown = nullptr;
    void SetUp() override {
        UnitFixture::SetUp();
        Boot(SavedRecord({1}, {1}));
        cam = CameraHandler::instance.Get();
        shown = PlayerArcher(0);
        // Completion is seen through the squad set-up: it clears this flag.
        Squad().summonAnimation = true;
    }
    engine::Node& CamNode() { return cam->GetNode(); }
    bool LooksAt(const engine::Node& unit) {
        const engine::Vector3 to = (unit.Position() - CamNode().Position()).Normalized();
        return engine::Vector3::Dot(CamNode().Forward(), to) > 0.9999f;
    }
    // Frames until `done` holds (at most `limit`).
    template <class F>
    int FramesUntil(F done, int limit = 1000) {
        int frames = 0;
        while (!done() && frames < limit) {
            eng->Step();
            ++frames;
        }
        return frames;
    }
};

}  // namespace

TEST_F(ShowcaseCameraTest, TheShowcaseIsRegisteredAndIdleAtCreationWithItsDefaultsCaptured) {
    EXPECT_EQ(ShowcaseHooks::Instance(), cam);
    EXPECT_FALSE(ShowcaseHooks::Animating());
    EXPECT_EQ(cam->_defaultPos, CamNode().Position());
    EXPECT_FLOAT_EQ(cam->_defaultFOV, engine::Camera::Main()->fieldOfView);
    EXPECT_EQ(engine::Camera::Main(), cam->_camera.Get());
}

// In: 1 / (4 x lerpSpeedStart) seconds, looking at the unit from halfway,
// ending on the anchor; then `delay` seconds of waiting; back: 0.1 /
// lerpSpeed seconds, ending exactly on the default placement.
TEST_F(ShowcaseCameraTest, FlightsLastAsTheirSpeedsSayAndEndExactly) {
    const float fps = 60.0f;
    cam->AniamteForArcher(shown, 180.0f, 0.0f, 1.0f, 2);
    EXPECT_TRUE(ShowcaseHooks::Animating());
    EXPECT_EQ(CamNode().Parent(), shown->cameraPoint.Get());
    EXPECT_EQ(CamNode().Position(), cam->_defaultPos) << "attached keeping its world placement";

    const int half = FramesUntil([&] { return cam->t >= 0.5f; });
    EXPECT_NEAR(half, fps / (4.0f * cam->lerpSpeedStart) / 2.0f, 1.0f);
    EXPECT_TRUE(LooksAt(shown->GetNode()));
    EXPECT_TRUE(Squad().summonAnimation) << "no completion before the end of the flight";
    const int rest = FramesUntil([&] { return !cam->animateForward; });
    EXPECT_NEAR(half + rest, fps / (4.0f * cam->lerpSpeedStart), 1.0f);
    EXPECT_FALSE(Squad().summonAnimation) << "completion reported";
    EXPECT_TRUE(Squad().IsInvoking("EnablePlayerTeam"));
    EXPECT_EQ(CamNode().Parent(), nullptr);
    // The last step closes all but the share 1 - u of the way (u from before
    // the final increment), so the camera ends next to the anchor, not on it.
    EXPECT_LT(engine::Vector3::Distance(CamNode().Position(), shown->cameraPoint->Position()),
              engine::Vector3::Distance(cam->_defaultPos, shown->cameraPoint->Position()) / 20.0f);
    EXPECT_NEAR(CamNode().EulerAngles().y, 180.0f, 1e-3f);
    EXPECT_LT(engine::Camera::Main()->fieldOfView, cam->_defaultFOV);
    EXPECT_TRUE(cam->_animating);

    const int waited = FramesUntil([&] { return cam->animateReverse; });
    EXPECT_NEAR(waited, cam->delay * fps, 1.0f);
    const int back = FramesUntil([&] { return !cam->_animating; });
    EXPECT_NEAR(back, 0.1f / cam->lerpSpeed * fps, 1.0f);
    EXPECT_EQ(CamNode().Position(), cam->_defaultPos);
    EXPECT_EQ(CamNode().Rotation(), engine::Quaternion::Euler(cam->_defaultRot));
    EXPECT_FALSE(cam->animateReverse);
    EXPECT_EQ(cam->SpawnLevel, 0);
    EXPECT_FALSE(cam->_currentAniamtingArcher);
    // The field of view is not snapped: it keeps what the flight back reached.
    EXPECT_GT(engine::Camera::Main()->fieldOfView, cam->animatedFOV);
    EXPECT_LE(engine::Camera::Main()->fieldOfView, cam->_defaultFOV);
}

TEST_F(ShowcaseCameraTest, ASecondRequestDuringAShowcaseIsDroppedWithoutTrace) {
    DragonHandler* other = nullptr;
    for (const auto& child : Squad().Player->Children()) {
        if (auto* d = child->GetComponent<DragonHandler>()) other = d;
    }
    ASSERT_TRUE(other);
    cam->AniamteForArcher(shown, 180.0f, 0.0f, 1.0f, 2);
    eng->StepFrames(5);
    const float t = cam->t;
    // During the flight in, and again while waiting to fly back.
    for (int phase = 0; phase < 2; ++phase) {
        cam->AniamteForDragon(other, 90.0f, 10.0f, 5.0f, 7);
        cam->AniamteForArcher(PlayerArcher(0), 0.0f, 0.0f, 5.0f, 9);
        EXPECT_EQ(cam->SpawnLevel, 2);
        EXPECT_FALSE(cam->_currentAniamtingDragon);
        EXPECT_FALSE(cam->animatingDragon);
        EXPECT_EQ(cam->yRotation, 180.0f);
        EXPECT_EQ(cam->delay, 1.0f);
        if (phase == 0) {
            EXPECT_EQ(cam->t, t);
            EXPECT_EQ(CamNode().Parent(), shown->cameraPoint.Get());
            FramesUntil([&] { return !cam->animateForward; });
            Squad().summonAnimation = true;
        }
    }
    FramesUntil([&] { return !cam->_animating; });
    eng->StepSeconds(1.0);
    EXPECT_TRUE(Squad().summonAnimation) << "no completion for the dropped requests";
    EXPECT_FALSE(cam->_animating);
}

// The new-warrior card holds the clock right before the flight starts (t = 0).
TEST_F(ShowcaseCameraTest, AHeldGameClockHoldsTheFlight) {
    engine::Time::SetTimeScale(0.0f);
    cam->AniamteForArcher(shown, 180.0f, 0.0f, 1.0f, 2);
    eng->StepFrames(30);
    EXPECT_EQ(CamNode().Position(), cam->_defaultPos);
    engine::Time::SetTimeScale(1.0f);
    eng->StepFrames(3);
    const float t = cam->t;
    const engine::Vector3 at = CamNode().Position();
    engine::Time::SetTimeScale(0.0f);
    eng->StepFrames(30);
    EXPECT_EQ(cam->t, t);
    EXPECT_EQ(CamNode().Position(), at);
    engine::Time::SetTimeScale(1.0f);
    FramesUntil([&] { return !cam->animateForward; });
    EXPECT_FALSE(Squad().summonAnimation);
}
