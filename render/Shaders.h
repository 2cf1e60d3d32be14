#pragma once
// The renderer's GLSL, written once for both OpenGL 3.3 core and OpenGL ES
// 3.0: the bodies use only what both languages share (in/out, explicit
// attribute locations, one fragment output) and get the
// version line of the context they are compiled for.
#include <string>
#include <vector>

namespace render {

enum class ShaderDialect { Gl33Core, Gles30 };

struct ShaderSource {
    const char* name;
    const char* vertex;
    const char* fragment;
};

// Every program the renderer uses.
const std::vector<ShaderSource>& RendererShaders();

// The full source of one stage for a dialect (version line, precision, body).
std::string ShaderText(ShaderDialect dialect, const char* body);

}  // namespace render
