#pragma once
// A corner of the rectangle on the ground plane inside which a dragged
// object may move.
namespace game {

struct PositionClamped {
    float x = 0.0f;
    float z = 0.0f;
};

}  // namespace game
