#pragma once
// What one frame draws, as plain data: built from the live scene by the
// application (which knows what a game object looks like), drawn by the
// Renderer. Building it reads the scene and never changes it.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "render/Mat4.h"

namespace render {

// The primitives every model is made of, each in a unit box (-0.5..0.5):
// Capsule lies along z, Cone points up (+y), Plane is flat in x/z, Disc is a
// flat regular 12-gon in x/z (one layer: a shadow on the ground).
enum class PrimitiveKind : std::uint8_t { Box, Sphere, Capsule, Cone, Plane, Disc };
constexpr int kPrimitiveKindCount = 6;

struct MeshInstance {
    PrimitiveKind kind = PrimitiveKind::Box;
    Mat4 model;
    engine::Color color;
};

// Unlit, alpha-blended world triangles (health bars, particle billboards).
struct WorldVertex {
    float x, y, z;
    float r, g, b, a;
};

// 2D triangles: position in pixels (origin bottom-left), texture coordinate
// into the font atlas (solid shapes use its white texel), colour.
struct ScreenVertex {
    float x, y;
    float u, v;
    float r, g, b, a;
};

struct CameraView {
    engine::Vector3 position;
    engine::Quaternion rotation;
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
};

struct RenderFrame {
    engine::Color clearColor{0.05f, 0.06f, 0.08f, 1.0f};   // the game's screen
    engine::Color marginColor{0.05f, 0.06f, 0.08f, 1.0f};  // the window around it
    bool hasCamera = false;
    CameraView camera;
    std::vector<MeshInstance> meshes;        // opaque and translucent (alpha < 1) alike
    std::vector<WorldVertex> worldTriangles;  // after the meshes, in order
    std::vector<ScreenVertex> ui;             // logical screen pixels, back to front (may reach into the margins)
    std::vector<ScreenVertex> overlay;        // framebuffer pixels, over everything

    void Clear() {
        hasCamera = false;
        meshes.clear();
        worldTriangles.clear();
        ui.clear();
        overlay.clear();
    }
};

}  // namespace render
