#pragma once
// Where the game's screen lies in the window.
//
// The game always sees a logical screen of a fixed size (the phone layout's
// 1080 x 1920 reference): the UI, the camera's screen conversions and script
// points use it in the window exactly as headless, so a window never changes
// what a run does. The window shows that screen scaled to fit (uniform scale,
// centred). The projection spans the whole framebuffer (the same camera,
// its frustum widened to the margins), but the renderer draws the 3D view
// inside the fitted rectangle only: a landscape window shows the portrait
// view centred. The UI is placed in the fitted rectangle; a full-screen dim
// or panel reaches over the margins too.
//
// Framebuffer pixels here have their origin at the bottom-left, y up.
#include "engine/core/Vector2.h"
#include "render/Mat4.h"

namespace render {

struct Viewport {
    int framebufferWidth = 1;
    int framebufferHeight = 1;
    float logicalWidth = 1080.0f;
    float logicalHeight = 1920.0f;
    float scale = 1.0f;    // framebuffer pixels per logical pixel
    float offsetX = 0.0f;  // framebuffer position of the logical origin
    float offsetY = 0.0f;

    static Viewport Fit(int framebufferWidth, int framebufferHeight, float logicalWidth, float logicalHeight);

    engine::Vector2 FramebufferToLogical(const engine::Vector2& p) const;
    engine::Vector2 LogicalToFramebuffer(const engine::Vector2& p) const;
    // The camera's projection over the whole framebuffer: a logical point
    // lands where FramebufferToLogical maps it back from.
    Mat4 Projection(float fieldOfViewDegrees, float nearPlane, float farPlane) const;
};

}  // namespace render
