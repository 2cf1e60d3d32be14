#pragma once
// A generic draggable object of the board (no combat): dragged inside a
// rectangle on the ground plane, straight under the pointer, it settles on
// the last free slot it crossed when released. Created on a slot, it settles
// there at once.
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "game/units/PositionClamped.h"

namespace game {

class BattlePositionerHandler;

class MovementController : public engine::Component {
public:
    PositionClamped leftDownClampedData;
    PositionClamped rightUpClampData;
    engine::Vector3 offSet;  // object position minus pointer world point at press time
    float zCoord = 0.0f;     // screen depth of the object at press time
    bool isDragging = false;
    bool _sattle = false;
    engine::Ref<BattlePositionerHandler> _currentBattlePositionerHandler;

    void Release();

    const char* ClassName() const override { return "MovementController"; }
    void Awake() override;
    void Update() override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnTriggerEnter(const engine::Contact& contact) override;
};

}  // namespace game
