#pragma once
// The OpenGL ES 2.0 API, and small helpers the render module shares.
#include <GLES2/gl2.h>

namespace kiln {

// Logs any pending GL error as "OpenGL error 0x%04X in <where>"; true when there was one.
bool logGlError(const char* where);

}  // namespace kiln
