#pragma once
// The one place that talks to OpenGL ES 2.0 for drawing. Nodes hand it
// textured triangles in design space during visit(); consecutive submissions
// that share texture, program and blend are merged into one draw call.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kiln/base/color.h"
#include "kiln/base/geometry.h"
#include "kiln/base/ref.h"
#include "kiln/render/blend_func.h"
#include "kiln/render/texture2d.h"

namespace kiln {

class ShaderProgram;
class ShaderCache;

// One vertex: position in design points, premultiplied colour, texture coords.
struct Vertex {
    float x = 0, y = 0;
    Color4B color;
    float u = 0, v = 0;
};

class Renderer {
public:
    // Make one while a GL context is current; it becomes instance() until destroyed.
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static Renderer* instance();  // the newest renderer alive; null until a GL context exists

    // Makes this the Director's renderer and installs the frame drawing
    // (beginFrame, visit of the running scene, endFrame). Undone on destruction.
    void attachToDirector();

    // Compiles the default program and draws a few pixels with each common
    // blend into a small framebuffer and the screen, then waits: the software
    // driver builds its code for each such state on first use, which would
    // otherwise land in the first frames of the game. Leaves the screen cleared.
    void warmUp();
    // Starts a frame that draws the design area into the current target; the
    // off-screen passes queued so far are drawn first.
    void beginFrame();
    // Drawing into canvases, kept off the screen's pass: asked for while the
    // screen is drawn (a node finding, as it is drawn, that a canvas needs
    // redrawing), it runs at the start of the next frame's drawing, before the
    // screen's pass begins; asked for at any other time (touches, updates,
    // frames that draw no screen) it runs at once. On a tile-based GPU a
    // switch away from the screen in the middle of its pass stores the
    // screen's tiles and loads them again.
    void queueOffscreenPass(std::function<void()> pass);
    // Whether the screen's pass is under way (between beginFrame and
    // endFrame, no canvas open).
    bool inScreenPass() const { return inFrame_ && targets_.empty(); }
    void endFrame();

    // `texture` null draws with a plain white texel (solid colour); `program`
    // null uses the default textured program. Four vertices in the order
    // bottom-left, bottom-right, top-left, top-right. On a software
    // rasteriser some quads take its shortcuts (see softwareTricks()).
    void drawQuad(Texture2D* texture, ShaderProgram* program, BlendFunc blend, const Vertex quad[4]);
    void drawTriangles(Texture2D* texture, ShaderProgram* program, BlendFunc blend, const Vertex* vertices,
                       int vertexCount, const uint16_t* indices, int indexCount);
    // A rectangle of node space, mapped to design space by `world`, in one
    // premultiplied colour (layer and panel backgrounds).
    void drawSolidRect(const AffineTransform& world, const Rect& rect, Color4B premultipliedColor,
                       BlendFunc blend = BlendFunc::premultiplied());
    // Sends everything batched so far to GL.
    void flush();

    // Render targets push their own projection and viewport; pop restores.
    void pushTarget(float width, float height, int viewportPixelsW, int viewportPixelsH);
    void popTarget();

    // Whether the drawing takes the software rasteriser's shortcuts: small
    // quads as one triangle cut by `discard`, untinted large pictures by a
    // texel-only program and texel-exact ones sampled nearest. Chosen from
    // GL_RENDERER when the context is first used; every GPU gets the plain
    // drawing, which gives the same pixels.
    bool softwareTricks() const { return softwareTricks_; }
    // Forces one way or the other (tests of both, the sprite bench).
    void setSoftwareTricks(bool on);
    // Another user of this GL context (SDL's own renderer in the sprite
    // bench) may have changed the bound program and blending: they are set
    // again on the next draw instead of taken as known.
    void forgetGlState();
    // Whether a GL_RENDERER string names a rasteriser that runs on the CPU.
    static bool isSoftwareRasteriser(const std::string& glRenderer);

    // Draw calls of the current/last frame (for tests and --stats).
    int getDrawCallsLastFrame() const;

    // --- beyond the drawing contract ---
    // Draw calls since beginFrame (or since the renderer was made).
    int getDrawCallsThisFrame() const { return drawCallsThisFrame_; }
    // Every draw call ever made (tests compare before/after).
    uint64_t getDrawCallsTotal() const { return drawCallsTotal_; }
    int getTargetDepth() const { return static_cast<int>(targets_.size()); }
    // The colour the screen is cleared to at beginFrame (bars included).
    void setClearColor(const Color4F& color) { clearColor_ = color; }
    const Color4F& getClearColor() const { return clearColor_; }
    // Flushes, then clears the whole current target (screen or render target).
    void clear(const Color4F& color);

private:
    struct Target {
        float width = 0, height = 0;
        int vpX = 0, vpY = 0, vpW = 0, vpH = 0;
    };
    // What goes to GL: a Vertex and the corner a single-triangle quad needs
    // (s, t after u, v in one attribute; read only by that program).
    struct GpuVertex {
        float x, y;
        Color4B color;
        float u, v, s, t;
    };
    struct Batch {
        unsigned texture = 0;
        ShaderProgram* program = nullptr;
        BlendFunc blend;
        // Sampled nearest, though the texture filters smoothly (texel-exact quads).
        bool nearest = false;
        // The texture as a Texture2D, whose filtering the draw may change
        // (null: the white texel or the warm-up's); held to the flush.
        RefPtr<Texture2D> picture;
        // Indexed triangles (from indices_), or plain triangles of three
        // vertices each from firstVertex (single-triangle quads and what
        // joins them).
        bool indexed = true;
        int firstIndex = 0;
        int indexCount = 0;
        size_t firstVertex = 0;
        int vertexCount = 0;
        // The first vertex of the piece this batch's 16-bit indices count from.
        size_t vertexBase = 0;
    };
    bool ensureGl() { return glReady_ || makeGl(); }
    void runOffscreenPasses();
    bool makeGl();
    void applyTarget(const Target& t);
    Target screenTarget() const;
    // Program and blend as drawn: null or unlinked means the default program;
    // an opaque picture at full opacity under the default program needs no blending.
    ShaderProgram* resolve(ShaderProgram* standard, Texture2D* texture, ShaderProgram* program, BlendFunc& blend,
                           const Vertex* vertices, int vertexCount);
    void startBatch(unsigned texture, ShaderProgram* program, BlendFunc blend, int vertexCount, bool indexed,
                    bool nearest = false, Texture2D* picture = nullptr);
    // Blending on or off and its factors, each changed only when it changes.
    void applyBlend(BlendFunc blend);
    // The last batch, when it is a single-triangle one that more of the default
    // program's drawing with this texture and blend can join.
    Batch* openSingleTriangleBatch(unsigned texture, BlendFunc blend, bool nearest = false);
    bool isSmallQuad(const Vertex quad[4]) const;
    bool isLargeQuad(const Vertex quad[4]) const;
    // How a large quad of the default program is drawn: the plain-picture
    // program when it is untinted, sampled nearest (`nearest`) when texel-exact;
    // as any other when it can join the run of its picture that is open.
    ShaderProgram* largePictureDrawing(const Texture2D& texture, const Vertex quad[4], unsigned name, BlendFunc blend,
                                       bool& nearest);
    // An upright rectangle on the target with one texel on each pixel, its
    // corners on pixel edges and texel edges: nearest sampling draws it exactly as smooth does.
    bool isTexelExact(const Texture2D& texture, const Vertex quad[4]) const;
    void appendSingleTriangleQuad(const Vertex quad[4]);
    void appendPlainTriangles(const Vertex* vertices, int vertexCount, const uint16_t* indices, int indexCount);
    void appendIndexed(const Vertex* vertices, int vertexCount, const uint16_t* indices, int indexCount);

    // A buffer refilled every flush: grows when it must, else only its count moves.
    template <typename T>
    class Fill {
    public:
        T* extend(size_t n) {
            if (count_ + n > items_.size()) items_.resize(std::max(items_.size() * 2, count_ + n));
            T* at = items_.data() + count_;
            count_ += n;
            return at;
        }
        size_t size() const { return count_; }
        bool empty() const { return count_ == 0; }
        const T* data() const { return items_.data(); }
        void clear() { count_ = 0; }

    private:
        std::vector<T> items_;
        size_t count_ = 0;
    };

    ShaderCache& shaders_;
    bool glReady_ = false;
    // The software rasteriser's shortcuts (see render_settings.h): on when
    // GL_RENDERER names one, unless a test or bench chose.
    bool softwareTricks_ = false;
    bool tricksForced_ = false;
    // Blend state GL has (known once set by this renderer; nothing else sets it).
    bool blendKnown_ = false;
    bool blendOn_ = true;
    // The function is known only once set: a first draw without blending
    // leaves GL's own (ONE, ZERO) in place.
    bool blendFuncKnown_ = false;
    BlendFunc blendFunc_;
    unsigned vbo_ = 0, ibo_ = 0, white_ = 0;
    Fill<GpuVertex> vertices_;
    // Relative to pieceBase_: a long run is cut into pieces of at most 65536
    // vertices, all in one buffer upload, each drawn from its own offset.
    Fill<uint16_t> indices_;
    size_t pieceBase_ = 0;
    std::vector<Batch> batches_;
    std::vector<Target> targets_;
    Target current_;
    // Framebuffer pixels per design point (or canvas pixel) of the current target.
    float pixelsPerPointX_ = 1, pixelsPerPointY_ = 1;
    float mvp_[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    uint64_t mvpSerial_ = 0;  // new with each new projection (0: none yet)
    Color4F clearColor_{0, 0, 0, 1};
    bool inFrame_ = false;
    std::vector<std::function<void()>> offscreenPasses_;
    int drawCallsThisFrame_ = 0;
    int drawCallsLastFrame_ = 0;
    uint64_t drawCallsTotal_ = 0;
};

}  // namespace kiln
