/*
 * Fits a logical screen into the framebuffer at one uniform scale. Fit works out the scale and the
 * offsets; the two point mappings, each the inverse of the other, and the projection then rely on
 * them.
 */
#include "render/Viewport.h"

#include <algorithm>

namespace render {

Viewport Viewport::Fit(int fbW, int fbH, float lw, float lh) {
    Viewport v;
    // Sizes of at least 1 and positive logical sizes keep the scale above zero, so the divisions
    // by it hold.
    v.framebufferWidth = std::max(1, fbW);
    v.framebufferHeight = std::max(1, fbH);
    v.logicalWidth = lw > 0 ? lw : 1.0f;
    v.logicalHeight = lh > 0 ? lh : 1.0f;
    // The tighter axis decides: 1080 x 1920 in a 1920 x 1080 framebuffer gives min(1.778, 0.5625)
    // = 0.5625, so offsetX is 656.25 and offsetY 0.
    v.scale = std::min(static_cast<float>(v.framebufferWidth) / v.logicalWidth,
                       static_cast<float>(v.framebufferHeight) / v.logicalHeight);
    v.offsetX = (static_cast<float>(v.framebufferWidth) - v.logicalWidth * v.scale) * 0.5f;
    v.offsetY = (static_cast<float>(v.framebufferHeight) - v.logicalHeight * v.scale) * 0.5f;
    return v;
}

engine::Vector2 Viewport::FramebufferToLogical(const engine::Vector2& p) const {
    return {(p.x - offsetX) / scale, (p.y - offsetY) / scale};
}

engine::Vector2 Viewport::LogicalToFramebuffer(const engine::Vector2& p) const {
    return {p.x * scale + offsetX, p.y * scale + offsetY};
}

Mat4 Viewport::Projection(float fov, float nearPlane, float farPlane) const {
    const float tanHalf = std::tan(fov * 0.5f * 3.14159265358979323846f / 180.0f);
    const float logicalHalfW = tanHalf * logicalWidth / logicalHeight;
    // The framebuffer spans this many logical screens in each direction.
    const float spanX = static_cast<float>(framebufferWidth) / (logicalWidth * scale);
    // The span is 1 on the tight axis and larger on the one with margins, 1920 / 607.5 = 3.16
    // across in that example.
    const float spanY = static_cast<float>(framebufferHeight) / (logicalHeight * scale);
    return Mat4::Perspective(logicalHalfW * spanX, tanHalf * spanY, nearPlane, farPlane);
}

}  // namespace render
