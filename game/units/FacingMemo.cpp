/*
 * The slow path of Face: turn first, then record what the next call compares.
 */
#include "game/units/FacingMemo.h"

namespace game {

void FacingMemo::FaceAgain(engine::Node& self, const engine::Node& target) {
    self.LookAt(target);
    turned = &self;
    targetId = target.InstanceId();
    targetStamp = target.ChainStamp();
    selfStamp = self.ChainStamp();
}

}  // namespace game
