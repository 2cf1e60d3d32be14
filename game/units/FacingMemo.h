#pragma once
// A node turned to face another every frame (an archer at its target): the
// LookAt is passed over while neither node's placement chain moved since the
// last turn. LookAt reads only the two world positions, the turning node's
// parent's rotation and the fixed up vector, all of them fixed while both
// `Node::ChainStamp`s stand (a stamp is new at every write of a local
// placement and every change of parent anywhere along the chain, and unique
// in the process); the node's own stamp is read after the turn, so the
// rotation the turn wrote is part of what stands. The same inputs give the
// same rotation, so the node ends exactly where a call every frame leaves it.
#include <cstdint>

#include "engine/core/Node.h"

namespace game {

class FacingMemo {
public:
    void Face(engine::Node& self, const engine::Node& target) {
        if (&self == turned && target.InstanceId() == targetId && target.ChainStamp() == targetStamp &&
            self.ChainStamp() == selfStamp)
            return;
        FaceAgain(self, target);
    }

private:
    void FaceAgain(engine::Node& self, const engine::Node& target);

    const engine::Node* turned = nullptr;
    std::uint64_t targetId = 0;  // InstanceId of the target last faced; ids start at 1
    std::uint64_t targetStamp = 0;
    std::uint64_t selfStamp = 0;
};

}  // namespace game
