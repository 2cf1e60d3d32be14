/*
 * Shows off one unit at a time by steering the main camera through flags that Update reads. A
 * request passes the idle test, Begin stores the shot and hangs the camera under the unit, and
 * FlightIn runs until it schedules StartReverseAnimation by name. That call lets FlightBack run,
 * and its last frame makes the camera idle again. Both flights share the progress value t, so
 * FlightIn has to return it to zero before the way back begins.
 */
#include "game/units/CameraHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/OperationTable.h"
#include "engine/core/Time.h"
#include "engine/input/Camera.h"
#include "game/level/GameManager.h"
#include "game/units/ArcherHandler.h"
#include "game/units/DragonHandler.h"

namespace game {

engine::Ref<CameraHandler> CameraHandler::instance;

namespace {
// Registered by class name so that scripts can be checked before an instance exists.
const engine::OperationTable& CameraHandlerOperations() {
    // Keep this name equal to the string FlightIn passes to Invoke; the way back starts through
    // it.
    static const engine::OperationTable table = engine::OperationTable::For<CameraHandler>().Add(
        "StartReverseAnimation", &CameraHandler::StartReverseAnimation);
    return table;
}
const engine::OperationTable::Registration kCameraHandlerOperations("CameraHandler", &CameraHandlerOperations);
}  // namespace

const engine::OperationTable* CameraHandler::Operations() const { return &CameraHandlerOperations(); }

// The placement and field of view found here are what FlightBack returns to, so the camera must
// already stand in its resting place.
void CameraHandler::Awake() {
    instance = engine::Ref<CameraHandler>(this);
    if (!_camera) _camera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
    _defaultPos = GetNode().Position();
    _defaultRot = GetNode().EulerAngles();
    _defaultFOV = _camera ? _camera->fieldOfView : 0.0f;
    _animating = false;
    ShowcaseHooks::Register(this, this);
}

void CameraHandler::OnDestroy() { ShowcaseHooks::Unregister(this); }

void CameraHandler::Begin(engine::Node* anchor, float yRot, float xRot, float InvokeDelay, std::int32_t Level) {
    t = 0.0f;
    yRotation = yRot;
    xRotation = xRot;
    delay = InvokeDelay;
    _animating = true;
    animateReverse = false;
    GetNode().SetParent(anchor, true);
    animateForward = true;
    SpawnLevel = Level;
}

// A unit without a cameraPoint is flown to its own node.
void CameraHandler::AniamteForDragon(DragonHandler* dragon, float yRot, float xRot, float InvokeDelay, std::int32_t Level) {
    // Both tests come before any state changes, so a refused or null request cannot disturb a
    // running shot or leave the camera marked busy.
    if (_animating) return;
    ENGINE_FAIL_COND_MSG(!dragon, "CameraHandler: no dragon to show");
    _currentAniamtingDragon = engine::Ref<DragonHandler>(dragon);
    engine::Node* anchor = dragon->cameraPoint ? dragon->cameraPoint.Get() : &dragon->GetNode();
    Begin(anchor, yRot, xRot, InvokeDelay, Level);
    animatingDragon = true;
}

void CameraHandler::AniamteForArcher(ArcherHandler* archer, float yRot, float xRot, float InvokeDelay, std::int32_t Level) {
    if (_animating) return;
    ENGINE_FAIL_COND_MSG(!archer, "CameraHandler: no archer to show");
    _currentAniamtingArcher = engine::Ref<ArcherHandler>(archer);
    engine::Node* anchor = archer->cameraPoint ? archer->cameraPoint.Get() : &archer->GetNode();
    Begin(anchor, yRot, xRot, InvokeDelay, Level);
    AnimatingArcher = true;
}

void CameraHandler::StartReverseAnimation() { animateReverse = true; }

// Begin and FlightBack leave the two kind flags alone, so after a dragon and an archer have been
// shown both are set. The references, emptied at the end of each showcase, then decide which unit
// is meant.
engine::Node* CameraHandler::ShownUnit() const {
    engine::Node* unit = nullptr;
    if (animatingDragon && _currentAniamtingDragon) unit = &_currentAniamtingDragon->GetNode();
    if (AnimatingArcher && _currentAniamtingArcher) unit = &_currentAniamtingArcher->GetNode();
    return unit;
}

void CameraHandler::Update() {
    if (!_camera) return;
    // The flight runs on game time and waits while the clock is held (the
    // new-warrior card opens just before the flight starts). The flight-in
    // step feeds the camera's world position back into its local position,
    // so frames without game time would not hold it but push it further off
    // each frame (by the anchor's world position per frame at t = 0).
    if (engine::Time::DeltaTime() <= 0.0f) return;
    if (animateForward) FlightIn();
    if (animateReverse) FlightBack();
}

void CameraHandler::FlightIn() {
    engine::Node& node = GetNode();
    const float dt = engine::Time::DeltaTime();
    const float u = engine::Clamp01(t);
    // u comes from t before this frame's advance, so the first frame scales by 1 and the frame
    // that ends the flight still uses a u below 1.
    node.SetLocalPosition(node.Position() * (1.0f - u));
    const engine::Vector3 e = node.EulerAngles();
    const engine::Vector3 goal{xRotation, yRotation, 0.0f};
    node.SetEulerAngles(e + (goal - e) * u);
    const float f = _camera->fieldOfView;
    // With the default speed the share is 5 x dt: at dt = 0.02 a tenth of the gap closes, taking
    // 60 to 57.5 on the way to 35.
    _camera->fieldOfView = f + (animatedFOV - f) * engine::Clamp01(dt * lerpSpeedStart * kFovRate);
    t += lerpSpeedStart * dt * kFlightInRate;
    if (t >= kLookAtFrom) {
        // Runs after the eased rotation and replaces it; the next frame eases on from the
        // looked-at angles.
        if (engine::Node* unit = ShownUnit()) node.LookAt(*unit);
    }
    if (t >= 1.0f) {
        animateForward = false;
        t = 0.0f;
        if (GameManager* squad = GameManager::instance.Get()) {
            squad->OnAnimationComplete(_currentAniamtingDragon.Get(), _currentAniamtingArcher.Get(), SpawnLevel);
        }
        // FlightBack mixes local positions with the world default, which agree only once the
        // camera has no parent.
        node.SetParent(nullptr, true);
        node.SetEulerAngles({xRotation, yRotation, 0.0f});
        Invoke("StartReverseAnimation", delay);
    }
}

void CameraHandler::FlightBack() {
    engine::Node& node = GetNode();
    const float u = engine::Clamp01(t);
    const engine::Vector3 p = node.LocalPosition();
    // The share grows with t, so the camera leaves slowly. At 60 frames a second and the default
    // speed about 5% of the way is left at the end, which the final SetPosition covers.
    node.SetLocalPosition(p + (_defaultPos - p) * u);
    const float f = _camera->fieldOfView;
    _camera->fieldOfView = f + (_defaultFOV - f) * u;
    t += lerpSpeed * engine::Time::DeltaTime();
    if (t < kLookBackUntil) {
        if (engine::Node* unit = ShownUnit()) node.LookAt(*unit);
    } else {
        node.SetEulerAngles(_defaultRot);
    }
    if (t >= kFlightBackEnd) {
        animateReverse = false;
        _animating = false;
        node.SetEulerAngles(_defaultRot);
        node.SetPosition(_defaultPos);
        // Emptied so that the next showcase reports and looks at its own unit alone.
        _currentAniamtingDragon.Reset();
        _currentAniamtingArcher.Reset();
        SpawnLevel = 0;
    }
}

bool CameraHandler::Describe(nlohmann::ordered_json& out) const {
    out["_animating"] = _animating;
    out["animateForward"] = animateForward;
    out["animateReverse"] = animateReverse;
    out["t"] = t;
    out["SpawnLevel"] = SpawnLevel;
    out["fov"] = _camera ? _camera->fieldOfView : 0.0f;
    return true;
}

}  // namespace game
