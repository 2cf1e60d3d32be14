#pragma once
// The pointer as the board's dragged objects see it: the pointer's screen
// position taken at a screen depth and turned into a world point through the
// main camera. Without a main camera nothing can be dragged, so the point
// falls back to where the object already is.
#include "engine/core/Vector3.h"
#include "game/units/PositionClamped.h"

namespace game {

struct BoardPointer {
    // The depth of `world` in screen space (distance along the camera's forward axis).
    static float ScreenDepth(const engine::Vector3& world);
    static engine::Vector3 WorldPoint(float zCoord, const engine::Vector3& fallback);
    // Where a dragged object at `position` is headed: the pointer's world point
    // plus the press offset, clamped to the rectangle on x and z, at the
    // object's own height.
    static engine::Vector3 DragTarget(const engine::Vector3& position, const engine::Vector3& offSet, float zCoord,
                                      const PositionClamped& leftDown, const PositionClamped& rightUp);
};

}  // namespace game
