#pragma once
// The reward dial of a result panel: each frame it offers multiplier x the
// battle's coins (through the menus' UpdateAdCashValue) and moves.
//
// Rotating mode: the arrow sweeps from 0 towards negative angles at
// rotationSpeed x 1.5 degrees per second and jumps back to 0 once the
// absolute angle reaches rotationRange (it does not bounce). Horizontal mode:
// the marker slides between -horizontalRange and +horizontalRange, bouncing
// (the sign of rotationSpeed flips at each bound).
//
// The multiplier comes from fixed tables: by the angle read back in
// [0, 360) (-30 reads 330) or by the marker's horizontal position. The
// bounds are exact single-precision constants; a bound belongs to the
// segment the tables name (see MultiplierForAngle / MultiplierForPosition).
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

namespace engine {
class UiRect;
}

namespace game {

class ArrowMultiplier : public engine::Component {
public:
    // The dial created last.
    static engine::Ref<ArrowMultiplier> instance;

    engine::Ref<engine::UiRect> _rt;
    float rotationRange = 85.0f;
    float rotationSpeed = 10.0f;
    float horizontalRange = 400.0f;
    bool horizontalDial = false;
    float _currentRotation = 0.0f;
    float _currentMovement = 0.0f;
    std::int32_t _rotationDirection = 1;
    bool _canRotate = true;
    bool _cantMove = false;
    bool _goingLeft = false;

    void RotateArrow();
    void StopArrow();
    // The multiplier the dial shows now.
    std::int32_t Multiplier() const;

    // An angle in degrees as the arrow reports it, in [0, 360).
    static float ReadAngle(float degrees);
    static std::int32_t MultiplierForAngle(float angle0To360);
    static std::int32_t MultiplierForPosition(float position);

    const char* ClassName() const override { return "ArrowMultiplier"; }
    const engine::OperationTable* Operations() const override;
    // The dial's fields for the menus' snapshot (many dials: not an `objects` entry).
    void DescribeState(nlohmann::ordered_json& out) const;
    void Awake() override;
    void Update() override;
};

}  // namespace game
