/*
 * Compiles a vertex and a fragment stage, links them and keeps the driver's log when a step fails.
 * Build stops at the first failure and puts the source's name before the message. The object owns
 * one program, which it deletes on destruction, so the context must still be current then.
 */
#include "render/ShaderProgram.h"

#include "render/Gl.h"

namespace render {
namespace {
std::string Log(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating null, and the buffer keeps at least one byte. The
    // loop below trims that null and trailing newlines.
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
    return text;
}

GLuint Compile(GLenum stage, const std::string& text, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log has to be fetched before the shader is deleted, as it goes with the object.
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage: " + Log(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program) glDeleteProgram(program);
}

bool ShaderProgram::Build(ShaderDialect dialect, const ShaderSource& source) {
    error.clear();
    const GLuint vs = Compile(GL_VERTEX_SHADER, ShaderText(dialect, source.vertex), error);
    if (!vs) {
        error = std::string(source.name) + ": " + error;
        return false;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, ShaderText(dialect, source.fragment), error);
    if (!fs) {
        glDeleteShader(vs);
        error = std::string(source.name) + ": " + error;
        return false;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Shaders attached to a program are only marked for deletion here; GL frees them once the
    // program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = std::string(source.name) + ": link: " + Log(p, true);
        glDeleteProgram(p);
        return false;
    }
    // The old program is replaced only after a successful link, so a failed rebuild leaves the
    // former one in use.
    if (program) glDeleteProgram(program);
    program = p;
    return true;
}

// Gives -1 for a name that is not an active uniform, a location the glUniform calls silently
// ignore.
int ShaderProgram::Uniform(const char* name) const { return glGetUniformLocation(program, name); }

}  // namespace render
