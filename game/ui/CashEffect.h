#pragma once
// One flying coin of the result panel: hidden until its delay is up, then it
// jumps (local position, 0.8 s) onto the element it flies to and hides
// itself. The target position is captured each time the coin is shown, so a
// target that moved since authoring is still met.
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {
class UiRect;
}

namespace game {

class CashEffect : public engine::Component {
public:
    static constexpr float kFlightSeconds = 0.8f;

    // The element the coin flies to (in the coin's parent frame).
    engine::Ref<engine::UiRect> obj;
    // obj's local position, captured when the coin is shown.
    engine::Vector2 jump;

    void setDelay(float delay);
    void StartMoving();

    const char* ClassName() const override { return "CashEffect"; }
    const engine::OperationTable* Operations() const override;
    void OnEnable() override;
};

}  // namespace game
