#pragma once
// Draws a RenderFrame with OpenGL (3.3 core or ES 3.0 context, current on
// this thread), at the least cost to a software rasteriser, whose vertex
// work, triangle set-up and buffer uploads all fall on this thread.
//
// Primitives are instanced from meshes uploaded once: one draw call per
// primitive kind and winding, opaque ones first, then translucent ones; all
// instances go up in one upload a frame, each with its normal matrix worked
// out once (not per vertex). Opaque closed primitives (all convex) have their
// back faces culled; a mirrored instance (negative determinant) is drawn
// with the other winding as front. All are lit at their corners: flat-faced
// kinds (box, plane, disc) take one colour a face, the round ones blend
// their corners' light across each face. World triangles, the
// UI and the overlay are one batched draw each (the UI and the overlay from
// one upload). Buffers keep their size from frame to frame, growing only.
//
// Order: clear (the margins in their colour, the game's screen in its own;
// one clear when the screen fills the window, of the depth alone when the
// opaque planes cover every pixel); inside the viewport's fitted
// rectangle only, opaque meshes (depth written; the units' parts before the
// ground, which is then mostly hidden before its pixels are shaded),
// translucent meshes (the shadows first) and world triangles (blended, depth
// tested, not written); the UI, placed by the viewport (what reaches past the
// game's screen, such as a full-screen dim, covers the margins too); the
// overlay in framebuffer pixels.
#include <memory>
#include <string>

#include "render/RenderFrame.h"
#include "render/Shaders.h"
#include "render/Viewport.h"

namespace render {

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders and uploads meshes and the font atlas. False (with
    // Error()) when the context cannot run them.
    bool Init(ShaderDialect dialect);
    const std::string& Error() const { return error; }

    void Draw(const RenderFrame& frame, const Viewport& viewport);
    // Draw calls issued by the last Draw (for the benchmark's report).
    int LastDrawCalls() const { return drawCalls; }
    // Triangles submitted by the last Draw (before culling): instances times
    // their mesh's triangles, the world's and the screen's lists.
    long LastTriangles() const { return triangles; }
    // Whether the last Draw cleared the colour: not when the frame's opaque
    // planes cover every pixel of a window without margins.
    bool LastClearedColor() const { return colorCleared; }

private:
    struct State;
    std::unique_ptr<State> state;
    std::string error;
    int drawCalls = 0;
    long triangles = 0;
    bool colorCleared = true;
};

}  // namespace render
