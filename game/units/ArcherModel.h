#pragma once
// Sits on the animated child of an archer's model (the node with the
// animator) and receives the attack clips' launch event. The unit is three
// levels up: animated child -> model -> modelParent -> unit.
#include "engine/core/Component.h"

namespace game {

class ArcherHandler;

class ArcherModel : public engine::Component {
public:
    // The launch event: the unit shoots one arrow at its target.
    void ArrowLaunch();
    // The unit this model belongs to, or nullptr when the tree is not a unit's.
    ArcherHandler* Unit() const;

    const char* ClassName() const override { return "ArcherModel"; }
    const engine::OperationTable* Operations() const override;
};

}  // namespace game
