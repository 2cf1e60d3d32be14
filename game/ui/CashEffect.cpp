/*
 * Flies a coin to the position of obj and hides it on arrival. setDelay schedules StartMoving,
 * which shows the coin, and OnEnable then records the target in jump for the tween to use.
 */
#include "game/ui/CashEffect.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/OperationTable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"

namespace game {

namespace {
const engine::OperationTable& CashEffectOperations() {
    static const engine::OperationTable table =
        engine::OperationTable::For<CashEffect>().Add("StartMoving", &CashEffect::StartMoving);
    return table;
}
const engine::OperationTable::Registration kCashEffectOperations("CashEffect", &CashEffectOperations);
}  // namespace

const engine::OperationTable* CashEffect::Operations() const { return &CashEffectOperations(); }

void CashEffect::OnEnable() {
    if (obj) jump = obj->anchoredPosition;
}

// The string is the name registered in the operation table above, so the two must change together.
void CashEffect::setDelay(float delay) { Invoke("StartMoving", delay); }

void CashEffect::StartMoving() {
    GetNode().SetActive(true);
    auto* rect = GetComponent<engine::UiRect>();
    ENGINE_FAIL_COND_MSG(!rect, "CashEffect on " + GetNode().Name() + ": no UiRect to move.");
    const engine::Ref<engine::Node> self(&GetNode());
    // The callback tests its own reference to the node, since the flight ends long after this
    // method has returned.
    engine::Tweens::AnchorJump(rect, jump, -1.0f, 0, kFlightSeconds).OnComplete([self] {
        if (self) self->SetActive(false);
    });
}

}  // namespace game
