#pragma once
// The showcase camera, on the main camera's node. A request (AniamteForDragon
// / AniamteForArcher) is taken only while idle; a second one during a
// showcase is dropped without trace. Phases, all on the game clock:
//
//   flight in   t += lerpSpeedStart x dt x 4, so it lasts 1 / (4 x lerpSpeedStart)
//               seconds: the camera hangs under the unit's cameraPoint and
//               closes in on it, turns towards (xRotation, yRotation, 0),
//               zooms towards animatedFOV and, from t = 0.5, looks at the unit.
//               At t = 1 it reports completion to the squad set-up, detaches,
//               and schedules "StartReverseAnimation" after `delay` seconds.
//   waiting     only `_animating` is set.
//   flight back t += lerpSpeed x dt, lasting 0.1 / lerpSpeed seconds, closing
//               the share clamp(t, 0, 1) of the way to the default placement
//               and field of view each frame, then snapping exactly to the
//               default position and rotation.
//
// Frames without game time (a held clock) leave the camera where it is.
// Assumes the camera starts without a parent (its defaults are world values).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "game/level/ShowcaseHooks.h"

namespace engine {
class Camera;
}

namespace game {

class ArcherHandler;
class DragonHandler;

class CameraHandler : public engine::Component, public ShowcaseHooks {
public:
    static engine::Ref<CameraHandler> instance;

    static constexpr float kFlightInRate = 4.0f;
    static constexpr float kFovRate = 10.0f;
    static constexpr float kLookAtFrom = 0.5f;
    static constexpr float kFlightBackEnd = 0.1f;
    static constexpr float kLookBackUntil = 0.01f;

    bool _animating = false;
    float animationTime = 0.0f;
    float animationStay = 0.0f;
    float animatedFOV = 35.0f;
    float lerpSpeed = 0.1f;
    float lerpSpeedStart = 0.5f;
    engine::Ref<engine::Camera> _camera;
    engine::Vector3 _defaultPos;
    engine::Vector3 _defaultRot;
    float _defaultFOV = 60.0f;
    float yRotation = 0.0f;
    float xRotation = 0.0f;
    float delay = 0.0f;
    bool animateForward = false;
    bool animateReverse = false;
    bool animatingDragon = false;
    bool AnimatingArcher = false;
    engine::Ref<DragonHandler> _currentAniamtingDragon;
    engine::Ref<ArcherHandler> _currentAniamtingArcher;
    std::int32_t SpawnLevel = 0;
    float t = 0.0f;

    // ShowcaseHooks.
    bool IsAnimating() const override { return _animating; }
    void AniamteForDragon(DragonHandler* dragon, float yRot, float xRot, float InvokeDelay, std::int32_t Level) override;
    void AniamteForArcher(ArcherHandler* archer, float yRot, float xRot, float InvokeDelay, std::int32_t Level) override;

    void StartReverseAnimation();

    const char* ClassName() const override { return "CameraHandler"; }
    const engine::OperationTable* Operations() const override;
    bool Describe(nlohmann::ordered_json& out) const override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Common part of the two requests, once one is taken.
    void Begin(engine::Node* anchor, float yRot, float xRot, float InvokeDelay, std::int32_t Level);
    void FlightIn();
    void FlightBack();
    // The unit being shown (the archer wins when both kinds are flagged), or nullptr.
    engine::Node* ShownUnit() const;
};

}  // namespace game
