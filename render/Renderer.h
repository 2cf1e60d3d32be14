#pragma once
// Draws a RenderFrame with OpenGL (3.3 core or ES 3.0 context, current on
// this thread). Primitives are instanced: one draw call per primitive kind
// for the opaque ones and one for the translucent ones; world triangles,
// the UI and the overlay are one batched draw each.
//
// Order: clear (the margins in their colour, the game's screen in its own);
// inside the viewport's fitted rectangle only, opaque meshes (depth
// written), translucent meshes and world triangles (blended, depth tested,
// not written); the UI, placed by the viewport (what reaches past the game's
// screen, such as a full-screen dim, covers the margins too); the overlay in
// framebuffer pixels.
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

private:
    struct State;
    std::unique_ptr<State> state;
    std::string error;
    int drawCalls = 0;
};

}  // namespace render
