#include "render/Shaders.h"

namespace render {
namespace {

// Every triangle drawn, but a round part's, has one colour at its three
// corners (an instance's, a quad's, a flat face's light), so colours are
// `flat`: a software rasteriser then neither sets up nor interpolates them.
//
// Instanced, lit primitives: one directional light, ambient and diffuse.
// Each instance carries its normal matrix (the inverse transpose of its
// model matrix, computed once per instance on the CPU rather than once per
// vertex), so non-uniform sizes (a flat wing, a long arrow) still light
// correctly.
//
// Two programs share the vertex layout and both light at the corners: a
// software rasteriser's cost is per pixel, and a round part only a few
// dozen pixels across, with diffuse light alone, looks the same lit at its
// vertices and blended across its faces as lit at every pixel (the smooth
// program: spheres, capsules, cones; one interpolated colour instead of a
// normal to normalise and light). The flat one is for shapes whose faces
// are flat (boxes, planes, discs): a face's normal is the same at its
// corners, so the light is one colour a triangle and the pixels only take
// it, which is what a software rasteriser's large faces (the ground) need.
#define DRAGONBOW_MESH_INPUTS \
    "layout(location = 0) in vec3 aPosition;\n" \
    "layout(location = 1) in vec3 aNormal;\n" \
    "layout(location = 2) in vec4 iModel0;\n" \
    "layout(location = 3) in vec4 iModel1;\n" \
    "layout(location = 4) in vec4 iModel2;\n" \
    "layout(location = 5) in vec4 iModel3;\n" \
    "layout(location = 6) in vec4 iColor;\n" \
    "layout(location = 7) in vec3 iNormal0;\n" \
    "layout(location = 8) in vec3 iNormal1;\n" \
    "layout(location = 9) in vec3 iNormal2;\n" \
    "uniform mat4 uViewProjection;\n"

const char* kMeshVertex = DRAGONBOW_MESH_INPUTS R"(
uniform vec3 uLightDirection;
uniform float uTwoSided;
out vec3 vLit;
flat out float vAlpha;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    float facing = dot(n, -uLightDirection);
    float diffuse = uTwoSided > 0.5 ? abs(facing) : max(facing, 0.0);
    vLit = min(iColor.rgb * (0.45 + 0.6 * diffuse), vec3(1.0));
    vAlpha = iColor.a;
}
)";

const char* kMeshFragment = R"(
in vec3 vLit;
flat in float vAlpha;
out vec4 fragColor;
void main() { fragColor = vec4(vLit, vAlpha); }
)";

const char* kFlatMeshVertex = DRAGONBOW_MESH_INPUTS R"(
uniform vec3 uLightDirection;
uniform float uTwoSided;
flat out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    float facing = dot(n, -uLightDirection);
    float diffuse = uTwoSided > 0.5 ? abs(facing) : max(facing, 0.0);
    vec3 lit = iColor.rgb * (0.45 + 0.6 * diffuse);
    vColor = vec4(min(lit, vec3(1.0)), iColor.a);
}
)";

const char* kFlatMeshFragment = R"(
flat in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Unlit world triangles.
const char* kWorldVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
flat out vec4 vColor;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vColor = aColor;
}
)";

const char* kWorldFragment = R"(
flat in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// 2D: pixels mapped through a scale and offset into the framebuffer.
const char* kScreenVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aTexCoord;
layout(location = 2) in vec4 aColor;
uniform vec2 uScale;
uniform vec2 uOffset;
uniform vec2 uFramebuffer;
out vec2 vTexCoord;
flat out vec4 vColor;
void main() {
    vec2 pixel = aPosition * uScale + uOffset;
    gl_Position = vec4(pixel / uFramebuffer * 2.0 - 1.0, 0.0, 1.0);
    vTexCoord = aTexCoord;
    vColor = aColor;
}
)";

// The solid shapes of the UI (most of its pixels) need no texture: in a
// software rasteriser the atlas's sample is most of a pixel's cost.
const char* kSolidScreenFragment = R"(
in vec2 vTexCoord;
flat in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

const char* kScreenFragment = R"(
in vec2 vTexCoord;
flat in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vTexCoord).r); }
)";

}  // namespace

const std::vector<ShaderSource>& RendererShaders() {
    static const std::vector<ShaderSource> shaders = {
        {"mesh", kMeshVertex, kMeshFragment},
        {"flat mesh", kFlatMeshVertex, kFlatMeshFragment},
        {"world", kWorldVertex, kWorldFragment},
        {"screen", kScreenVertex, kScreenFragment},
        {"solid screen", kScreenVertex, kSolidScreenFragment},
    };
    return shaders;
}

std::string ShaderText(ShaderDialect dialect, const char* body) {
    const char* header = dialect == ShaderDialect::Gl33Core ? "#version 330 core\n"
                                                            : "#version 300 es\nprecision highp float;\n";
    return std::string(header) + body;
}

}  // namespace render
