#pragma once
// One linked GLSL program. Compiling needs a current context; a failure
// keeps the compiler's log so the caller can say what went wrong.
#include <string>

#include "render/Shaders.h"

namespace render {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Returns false and fills Error() when a stage does not compile or link.
    bool Build(ShaderDialect dialect, const ShaderSource& source);
    const std::string& Error() const { return error; }
    unsigned Id() const { return program; }
    int Uniform(const char* name) const;

private:
    unsigned program = 0;
    std::string error;
};

}  // namespace render
