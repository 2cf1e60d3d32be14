#pragma once
// OpenGL 3.3 core entry points. The system's libGL exports every core
// function, so they are called directly instead of through a loader.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
