#include "kiln/render/renderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "kiln/base/log.h"
#include "kiln/core/director.h"
#include "kiln/core/scene.h"
#include "kiln/render/gl.h"
#include "kiln/render/layer_color.h"
#include "kiln/render/render_counters.h"
#include "kiln/render/render_settings.h"
#include "kiln/render/shader_cache.h"
#include "kiln/render/shader_program.h"
#include "kiln/render/texture2d.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// A browser names its WebGL "WebKit WebGL" or the like; the GPU (or
// SwiftShader, Chrome's rasteriser on the CPU) is told only through this
// extension, where the browser offers it. The name's length, 0 without it.
EM_JS(int, kilnUnmaskedGlRenderer, (char* out, int size), {
    var ext = GLctx && GLctx.getExtension("WEBGL_debug_renderer_info");
    var name = ext ? GLctx.getParameter(ext.UNMASKED_RENDERER_WEBGL) : null;
    if (!name) return 0;
    stringToUTF8(name, out, size);
    return lengthBytesUTF8(name);
});
#endif

namespace kiln {

namespace {

Renderer* gInstance = nullptr;
// Every renderer alive, oldest first: when the newest goes (a second context's,
// in the tests), the one before it draws again.
std::vector<Renderer*>& liveRenderers() {
    static std::vector<Renderer*> live;
    return live;
}

// What GL_RENDERER says, or the browser's real renderer behind its WebGL name.
std::string glRendererName() {
#if defined(__EMSCRIPTEN__)
    char unmasked[256] = {0};
    if (kilnUnmaskedGlRenderer(unmasked, sizeof unmasked) > 0) return unmasked;
#endif
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}
using render_settings::kLargeQuadPixels;
using render_settings::kMaxVertices;
using render_settings::kPieceVertices;
using render_settings::kSmallQuadPixels;

}  // namespace

bool logGlError(const char* where) {
    GLenum error = glGetError();
    if (error == GL_NO_ERROR) return false;
    logError("OpenGL error 0x%04X in %s", static_cast<unsigned>(error), where);
    while (glGetError() != GL_NO_ERROR) {
    }
    return true;
}

Renderer::Renderer() : shaders_(ShaderCache::instance()) {
    liveRenderers().push_back(this);
    gInstance = this;
}

Renderer::~Renderer() {
    if (glReady_) {
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
        glDeleteTextures(1, &white_);
        // Programs belong to this context; the cache must not hand them out after it.
        ShaderCache::instance().removeAllPrograms();
    }
    std::vector<Renderer*>& live = liveRenderers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (gInstance == this) gInstance = live.empty() ? nullptr : live.back();
    Director& director = Director::instance();
    if (director.getRenderer() == this) {
        director.setRenderer(nullptr);
        director.setDrawHook(nullptr);
    }
}

void Renderer::attachToDirector() {
    Director& director = Director::instance();
    director.setRenderer(this);
    director.setDrawHook([this](Scene* scene) {
        beginFrame();
        if (scene) scene->visit(this, AffineTransform::identity());
        endFrame();
    });
}

Renderer* Renderer::instance() { return gInstance; }

bool Renderer::makeGl() {
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glGenTextures(1, &white_);
    if (!vbo_ || !ibo_ || !white_) {
        static bool told = false;
        if (!told) logError("Renderer: no current GL context; nothing will be drawn");
        told = true;
        return false;
    }
    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glReady_ = true;
    const std::string rendererName = glRendererName();
    const char* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    if (!tricksForced_) softwareTricks_ = isSoftwareRasteriser(rendererName);
    // To see or time the other path on this machine: KILN_SOFTWARE_TRICKS=0 or 1.
    const char* forced = std::getenv("KILN_SOFTWARE_TRICKS");
    if (!tricksForced_ && forced && (forced[0] == '0' || forced[0] == '1')) softwareTricks_ = forced[0] == '1';
    logInfo("Renderer: GL '%s' by '%s': %s", rendererName.c_str(), vendor ? vendor : "?",
            softwareTricks_ ? "a software rasteriser, drawn with its own shortcuts" : "drawn the plain way");
    return true;
}

bool Renderer::isSoftwareRasteriser(const std::string& glRenderer) {
    std::string lower = glRenderer;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* name : render_settings::kSoftwareRenderers)
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

void Renderer::forgetGlState() {
    flush();
    blendKnown_ = false;
    blendFuncKnown_ = false;
    ShaderProgram::forgetBound();
}

void Renderer::setSoftwareTricks(bool on) {
    flush();
    tricksForced_ = true;
    softwareTricks_ = on;
}

Renderer::Target Renderer::screenTarget() const {
    Director& director = Director::instance();
    Size design = director.getWinSize();
    Rect vp = director.getViewport();
    Target t;
    t.width = design.width;
    t.height = design.height;
    t.vpX = static_cast<int>(vp.origin.x);
    t.vpY = static_cast<int>(vp.origin.y);
    t.vpW = static_cast<int>(vp.size.width);
    t.vpH = static_cast<int>(vp.size.height);
    return t;
}

void Renderer::applyTarget(const Target& t) {
    glViewport(t.vpX, t.vpY, t.vpW, t.vpH);
    // Orthographic: (0..width, 0..height) onto clip space (-1..1), column-major.
    const float sx = t.width > 0 ? 2.0f / t.width : 1.0f;
    const float sy = t.height > 0 ? 2.0f / t.height : 1.0f;
    if (mvpSerial_ == 0 || mvp_[0] != sx || mvp_[5] != sy) {
        for (float& m : mvp_) m = 0;
        mvp_[0] = sx;
        mvp_[5] = sy;
        mvp_[10] = 1.0f;
        mvp_[12] = -1.0f;
        mvp_[13] = -1.0f;
        mvp_[15] = 1.0f;
        // Programs upload it again only when this changes.
        static uint64_t serials = 0;
        mvpSerial_ = ++serials;
    }
    pixelsPerPointX_ = t.width > 0 ? static_cast<float>(t.vpW) / t.width : 1.0f;
    pixelsPerPointY_ = t.height > 0 ? static_cast<float>(t.vpH) / t.height : 1.0f;
}

void Renderer::beginFrame() {
    if (!ensureGl()) return;
    if (!targets_.empty()) {
        logWarning("Renderer: %d render target(s) still open at the start of a frame", getTargetDepth());
        targets_.clear();
    }
    runOffscreenPasses();
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    inFrame_ = true;
    drawCallsThisFrame_ = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    Size frame = Director::instance().getFrameSize();
    glViewport(0, 0, static_cast<int>(frame.width), static_cast<int>(frame.height));
    glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    glClear(GL_COLOR_BUFFER_BIT);
    current_ = screenTarget();
    applyTarget(current_);
}

void Renderer::queueOffscreenPass(std::function<void()> pass) {
    if (!pass) return;
    if (inScreenPass()) offscreenPasses_.push_back(std::move(pass));
    else pass();
}

void Renderer::runOffscreenPasses() {
    std::vector<std::function<void()>> passes;
    passes.swap(offscreenPasses_);
    for (auto& pass : passes) pass();
    flush();
}

void Renderer::endFrame() {
    flush();
    drawCallsLastFrame_ = drawCallsThisFrame_;
    inFrame_ = false;
}

int Renderer::getDrawCallsLastFrame() const { return inFrame_ ? drawCallsThisFrame_ : drawCallsLastFrame_; }

namespace {

const uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

}  // namespace

ShaderProgram* Renderer::resolve(ShaderProgram* standard, Texture2D* texture, ShaderProgram* program,
                                 BlendFunc& blend, const Vertex* vertices, int vertexCount) {
    if (!program || !program->isLinked()) program = standard;
    if (!program) return nullptr;
    if (program == standard && texture && texture->isOpaque() && blend == BlendFunc::premultiplied()) {
        // Nothing shows through an opaque picture at full opacity: drawing it
        // without blending saves the software driver reading the frame back.
        // (Only with the default program: another may make texels see-through.)
        bool solid = true;
        for (int i = 0; i < vertexCount && solid; ++i) solid = vertices[i].color.a == 255;
        if (solid) blend = BlendFunc::disabled();
    }
    return program;
}

void Renderer::drawQuad(Texture2D* texture, ShaderProgram* program, BlendFunc blend, const Vertex quad[4]) {
    if (!quad || !ensureGl()) return;
    ShaderProgram* standard = shaders_.getDefaultProgram();
    program = resolve(standard, texture, program, blend, quad, 4);
    if (!program) return;
    unsigned name = texture && texture->getName() ? texture->getName() : white_;
    bool nearest = false;
    if (program == standard && softwareTricks_) {
        bool small = isSmallQuad(quad);
        if (!small && texture && texture->getName() && isLargeQuad(quad))
            program = largePictureDrawing(*texture, quad, name, blend, nearest);
        if (openSingleTriangleBatch(name, blend, nearest)) {
            if (small) appendSingleTriangleQuad(quad);
            else appendPlainTriangles(quad, 4, kQuadIndices, 6);
            return;
        }
        // A small quad in a run of larger ones with the same picture stays in
        // that run: one draw call matters more than its one triangle.
        const Batch* last = batches_.empty() ? nullptr : &batches_.back();
        bool inRun = last && last->indexed && last->texture == name && last->program == program &&
                     last->blend == blend && !last->nearest;
        if (small && !inRun) {
            if (ShaderProgram* single = shaders_.getSingleTriangleQuadProgram()) {
                startBatch(name, single, blend, 3, false, false, texture);
                appendSingleTriangleQuad(quad);
                return;
            }
        }
    }
    startBatch(name, program, blend, 4, true, nearest, texture);
    appendIndexed(quad, 4, kQuadIndices, 6);
}

void Renderer::drawSolidRect(const AffineTransform& world, const Rect& rect, Color4B premultipliedColor,
                             BlendFunc blend) {
    if (rect.size.width <= 0 || rect.size.height <= 0) return;
    const Vec2 corners[4] = {{rect.minX(), rect.minY()},
                             {rect.maxX(), rect.minY()},
                             {rect.minX(), rect.maxY()},
                             {rect.maxX(), rect.maxY()}};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = world.apply(corners[i]);
        quad[i].x = p.x;
        quad[i].y = p.y;
        quad[i].color = premultipliedColor;
        quad[i].u = quad[i].v = 0.5f;
    }
    drawQuad(nullptr, nullptr, blend, quad);
}

void Renderer::startBatch(unsigned texture, ShaderProgram* program, BlendFunc blend, int vertexCount, bool indexed,
                          bool nearest, Texture2D* picture) {
    // An indexed submission that would not fit the 16-bit indices of this
    // piece starts the next piece: same upload, no flush, only a new vertex
    // offset. Plain triangles count from their own first vertex and fit anywhere.
    bool newPiece = indexed && vertices_.size() - pieceBase_ + static_cast<size_t>(vertexCount) > kPieceVertices;
    if (newPiece) pieceBase_ = vertices_.size();
    if (!batches_.empty() && !newPiece) {
        const Batch& last = batches_.back();
        if (last.indexed == indexed && last.texture == texture && last.program == program && last.blend == blend &&
            last.nearest == nearest)
            return;
    }
    Batch b;
    b.texture = texture;
    b.program = program;
    b.blend = blend;
    b.nearest = nearest;
    b.picture = picture && picture->getName() == texture ? picture : nullptr;
    b.indexed = indexed;
    b.firstIndex = static_cast<int>(indices_.size());
    b.firstVertex = vertices_.size();
    b.vertexBase = pieceBase_;
    batches_.push_back(b);
}

Renderer::Batch* Renderer::openSingleTriangleBatch(unsigned texture, BlendFunc blend, bool nearest) {
    if (batches_.empty()) return nullptr;
    Batch& last = batches_.back();
    return !last.indexed && last.texture == texture && last.blend == blend && last.nearest == nearest ? &last
                                                                                                      : nullptr;
}

ShaderProgram* Renderer::largePictureDrawing(const Texture2D& texture, const Vertex quad[4], unsigned name,
                                             BlendFunc blend, bool& nearest) {
    ShaderProgram* standard = shaders_.getDefaultProgram();
    // A run already open for this picture is joined as it is drawn: the
    // default program and smooth filtering draw this quad the same.
    if (!batches_.empty()) {
        const Batch& last = batches_.back();
        if (last.texture == name && last.blend == blend && !last.nearest && last.program == standard) return standard;
    }
    // Only while the default program is the built-in one (its texel-only
    // twin exists then): another may sample other than at the pixel's centre.
    ShaderProgram* plain = shaders_.getPlainPictureProgram();
    if (!plain) return standard;
    nearest = texture.isAntiAlias() && isTexelExact(texture, quad);
    bool white = true;
    for (int i = 0; i < 4 && white; ++i) white = quad[i].color == Color4B(255, 255, 255, 255);
    return white ? plain : standard;
}

bool Renderer::isLargeQuad(const Vertex quad[4]) const {
    float ex = quad[1].x - quad[0].x, ey = quad[1].y - quad[0].y, fx = quad[2].x - quad[0].x, fy = quad[2].y - quad[0].y;
    return std::fabs(ex * fy - ey * fx) * pixelsPerPointX_ * pixelsPerPointY_ >= kLargeQuadPixels;
}

bool Renderer::isTexelExact(const Texture2D& texture, const Vertex quad[4]) const {
    constexpr float kSlack = 1.0f / 128;  // of a pixel or texel
    auto same = [](float p, float q) { return std::fabs(p - q) <= kSlack; };
    auto onEdge = [](float p) { return std::fabs(p - std::nearbyint(p)) <= kSlack; };
    const float tw = static_cast<float>(texture.getPixelsWide());
    const float th = static_cast<float>(texture.getPixelsHigh());
    float x[4], y[4], u[4], v[4];
    for (int i = 0; i < 4; ++i) {
        x[i] = quad[i].x * pixelsPerPointX_;
        y[i] = quad[i].y * pixelsPerPointY_;
        u[i] = quad[i].u * tw;
        v[i] = quad[i].v * th;
    }
    // Corners bottom-left, bottom-right, top-left, top-right: upright on the
    // target, with u running along x and v along y (flips allowed).
    if (!same(y[0], y[1]) || !same(y[2], y[3]) || !same(x[0], x[2]) || !same(x[1], x[3])) return false;
    if (!same(v[0], v[1]) || !same(v[2], v[3]) || !same(u[0], u[2]) || !same(u[1], u[3])) return false;
    if (!same(std::fabs(u[1] - u[0]), std::fabs(x[1] - x[0])) || !same(std::fabs(v[2] - v[0]), std::fabs(y[2] - y[0])))
        return false;
    return onEdge(x[0]) && onEdge(y[0]) && onEdge(x[3]) && onEdge(y[3]) && onEdge(u[0]) && onEdge(v[0]);
}

bool Renderer::isSmallQuad(const Vertex quad[4]) const {
    const Vertex &a = quad[0], &b = quad[1], &c = quad[2], &d = quad[3];
    // One colour: a single triangle spreads colours over the quad otherwise than two do.
    if (!(a.color == b.color && a.color == c.color && a.color == d.color)) return false;
    float ex = b.x - a.x, ey = b.y - a.y, fx = c.x - a.x, fy = c.y - a.y;
    float pixels = std::fabs(ex * fy - ey * fx) * pixelsPerPointX_ * pixelsPerPointY_;
    if (!(pixels <= kSmallQuadPixels)) return false;
    // A parallelogram on the screen and in the texture, as anything drawn
    // through an affine transform is: the triangle carries on its edges.
    if (std::fabs(d.x - (b.x + c.x - a.x)) * pixelsPerPointX_ > 1.0f / 64 ||
        std::fabs(d.y - (b.y + c.y - a.y)) * pixelsPerPointY_ > 1.0f / 64)
        return false;
    return std::fabs(d.u - (b.u + c.u - a.u)) <= 1e-5f && std::fabs(d.v - (b.v + c.v - a.v)) <= 1e-5f;
}

void Renderer::appendSingleTriangleQuad(const Vertex quad[4]) {
    // Corners: the quad's bottom-left, then its bottom and left edges carried
    // on to twice their length (see ShaderCache::getSingleTriangleQuadProgram).
    const Vertex &a = quad[0], &b = quad[1], &c = quad[2];
    GpuVertex* out = vertices_.extend(3);
    out[0].x = a.x;
    out[0].y = a.y;
    out[0].u = a.u;
    out[0].v = a.v;
    out[1].x = 2 * b.x - a.x;
    out[1].y = 2 * b.y - a.y;
    out[1].u = 2 * b.u - a.u;
    out[1].v = 2 * b.v - a.v;
    out[2].x = 2 * c.x - a.x;
    out[2].y = 2 * c.y - a.y;
    out[2].u = 2 * c.u - a.u;
    out[2].v = 2 * c.v - a.v;
    out[0].s = out[0].t = 0;
    out[1].s = 2;
    out[1].t = 0;
    out[2].s = 0;
    out[2].t = 2;
    out[0].color = out[1].color = out[2].color = a.color;
    batches_.back().vertexCount += 3;
}

void Renderer::appendPlainTriangles(const Vertex* vertices, int vertexCount, const uint16_t* indices,
                                    int indexCount) {
    GpuVertex* out = vertices_.extend(static_cast<size_t>(indexCount));
    for (int i = 0; i < indexCount; ++i) {
        uint16_t index = indices[i];
        if (index >= vertexCount) index = 0;  // a stray index stays inside this submission
        const Vertex& v = vertices[index];
        out[i].x = v.x;
        out[i].y = v.y;
        out[i].color = v.color;
        out[i].u = v.u;
        out[i].v = v.v;
        out[i].s = out[i].t = 0;
    }
    batches_.back().vertexCount += indexCount;
}

void Renderer::appendIndexed(const Vertex* vertices, int vertexCount, const uint16_t* indices, int indexCount) {
    const uint16_t base = static_cast<uint16_t>(vertices_.size() - pieceBase_);
    GpuVertex* out = vertices_.extend(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        out[i].x = vertices[i].x;
        out[i].y = vertices[i].y;
        out[i].color = vertices[i].color;
        out[i].u = vertices[i].u;
        out[i].v = vertices[i].v;
        out[i].s = out[i].t = 0;
    }
    uint16_t* to = indices_.extend(static_cast<size_t>(indexCount));
    for (int i = 0; i < indexCount; ++i) {
        uint16_t index = indices[i];
        if (index >= vertexCount) index = 0;  // a stray index stays inside this submission
        to[i] = static_cast<uint16_t>(base + index);
    }
    batches_.back().indexCount += indexCount;
}

void Renderer::drawTriangles(Texture2D* texture, ShaderProgram* program, BlendFunc blend, const Vertex* vertices,
                             int vertexCount, const uint16_t* indices, int indexCount) {
    if (!vertices || !indices || vertexCount <= 0 || indexCount <= 0) return;
    if (static_cast<size_t>(vertexCount) > kMaxVertices) {
        logError("Renderer: %d vertices in one submission is more than %zu", vertexCount, kMaxVertices);
        return;
    }
    if (!ensureGl()) return;
    ShaderProgram* standard = shaders_.getDefaultProgram();
    program = resolve(standard, texture, program, blend, vertices, vertexCount);
    if (!program) return;
    unsigned name = texture && texture->getName() ? texture->getName() : white_;
    if (program == standard && openSingleTriangleBatch(name, blend)) {
        appendPlainTriangles(vertices, vertexCount, indices, indexCount);
        return;
    }
    startBatch(name, program, blend, vertexCount, true, false, texture);
    appendIndexed(vertices, vertexCount, indices, indexCount);
}

void Renderer::applyBlend(BlendFunc blend) {
    // (ONE, ZERO) is no blending at all: the source replaces what is there.
    const bool on = blend != BlendFunc::disabled();
    if (!blendKnown_ || on != blendOn_) {
        if (on) glEnable(GL_BLEND);
        else glDisable(GL_BLEND);
        blendOn_ = on;
    }
    if (on && (!blendFuncKnown_ || blend != blendFunc_)) {
        glBlendFunc(blend.src, blend.dst);
        blendFunc_ = blend;
        blendFuncKnown_ = true;
    }
    blendKnown_ = true;
}

void Renderer::flush() {
    if (batches_.empty()) {
        vertices_.clear();
        indices_.clear();
        pieceBase_ = 0;
        return;
    }
    // One upload of everything batched, whatever the pieces.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(GpuVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    if (!indices_.empty())
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint16_t)),
                     indices_.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(ShaderProgram::kAttribPosition);
    glEnableVertexAttribArray(ShaderProgram::kAttribColor);
    glEnableVertexAttribArray(ShaderProgram::kAttribTexCoord);
    // Other programs see two texture coordinates, as they declare them; the
    // single-triangle program sees the corner behind them.
    auto pointAt = [](size_t firstVertex, bool withCorner) {
        const size_t at = firstVertex * sizeof(GpuVertex);
        glVertexAttribPointer(ShaderProgram::kAttribPosition, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                              reinterpret_cast<const void*>(at + offsetof(GpuVertex, x)));
        glVertexAttribPointer(ShaderProgram::kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex),
                              reinterpret_cast<const void*>(at + offsetof(GpuVertex, color)));
        glVertexAttribPointer(ShaderProgram::kAttribTexCoord, withCorner ? 4 : 2, GL_FLOAT, GL_FALSE,
                              sizeof(GpuVertex), reinterpret_cast<const void*>(at + offsetof(GpuVertex, u)));
    };
    size_t pointed = batches_.front().vertexBase;
    bool corner = !batches_.front().indexed;
    pointAt(pointed, corner);
    ShaderProgram* used = nullptr;
    unsigned bound = 0;
    for (const Batch& b : batches_) {
        if (b.indexed ? b.indexCount == 0 : b.vertexCount == 0) continue;
        if (b.vertexBase != pointed || b.indexed == corner) {
            pointed = b.vertexBase;
            corner = !b.indexed;
            pointAt(pointed, corner);
        }
        if (b.program != used) {
            b.program->use(mvp_, mvpSerial_);
            used = b.program;
            bound = 0;  // a program's extra samplers may have bound other textures
        }
        if (b.texture != bound) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, b.texture);
            bound = b.texture;
        }
        // A texel-exact batch of a smooth picture samples nearest; the
        // picture is set back only when it is next drawn otherwise, so a
        // picture always drawn texel-exact costs no filter change a frame.
        if (b.picture) b.picture->sampleBoundAs(!b.nearest && b.picture->isAntiAlias());
        else if (b.nearest) Texture2D::filterBound(false);
        applyBlend(b.blend);
        if (b.indexed)
            glDrawElements(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(static_cast<uintptr_t>(b.firstIndex) * sizeof(uint16_t)));
        else
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.firstVertex - b.vertexBase), b.vertexCount);
        if (b.nearest && !b.picture) Texture2D::filterBound(true);  // the warm-up's own pictures
        ++drawCallsThisFrame_;
        ++drawCallsTotal_;
        ++renderCounts().drawCalls;
    }
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    pieceBase_ = 0;
}

namespace {

// A tiny smooth-filtered picture of the given shape, for the warm-up.
unsigned makeWarmUpPicture(int width, int height) {
    unsigned name = 0;
    glGenTextures(1, &name);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 37 % 256);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

// An 8x8 canvas in the format of the game's (RGBA) or the photo's (RGB565), bound as a framebuffer.
unsigned makeWarmUpCanvas(bool rgb565, unsigned& framebuffer) {
    unsigned canvas = 0;
    glGenTextures(1, &canvas);
    glBindTexture(GL_TEXTURE_2D, canvas);
    if (rgb565)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 8, 8, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, nullptr);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, canvas, 0);
    return canvas;
}

}  // namespace

void Renderer::warmUp() {
    if (!ensureGl()) return;
    ShaderProgram* program = shaders_.getDefaultProgram();
    if (!program) return;
    // The shortcuts' programs and nearest sampling only where they are used.
    ShaderProgram* single = softwareTricks_ ? shaders_.getSingleTriangleQuadProgram() : nullptr;
    ShaderProgram* plain = softwareTricks_ ? shaders_.getPlainPictureProgram() : nullptr;
    const std::vector<bool> samplings = softwareTricks_ ? std::vector<bool>{false, true} : std::vector<bool>{false};
    // The driver's code differs with each side of a picture being a power of
    // two or not (nearly all of the game's are not), with its filtering
    // (texel-exact quads sample nearest), the blend and the target's format.
    const int shapes[4][2] = {{2, 2}, {3, 5}, {2, 5}, {3, 2}};
    unsigned pictures[4];
    for (int i = 0; i < 4; ++i) pictures[i] = makeWarmUpPicture(shapes[i][0], shapes[i][1]);
    unsigned canvasFbo = 0, photoFbo = 0;
    unsigned canvas = makeWarmUpCanvas(false, canvasFbo);
    unsigned photo = makeWarmUpCanvas(true, photoFbo);

    // Pictures are mostly drawn blended or, when opaque, not at all, tinted
    // or in white; the other blends (particles, erasing) with whole pictures
    // and solid colour.
    const BlendFunc common[] = {BlendFunc::premultiplied(), BlendFunc::disabled()};
    const BlendFunc other[] = {BlendFunc::additive(), BlendFunc{0x0302, 0x0303} /* SRC_ALPHA, ONE_MINUS_SRC_ALPHA */,
                               BlendFunc{1, 1}, BlendFunc{0, 0x0303} /* ZERO, ONE_MINUS_SRC_ALPHA */};
    auto draw = [this](unsigned texture, ShaderProgram* with, BlendFunc blend, bool nearest, bool oneTriangle) {
        Vertex quad[4];
        const float corners[4][2] = {{0, 0}, {8, 0}, {0, 8}, {8, 8}};
        for (int i = 0; i < 4; ++i) {
            quad[i].x = corners[i][0];
            quad[i].y = corners[i][1];
            quad[i].u = corners[i][0] / 8;
            quad[i].v = corners[i][1] / 8;
            quad[i].color = Color4B(200, 180, 160, 200);
        }
        if (oneTriangle) {
            startBatch(texture, with, blend, 3, false);
            appendSingleTriangleQuad(quad);
        } else {
            startBatch(texture, with, blend, 4, true, nearest);
            appendIndexed(quad, 4, kQuadIndices, 6);
        }
        flush();
    };
    Target saved = current_;
    Target small;
    small.width = small.height = 8;
    small.vpW = small.vpH = 8;
    for (unsigned target : {canvasFbo, 0u}) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        current_ = small;
        applyTarget(current_);
        for (unsigned picture : pictures) {
            for (bool nearest : samplings) {
                if (plain)
                    for (const BlendFunc& blend : common) draw(picture, plain, blend, nearest, false);
                // Tinted or fading, blended.
                draw(picture, program, BlendFunc::premultiplied(), nearest, false);
            }
        }
        for (const BlendFunc& blend : common) draw(white_, program, blend, false, false);
        for (unsigned texture : {pictures[0], pictures[1], white_})
            for (const BlendFunc& blend : other) draw(texture, program, blend, false, false);
        // Small quads (particles) as one triangle each.
        if (single)
            for (unsigned texture : {pictures[0], pictures[1], white_})
                for (const BlendFunc& blend : {BlendFunc::premultiplied(), BlendFunc::additive()})
                    draw(texture, single, blend, false, true);
    }
    // The photo's canvas takes the windows' pictures as they are, or the
    // framed picture, opaque, pixel for pixel.
    glBindFramebuffer(GL_FRAMEBUFFER, photoFbo);
    for (unsigned picture : pictures)
        for (bool nearest : samplings)
            for (const BlendFunc& blend : common) draw(picture, plain ? plain : program, blend, nearest, false);

    // A screen's first draw, its background colour, as a frame draws it (the
    // frame's own set-up included): the quads above leave the driver building
    // code for this one in the first frame of a first run (docs/bench.md).
    current_ = saved;
    beginFrame();
    Size frame = Director::instance().getFrameSize();
    if (LayerColor* background = LayerColor::create(Color4B(255, 248, 236, 255), frame.width, frame.height))
        background->visit(this, AffineTransform::identity());
    endFrame();

    glFinish();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glDeleteFramebuffers(1, &canvasFbo);
    glDeleteFramebuffers(1, &photoFbo);
    glDeleteTextures(1, &canvas);
    glDeleteTextures(1, &photo);
    glDeleteTextures(4, pictures);
    current_ = saved;
    if (current_.vpW > 0) applyTarget(current_);
    drawCallsThisFrame_ = 0;
    logGlError("Renderer::warmUp");
}

void Renderer::pushTarget(float width, float height, int viewportPixelsW, int viewportPixelsH) {
    flush();
    targets_.push_back(current_.vpW > 0 ? current_ : screenTarget());
    Target t;
    t.width = width;
    t.height = height;
    t.vpW = viewportPixelsW;
    t.vpH = viewportPixelsH;
    current_ = t;
    applyTarget(current_);
}

void Renderer::popTarget() {
    flush();
    if (targets_.empty()) {
        logWarning("Renderer: popTarget without a matching pushTarget");
        return;
    }
    current_ = targets_.back();
    targets_.pop_back();
    applyTarget(current_);
}

void Renderer::clear(const Color4F& color) {
    flush();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace kiln
