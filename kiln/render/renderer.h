#pragma once
// The one place that talks to OpenGL ES 2.0 for drawing. Nodes hand it
// textured triangles in design space during visit(); consecutive submissions
// that share texture, program and blend are merged into one draw call.
#include <cstdint>
#include <vector>

#include "kiln/base/color.h"
#include "kiln/base/geometry.h"
#include "kiln/render/blend_func.h"

namespace kiln {

class Texture2D;
class ShaderProgram;

// One vertex: position in design points, premultiplied colour, texture coords.
struct Vertex {
    float x = 0, y = 0;
    Color4B color;
    float u = 0, v = 0;
};

class Renderer {
public:
    static Renderer* instance();  // null until a GL context exists

    // Starts a frame that draws the design area into the current target.
    void beginFrame();
    void endFrame();

    // `texture` null draws with a plain white texel (solid colour); `program`
    // null uses the default textured program. Four vertices in the order
    // bottom-left, bottom-right, top-left, top-right.
    void drawQuad(Texture2D* texture, ShaderProgram* program, BlendFunc blend, const Vertex quad[4]);
    void drawTriangles(Texture2D* texture, ShaderProgram* program, BlendFunc blend, const Vertex* vertices,
                       int vertexCount, const uint16_t* indices, int indexCount);
    // Sends everything batched so far to GL.
    void flush();

    // Render targets push their own projection and viewport; pop restores.
    void pushTarget(float width, float height, int viewportPixelsW, int viewportPixelsH);
    void popTarget();

    // Draw calls of the current/last frame (for tests and --stats).
    int getDrawCallsLastFrame() const;

    // (Implementation lives in renderer.cpp; the render module owns the rest of this class.)
};

}  // namespace kiln
