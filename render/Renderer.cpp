#include "render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "render/Font.h"
#include "render/Gl.h"
#include "render/PlaneCoverage.h"
#include "render/PrimitiveMesh.h"
#include "render/ShaderProgram.h"

namespace render {
namespace {
struct InstanceData {
    float model[16];
    float color[4];
    float normal[9];  // the inverse transpose of the model's 3 x 3, by columns
};

struct MeshBuffers {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    bool twoSided = false;  // lit from both sides, never culled
    bool flat = false;      // flat faces: lit at the corners (the flat program)
};

// Opaque instances, then translucent ones; within each, the mirrored ones
// (a negative determinant turns their triangles' winding) apart.
constexpr int kPasses = 2;
constexpr int kWindings = 2;
// A bucket's variant: its mesh's detail and its winding.
constexpr int kVariants = kMeshDetailCount * kWindings;
// A round part smaller than this on screen (its longest axis, in pixels) is
// drawn with the low-detail mesh: the outlines differ by well under a pixel.
constexpr float kLowDetailPixels = 24.0f;
// A solid UI triangle of fewer pixels than this does not start a run of its own.
constexpr float kOwnRunPixels = 2000.0f;
// The order kinds are drawn in. Opaque: the units' small parts first and the
// ground last, so that the ground's pixels under them fail the depth test
// before shading. Translucent: the shadows on the ground first, under
// whatever else is translucent.
constexpr PrimitiveKind kOpaqueOrder[kPrimitiveKindCount] = {PrimitiveKind::Capsule, PrimitiveKind::Sphere, PrimitiveKind::Cone,
                                                             PrimitiveKind::Box,     PrimitiveKind::Disc,   PrimitiveKind::Plane};
constexpr PrimitiveKind kTranslucentOrder[kPrimitiveKindCount] = {PrimitiveKind::Disc,    PrimitiveKind::Box,  PrimitiveKind::Sphere,
                                                                  PrimitiveKind::Capsule, PrimitiveKind::Cone, PrimitiveKind::Plane};

// Whether a view-projection keeps OpenGL's own handedness: a right-handed
// view through a perspective projection has a negative determinant, and
// then a triangle counter-clockwise seen from outside is counter-clockwise
// on screen when it faces the camera. A left-handed world (the engine's)
// turns that around.
bool KeepsGlWinding(const Mat4& m) {
    auto det3 = [&](int r0, int r1, int r2, int c0, int c1, int c2) {
        return m.At(r0, c0) * (m.At(r1, c1) * m.At(r2, c2) - m.At(r1, c2) * m.At(r2, c1)) -
               m.At(r0, c1) * (m.At(r1, c0) * m.At(r2, c2) - m.At(r1, c2) * m.At(r2, c0)) +
               m.At(r0, c2) * (m.At(r1, c0) * m.At(r2, c1) - m.At(r1, c1) * m.At(r2, c0));
    };
    // Laplace along the first row.
    const float det = m.At(0, 0) * det3(1, 2, 3, 1, 2, 3) - m.At(0, 1) * det3(1, 2, 3, 0, 2, 3) +
                      m.At(0, 2) * det3(1, 2, 3, 0, 1, 3) - m.At(0, 3) * det3(1, 2, 3, 0, 1, 2);
    return det < 0.0f;
}

// The inverse transpose of the model matrix's upper 3 x 3 (what turns the
// primitive's normals into the world's), and whether it mirrors.
bool NormalMatrix(const Mat4& m, float out[9]) {
    const float a = m.At(0, 0), b = m.At(0, 1), c = m.At(0, 2);
    const float d = m.At(1, 0), e = m.At(1, 1), f = m.At(1, 2);
    const float g = m.At(2, 0), h = m.At(2, 1), i = m.At(2, 2);
    // Cofactors: the inverse transpose is the cofactor matrix over the determinant.
    const float ca = e * i - f * h, cb = f * g - d * i, cc = d * h - e * g;
    const float cd = c * h - b * i, ce = a * i - c * g, cf = b * g - a * h;
    const float cg = b * f - c * e, ch = c * d - a * f, ci = a * e - b * d;
    const float det = a * ca + b * cb + c * cc;
    const float k = det != 0.0f ? 1.0f / det : 0.0f;
    // Column-major: column j holds row j of the cofactors' transpose.
    out[0] = ca * k, out[1] = cd * k, out[2] = cg * k;
    out[3] = cb * k, out[4] = ce * k, out[5] = ch * k;
    out[6] = cc * k, out[7] = cf * k, out[8] = ci * k;
    return det < 0.0f;
}

// The sun: from above, a little from the camera's side and the left.
constexpr float kLight[3] = {-0.35f, -0.85f, 0.4f};
}  // namespace

struct Renderer::State {
    ShaderProgram mesh, flatMesh, world, screen, solidScreen;
    struct MeshUniforms {
        GLint viewProjection = -1, light = -1, twoSided = -1;
    } meshUniforms, flatUniforms;
    GLint worldViewProjection = -1;
    struct ScreenUniforms {
        GLint framebuffer = -1, scale = -1, offset = -1;
    } screenUniforms, solidUniforms;
    GLint screenAtlas = -1;
    MeshBuffers meshes[kPrimitiveKindCount][kMeshDetailCount]{};
    GLuint instances = 0;
    GLsizeiptr instanceCapacity = 0;
    GLuint worldVao = 0, worldVbo = 0;
    GLuint screenVao = 0, screenVbo = 0;
    GLsizeiptr worldCapacity = 0, screenCapacity = 0;
    GLuint atlas = 0;
    // The frame's instances, bucketed, then laid end to end for one upload.
    std::vector<InstanceData> buckets[kPrimitiveKindCount][kPasses][kVariants];
    std::vector<InstanceData> upload;
    // The UI's and the overlay's triangles in runs, in order: solid and
    // opaque (drawn without blending: the same pixels), solid and
    // translucent, textured.
    enum class Fill : std::uint8_t { Opaque, Solid, Textured };
    struct ScreenRun {
        std::size_t first, count;
        Fill fill;
    };
    std::vector<ScreenRun> screenRuns;
    PlaneCoverage coverage;

    ~State() {
        for (auto& kind : meshes) {
            for (auto& m : kind) {
                glDeleteVertexArrays(1, &m.vao);
                GLuint b[2] = {m.vbo, m.ebo};
                glDeleteBuffers(2, b);
            }
        }
        glDeleteBuffers(1, &instances);
        glDeleteVertexArrays(1, &worldVao);
        glDeleteBuffers(1, &worldVbo);
        glDeleteVertexArrays(1, &screenVao);
        glDeleteBuffers(1, &screenVbo);
        glDeleteTextures(1, &atlas);
    }
};

namespace {
// Points a mesh's instance attributes at `first` instance of the bound instance buffer.
void PointInstances(std::size_t first) {
    const auto base = first * sizeof(InstanceData);
    auto at = [&](std::size_t floats) { return reinterpret_cast<void*>(base + floats * sizeof(float)); };
    for (int col = 0; col < 4; ++col)
        glVertexAttribPointer(static_cast<GLuint>(2 + col), 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), at(static_cast<std::size_t>(col) * 4));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), at(16));
    for (int col = 0; col < 3; ++col)
        glVertexAttribPointer(static_cast<GLuint>(7 + col), 3, GL_FLOAT, GL_FALSE, sizeof(InstanceData), at(20 + static_cast<std::size_t>(col) * 3));
}

// Uploads `bytes` into `buffer`, growing it only when they do not fit (a
// buffer that keeps its size is refilled in place rather than reallocated).
void Upload(GLenum target, GLsizeiptr& capacity, const void* data, GLsizeiptr bytes) {
    if (bytes > capacity) {
        capacity = std::max<GLsizeiptr>(bytes, capacity * 2);
        glBufferData(target, capacity, nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(target, 0, bytes, data);
}
}  // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

bool Renderer::Init(ShaderDialect dialect) {
    auto s = std::make_unique<State>();
    const auto& sources = RendererShaders();
    ShaderProgram* programs[5] = {&s->mesh, &s->flatMesh, &s->world, &s->screen, &s->solidScreen};
    for (std::size_t i = 0; i < 5; ++i) {
        if (!programs[i]->Build(dialect, sources[i])) {
            error = "shader " + programs[i]->Error();
            return false;
        }
    }
    for (auto [program, uniforms] : {std::pair{&s->mesh, &s->meshUniforms}, std::pair{&s->flatMesh, &s->flatUniforms}}) {
        uniforms->viewProjection = program->Uniform("uViewProjection");
        uniforms->light = program->Uniform("uLightDirection");
        uniforms->twoSided = program->Uniform("uTwoSided");
    }
    s->worldViewProjection = s->world.Uniform("uViewProjection");
    s->screenAtlas = s->screen.Uniform("uAtlas");
    for (auto [program, uniforms] : {std::pair{&s->screen, &s->screenUniforms}, std::pair{&s->solidScreen, &s->solidUniforms}}) {
        uniforms->framebuffer = program->Uniform("uFramebuffer");
        uniforms->scale = program->Uniform("uScale");
        uniforms->offset = program->Uniform("uOffset");
    }

    glGenBuffers(1, &s->instances);
    for (int mesh = 0; mesh < kPrimitiveKindCount * kMeshDetailCount; ++mesh) {
        const int k = mesh % kPrimitiveKindCount;
        const auto kind = static_cast<PrimitiveKind>(k);
        const auto detail = static_cast<MeshDetail>(mesh / kPrimitiveKindCount);
        const MeshData data = BuildPrimitive(kind, detail);
        MeshBuffers& m = s->meshes[k][static_cast<int>(detail)];
        m.indexCount = static_cast<GLsizei>(data.indices.size());
        m.twoSided = kind == PrimitiveKind::Plane || kind == PrimitiveKind::Disc;
        m.flat = kind == PrimitiveKind::Box || kind == PrimitiveKind::Plane || kind == PrimitiveKind::Disc;
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(3 * sizeof(float)));
        glGenBuffers(1, &m.ebo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)), data.indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, s->instances);
        for (GLuint a = 2; a <= 9; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        PointInstances(0);
    }
    glGenVertexArrays(1, &s->worldVao);
    glBindVertexArray(s->worldVao);
    glGenBuffers(1, &s->worldVbo);
    glBindBuffer(GL_ARRAY_BUFFER, s->worldVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(WorldVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(WorldVertex), reinterpret_cast<void*>(3 * sizeof(float)));

    glGenVertexArrays(1, &s->screenVao);
    glBindVertexArray(s->screenVao);
    glGenBuffers(1, &s->screenVbo);
    glBindBuffer(GL_ARRAY_BUFFER, s->screenVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex), reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex), reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);

    const Font& font = Font::Default();
    glGenTextures(1, &s->atlas);
    glBindTexture(GL_TEXTURE_2D, s->atlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.AtlasWidth(), font.AtlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE, font.Atlas().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "OpenGL error " + std::to_string(e) + " while setting up the renderer";
        return false;
    }
    state = std::move(s);
    return true;
}

void Renderer::Draw(const RenderFrame& frame, const Viewport& vp) {
    drawCalls = 0;
    triangles = 0;
    if (!state) return;
    State& s = *state;
    glViewport(0, 0, vp.framebufferWidth, vp.framebufferHeight);
    glDisable(GL_SCISSOR_TEST);
    glClearDepthf(1.0f);
    glDepthMask(GL_TRUE);
    // Nothing draws with the stencil, but the window's depth buffer carries
    // one (24 + 8 bits a pixel): clearing depth alone keeps the stencil's
    // bits, which a software rasteriser does by reading and masking every
    // pixel; clearing both writes whole words.
    glClearStencil(0);
    glStencilMask(0xff);
    glDisable(GL_CULL_FACE);
    // The game's screen: a portrait view centred in the window, the 3D
    // scene inside it only (a wide window's margins show no half units).
    // When it fills the window there are no margins: one clear does.
    const auto screenWidth = static_cast<GLsizei>(vp.logicalWidth * vp.scale + 0.5f);
    const auto screenHeight = static_cast<GLsizei>(vp.logicalHeight * vp.scale + 0.5f);
    const bool margins = vp.offsetX > 0.0f || vp.offsetY > 0.0f || screenWidth < vp.framebufferWidth || screenHeight < vp.framebufferHeight;
    if (margins) {
        glClearColor(frame.marginColor.r, frame.marginColor.g, frame.marginColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(vp.offsetX), static_cast<GLint>(vp.offsetY), screenWidth, screenHeight);
        glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    const CameraView& cam = frame.camera;
    const Mat4 projection = vp.Projection(cam.fieldOfView, cam.nearClipPlane, cam.farClipPlane);
    const Mat4 viewProjection = projection * Mat4::View(cam.position, cam.rotation);
    colorCleared = true;
    if (!margins) {
        // Where the opaque planes (the ground, the sky's backdrop) leave no
        // pixel to the clear colour, its write of every pixel is left out:
        // the scene's planes write each of them anyway.
        if (frame.hasCamera) {
            s.coverage.Collect(frame.meshes, viewProjection, vp.framebufferWidth, vp.framebufferHeight);
            colorCleared = !s.coverage.CoversFramebuffer();
        }
        glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1.0f);
        glClear((colorCleared ? GL_COLOR_BUFFER_BIT : 0u) | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }

    if (frame.hasCamera) {
        // Screen pixels per world unit at a clip w of 1.
        const float pixelsPerUnit = 0.5f * static_cast<float>(vp.framebufferHeight) * std::fabs(projection.At(1, 1));
        for (auto& kind : s.buckets)
            for (auto& pass : kind)
                for (auto& list : pass) list.clear();
        for (const MeshInstance& inst : frame.meshes) {
            InstanceData d;
            std::copy(inst.model.m.begin(), inst.model.m.end(), d.model);
            d.color[0] = inst.color.r, d.color[1] = inst.color.g, d.color[2] = inst.color.b, d.color[3] = inst.color.a;
            const bool mirrored = NormalMatrix(inst.model, d.normal);
            bool low = false;
            if (HasLowDetail(inst.kind)) {
                const Mat4& m = inst.model;
                const float w = viewProjection.At(3, 0) * m.At(0, 3) + viewProjection.At(3, 1) * m.At(1, 3) +
                                viewProjection.At(3, 2) * m.At(2, 3) + viewProjection.At(3, 3);
                float longest = 0.0f;
                for (int c = 0; c < 3; ++c)
                    longest = std::max(longest, m.At(0, c) * m.At(0, c) + m.At(1, c) * m.At(1, c) + m.At(2, c) * m.At(2, c));
                low = w > cam.nearClipPlane && std::sqrt(longest) * pixelsPerUnit < kLowDetailPixels * w;
            }
            const int variant = (low ? kWindings : 0) + (mirrored ? 1 : 0);
            s.buckets[static_cast<int>(inst.kind)][inst.color.a < 0.999f ? 1 : 0][variant].push_back(d);
        }
        // One upload: every bucket end to end, in the order they are drawn.
        s.upload.clear();
        struct Batch {
            std::size_t first, count;
        };
        Batch batches[kPasses][kPrimitiveKindCount][kVariants]{};
        for (int pass = 0; pass < kPasses; ++pass) {
            for (int i = 0; i < kPrimitiveKindCount; ++i) {
                const int k = static_cast<int>(pass == 0 ? kOpaqueOrder[i] : kTranslucentOrder[i]);
                for (int v = 0; v < kVariants; ++v) {
                    const auto& list = s.buckets[k][pass][v];
                    batches[pass][i][v] = {s.upload.size(), list.size()};
                    s.upload.insert(s.upload.end(), list.begin(), list.end());
                }
            }
        }
        glBindBuffer(GL_ARRAY_BUFFER, s.instances);
        if (!s.upload.empty())
            Upload(GL_ARRAY_BUFFER, s.instanceCapacity, s.upload.data(), static_cast<GLsizeiptr>(s.upload.size() * sizeof(InstanceData)));
        for (auto [program, uniforms] : {std::pair{&s.mesh, &s.meshUniforms}, std::pair{&s.flatMesh, &s.flatUniforms}}) {
            glUseProgram(program->Id());
            glUniformMatrix4fv(uniforms->viewProjection, 1, GL_FALSE, viewProjection.m.data());
            glUniform3f(uniforms->light, kLight[0], kLight[1], kLight[2]);
        }
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        const bool glWinding = KeepsGlWinding(viewProjection);
        GLuint program = 0;
        for (int pass = 0; pass < kPasses; ++pass) {
            if (pass == 1) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
            }
            for (int i = 0; i < kPrimitiveKindCount; ++i) {
                const PrimitiveKind kind = pass == 0 ? kOpaqueOrder[i] : kTranslucentOrder[i];
                for (int v = 0; v < kVariants; ++v) {
                    const Batch& batch = batches[pass][i][v];
                    if (batch.count == 0) continue;
                    const MeshBuffers& m = s.meshes[static_cast<int>(kind)][v / kWindings];
                    const bool mirrored = v % kWindings == 1;
                    const ShaderProgram& p = m.flat ? s.flatMesh : s.mesh;
                    if (p.Id() != program) {
                        program = p.Id();
                        glUseProgram(program);
                    }
                    glUniform1f(m.flat ? s.flatUniforms.twoSided : s.meshUniforms.twoSided, m.twoSided ? 1.0f : 0.0f);
                    // Every closed primitive is convex: seen from outside, an
                    // opaque one's back faces lie behind its front faces, so
                    // they are culled before set-up rather than drawn and
                    // hidden. Translucent ones show their back faces through.
                    if (pass == 0 && !m.twoSided) {
                        glEnable(GL_CULL_FACE);
                        glFrontFace(mirrored != glWinding ? GL_CCW : GL_CW);
                    } else {
                        glDisable(GL_CULL_FACE);
                    }
                    glBindVertexArray(m.vao);
                    PointInstances(batch.first);
                    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(batch.count));
                    ++drawCalls;
                    triangles += static_cast<long>(m.indexCount / 3) * static_cast<long>(batch.count);
                }
            }
        }
        glDisable(GL_CULL_FACE);
        if (!frame.worldTriangles.empty()) {
            glUseProgram(s.world.Id());
            glUniformMatrix4fv(s.worldViewProjection, 1, GL_FALSE, viewProjection.m.data());
            glBindVertexArray(s.worldVao);
            glBindBuffer(GL_ARRAY_BUFFER, s.worldVbo);
            Upload(GL_ARRAY_BUFFER, s.worldCapacity, frame.worldTriangles.data(),
                   static_cast<GLsizeiptr>(frame.worldTriangles.size() * sizeof(WorldVertex)));
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(frame.worldTriangles.size()));
            ++drawCalls;
            triangles += static_cast<long>(frame.worldTriangles.size() / 3);
        }
        glDepthMask(GL_TRUE);
    }

    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_SCISSOR_TEST);
    const std::size_t uiCount = frame.ui.size(), overlayCount = frame.overlay.size();
    if (uiCount + overlayCount == 0) {
        glDisable(GL_BLEND);
        glBindVertexArray(0);
        return;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.atlas);
    glUseProgram(s.screen.Id());
    glUniform1i(s.screenAtlas, 0);
    for (const auto* uniforms : {&s.screenUniforms, &s.solidUniforms}) {
        glUseProgram(uniforms == &s.screenUniforms ? s.screen.Id() : s.solidScreen.Id());
        glUniform2f(uniforms->framebuffer, static_cast<float>(vp.framebufferWidth), static_cast<float>(vp.framebufferHeight));
    }
    glBindVertexArray(s.screenVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.screenVbo);
    // Both lists in one upload, the overlay after the UI.
    const auto uiBytes = static_cast<GLsizeiptr>(uiCount * sizeof(ScreenVertex));
    const auto bytes = uiBytes + static_cast<GLsizeiptr>(overlayCount * sizeof(ScreenVertex));
    if (bytes > s.screenCapacity) {
        s.screenCapacity = std::max<GLsizeiptr>(bytes, s.screenCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, s.screenCapacity, nullptr, GL_DYNAMIC_DRAW);
    }
    if (uiCount) glBufferSubData(GL_ARRAY_BUFFER, 0, uiBytes, frame.ui.data());
    if (overlayCount) glBufferSubData(GL_ARRAY_BUFFER, uiBytes, bytes - uiBytes, frame.overlay.data());
    // Each list in runs of solid and textured triangles, drawn in order with
    // the program each needs.
    GLuint program = 0;
    auto drawScreen = [&](const std::vector<ScreenVertex>& list, std::size_t first, float scale, float ox, float oy) {
        const std::size_t count = list.size();
        if (count == 0) return;
        s.screenRuns.clear();
        for (std::size_t t = 0; t + 2 < count; t += 3) {
            const ScreenVertex* v = &list[t];
            const bool solid = Font::OnWhiteTexel(v[0]) && Font::OnWhiteTexel(v[1]) && Font::OnWhiteTexel(v[2]);
            const bool opaque = v[0].a >= 1.0f && v[1].a >= 1.0f && v[2].a >= 1.0f;
            const State::Fill fill = !solid ? State::Fill::Textured : opaque ? State::Fill::Opaque : State::Fill::Solid;
            // A small solid triangle joins the run it falls in when that run
            // draws it the same (any run draws an opaque one alike, a blended
            // one draws a translucent one alike): a new run, with its change
            // of program, costs more than the few pixels it would save.
            const float area = 0.5f * std::fabs((v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[2].x - v[0].x) * (v[1].y - v[0].y)) * scale * scale;
            const bool joins = !s.screenRuns.empty() && solid && area < kOwnRunPixels &&
                               (opaque || s.screenRuns.back().fill != State::Fill::Opaque);
            if (!joins && (s.screenRuns.empty() || s.screenRuns.back().fill != fill)) s.screenRuns.push_back({first + t, 0, fill});
            s.screenRuns.back().count += 3;
        }
        for (const auto* uniforms : {&s.screenUniforms, &s.solidUniforms}) {
            glUseProgram(uniforms == &s.screenUniforms ? s.screen.Id() : s.solidScreen.Id());
            glUniform2f(uniforms->scale, scale, scale);
            glUniform2f(uniforms->offset, ox, oy);
        }
        program = 0;
        bool blending = true;
        for (const State::ScreenRun& run : s.screenRuns) {
            const GLuint wanted = run.fill == State::Fill::Textured ? s.screen.Id() : s.solidScreen.Id();
            if (wanted != program) glUseProgram(program = wanted);
            if ((run.fill != State::Fill::Opaque) != blending) {
                blending = !blending;
                if (blending) glEnable(GL_BLEND);
                else glDisable(GL_BLEND);
            }
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
            ++drawCalls;
            triangles += static_cast<long>(run.count / 3);
        }
    };
    drawScreen(frame.ui, 0, vp.scale, vp.offsetX, vp.offsetY);
    drawScreen(frame.overlay, uiCount, 1.0f, 0.0f, 0.0f);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace render
