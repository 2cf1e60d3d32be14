#pragma once
// A summon card of the summon panel: sells one unit of a fixed level for
// diamonds. Refused (nothing spent) while the wallet is short or the squad
// already holds 15 units; once paid, the diamonds stay spent even when the
// board turns out to have no free slot.
#include <cstdint>

#include "engine/core/Component.h"

namespace game {

class SummonCardHandler : public engine::Component {
public:
    // A squad above this many units takes no summon.
    static constexpr int kMaxSquad = 14;

    std::int32_t level = 1;
    std::int32_t diamonds = 0;
    bool archer = false;
    bool dragon = false;  // wins when both are set
    engine::Ref<engine::Node> Panel;
    engine::Ref<engine::Node> player;

    void OnClickCardButton();

    const char* ClassName() const override { return "SummonCardHandler"; }
    const engine::OperationTable* Operations() const override;
};

}  // namespace game
