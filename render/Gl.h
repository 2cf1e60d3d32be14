#pragma once
// OpenGL 3.3 core entry points. The system's libGL exports every core
// function, so they are called directly instead of through a loader.
// The browser build has WebGL 2, whose functions are OpenGL ES 3.0's.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif
