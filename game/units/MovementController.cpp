/*
 * Drags an object over the board and settles it on a slot. A press stores depth and offset, Update
 * moves the object until the release, contacts pick the slot, and Release hands the object over to
 * it.
 */
#include "game/units/MovementController.h"

#include "engine/core/Node.h"
#include "game/units/BattlePositionerHandler.h"
#include "game/units/BoardPointer.h"

namespace game {

void MovementController::Awake() { Release(); }

void MovementController::OnPointerDown() {
    zCoord = BoardPointer::ScreenDepth(GetNode().Position());
    offSet = GetNode().Position() - BoardPointer::WorldPoint(zCoord, GetNode().Position());
    isDragging = true;
}

void MovementController::Update() {
    if (!isDragging) return;
    _sattle = false;
    GetNode().SetPosition(
        BoardPointer::DragTarget(GetNode().Position(), offSet, zCoord, leftDownClampedData, rightUpClampData));
}

void MovementController::OnPointerUp() { Release(); }

void MovementController::Release() {
    // Update clears `_sattle` on each dragged frame, so a release with no such frame since the
    // last settling does not call SetObject again.
    if (!_sattle && _currentBattlePositionerHandler) {
        _currentBattlePositionerHandler->SetObject(&GetNode());
        _sattle = true;
    }
    isDragging = false;
}

void MovementController::OnTriggerEnter(const engine::Contact& contact) {
    if (contact.otherTag != "BattlePositioner" || !contact.otherNode) return;
    BattlePositionerHandler* slot = contact.otherNode->GetComponent<BattlePositionerHandler>();
    if (!slot) return;
    if (!slot->EnableBaseHighLighter()) {
        // The old slot's highlight goes off before the reference is replaced; afterwards nothing
        // here could reach that slot.
        if (_currentBattlePositionerHandler) _currentBattlePositionerHandler->SetEnableBaseHighLighter(false);
        _currentBattlePositionerHandler = engine::Ref<BattlePositionerHandler>(slot);
    }
    if (_currentBattlePositionerHandler) _currentBattlePositionerHandler->SetEnableBaseHighLighter(true);
}

}  // namespace game
