#include "render/Renderer.h"

#include <array>
#include <vector>

#include "render/Font.h"
#include "render/Gl.h"
#include "render/PrimitiveMesh.h"
#include "render/ShaderProgram.h"

namespace render {
namespace {
struct InstanceData {
    float model[16];
    float color[4];
};

struct MeshBuffers {
    GLuint vao = 0, vbo = 0, ebo = 0, instances = 0;
    GLsizei indexCount = 0;
    bool twoSided = false;
};

// The sun: from above, a little from the camera's side and the left.
constexpr float kLight[3] = {-0.35f, -0.85f, 0.4f};
}  // namespace

struct Renderer::State {
    ShaderProgram mesh, world, screen;
    std::array<MeshBuffers, kPrimitiveKindCount> meshes{};
    GLuint worldVao = 0, worldVbo = 0;
    GLuint screenVao = 0, screenVbo = 0;
    GLuint atlas = 0;
    std::vector<InstanceData> scratch[kPrimitiveKindCount][2];

    ~State() {
        for (auto& m : meshes) {
            glDeleteVertexArrays(1, &m.vao);
            GLuint b[3] = {m.vbo, m.ebo, m.instances};
            glDeleteBuffers(3, b);
        }
        glDeleteVertexArrays(1, &worldVao);
        glDeleteBuffers(1, &worldVbo);
        glDeleteVertexArrays(1, &screenVao);
        glDeleteBuffers(1, &screenVbo);
        glDeleteTextures(1, &atlas);
    }
};

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

bool Renderer::Init(ShaderDialect dialect) {
    auto s = std::make_unique<State>();
    const auto& sources = RendererShaders();
    ShaderProgram* programs[3] = {&s->mesh, &s->world, &s->screen};
    for (std::size_t i = 0; i < 3; ++i) {
        if (!programs[i]->Build(dialect, sources[i])) {
            error = "shader " + programs[i]->Error();
            return false;
        }
    }
    for (int k = 0; k < kPrimitiveKindCount; ++k) {
        const MeshData data = BuildPrimitive(static_cast<PrimitiveKind>(k));
        MeshBuffers& m = s->meshes[static_cast<std::size_t>(k)];
        m.indexCount = static_cast<GLsizei>(data.indices.size());
        m.twoSided = static_cast<PrimitiveKind>(k) == PrimitiveKind::Plane;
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
        glGenBuffers(1, &m.instances);
        glBindBuffer(GL_ARRAY_BUFFER, m.instances);
        for (int col = 0; col < 4; ++col) {
            glEnableVertexAttribArray(static_cast<GLuint>(2 + col));
            glVertexAttribPointer(static_cast<GLuint>(2 + col), 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  reinterpret_cast<void*>(col * 4 * sizeof(float)));
            glVertexAttribDivisor(static_cast<GLuint>(2 + col), 1);
        }
        glEnableVertexAttribArray(6);
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), reinterpret_cast<void*>(16 * sizeof(float)));
        glVertexAttribDivisor(6, 1);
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
    if (!state) return;
    State& s = *state;
    glViewport(0, 0, vp.framebufferWidth, vp.framebufferHeight);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(frame.marginColor.r, frame.marginColor.g, frame.marginColor.b, 1.0f);
    glClearDepthf(1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    // The game's screen: a portrait view centred in the window, the 3D
    // scene inside it only (a wide window's margins show no half units).
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(vp.offsetX), static_cast<GLint>(vp.offsetY),
              static_cast<GLsizei>(vp.logicalWidth * vp.scale + 0.5f), static_cast<GLsizei>(vp.logicalHeight * vp.scale + 0.5f));
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    if (frame.hasCamera) {
        const CameraView& cam = frame.camera;
        const Mat4 viewProjection = vp.Projection(cam.fieldOfView, cam.nearClipPlane, cam.farClipPlane) *
                                    Mat4::View(cam.position, cam.rotation);
        for (auto& kind : s.scratch)
            for (auto& list : kind) list.clear();
        for (const MeshInstance& inst : frame.meshes) {
            InstanceData d;
            std::copy(inst.model.m.begin(), inst.model.m.end(), d.model);
            d.color[0] = inst.color.r, d.color[1] = inst.color.g, d.color[2] = inst.color.b, d.color[3] = inst.color.a;
            s.scratch[static_cast<int>(inst.kind)][inst.color.a < 0.999f ? 1 : 0].push_back(d);
        }
        glUseProgram(s.mesh.Id());
        glUniformMatrix4fv(s.mesh.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m.data());
        glUniform3f(s.mesh.Uniform("uLightDirection"), kLight[0], kLight[1], kLight[2]);
        const GLint twoSided = s.mesh.Uniform("uTwoSided");
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
            }
            for (int k = 0; k < kPrimitiveKindCount; ++k) {
                const auto& list = s.scratch[k][pass];
                if (list.empty()) continue;
                const MeshBuffers& m = s.meshes[static_cast<std::size_t>(k)];
                glUniform1f(twoSided, m.twoSided ? 1.0f : 0.0f);
                glBindVertexArray(m.vao);
                glBindBuffer(GL_ARRAY_BUFFER, m.instances);
                glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(InstanceData)), list.data(), GL_STREAM_DRAW);
                glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(list.size()));
                ++drawCalls;
            }
        }
        if (!frame.worldTriangles.empty()) {
            glUseProgram(s.world.Id());
            glUniformMatrix4fv(s.world.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m.data());
            glBindVertexArray(s.worldVao);
            glBindBuffer(GL_ARRAY_BUFFER, s.worldVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.worldTriangles.size() * sizeof(WorldVertex)),
                         frame.worldTriangles.data(), GL_STREAM_DRAW);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(frame.worldTriangles.size()));
            ++drawCalls;
        }
        glDepthMask(GL_TRUE);
    }

    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(s.screen.Id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.atlas);
    glUniform1i(s.screen.Uniform("uAtlas"), 0);
    glUniform2f(s.screen.Uniform("uFramebuffer"), static_cast<float>(vp.framebufferWidth), static_cast<float>(vp.framebufferHeight));
    glBindVertexArray(s.screenVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.screenVbo);
    auto drawScreen = [&](const std::vector<ScreenVertex>& vertices, float scale, float ox, float oy) {
        if (vertices.empty()) return;
        glUniform2f(s.screen.Uniform("uScale"), scale, scale);
        glUniform2f(s.screen.Uniform("uOffset"), ox, oy);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ScreenVertex)), vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
        ++drawCalls;
    };
    glDisable(GL_SCISSOR_TEST);
    drawScreen(frame.ui, vp.scale, vp.offsetX, vp.offsetY);
    drawScreen(frame.overlay, 1.0f, 0.0f, 0.0f);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace render
