#include "kiln/render/renderer.h"

#include <cstddef>
#include <vector>

#include "kiln/base/log.h"
#include "kiln/core/director.h"
#include "kiln/core/scene.h"
#include "kiln/render/gl.h"
#include "kiln/render/shader_cache.h"
#include "kiln/render/shader_program.h"
#include "kiln/render/texture2d.h"

namespace kiln {

namespace {

Renderer* gInstance = nullptr;
constexpr size_t kMaxVertices = 65535;
// 16-bit indices reach this many vertices of one piece.
constexpr size_t kPieceVertices = 65536;

}  // namespace

bool logGlError(const char* where) {
    GLenum error = glGetError();
    if (error == GL_NO_ERROR) return false;
    logError("OpenGL error 0x%04X in %s", static_cast<unsigned>(error), where);
    while (glGetError() != GL_NO_ERROR) {
    }
    return true;
}

Renderer::Renderer() {
    gInstance = this;
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

Renderer::~Renderer() {
    if (glReady_) {
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
        glDeleteTextures(1, &white_);
        // Programs belong to this context; the cache must not hand them out after it.
        ShaderCache::instance().removeAllPrograms();
    }
    if (gInstance == this) gInstance = nullptr;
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

bool Renderer::ensureGl() {
    if (glReady_) return true;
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
    return true;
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
    for (float& m : mvp_) m = 0;
    mvp_[0] = t.width > 0 ? 2.0f / t.width : 1.0f;
    mvp_[5] = t.height > 0 ? 2.0f / t.height : 1.0f;
    mvp_[10] = 1.0f;
    mvp_[12] = -1.0f;
    mvp_[13] = -1.0f;
    mvp_[15] = 1.0f;
}

void Renderer::beginFrame() {
    if (!ensureGl()) return;
    if (!targets_.empty()) {
        logWarning("Renderer: %d render target(s) still open at the start of a frame", getTargetDepth());
        targets_.clear();
    }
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

void Renderer::endFrame() {
    flush();
    drawCallsLastFrame_ = drawCallsThisFrame_;
    inFrame_ = false;
}

int Renderer::getDrawCallsLastFrame() const { return inFrame_ ? drawCallsThisFrame_ : drawCallsLastFrame_; }

void Renderer::drawQuad(Texture2D* texture, ShaderProgram* program, BlendFunc blend, const Vertex quad[4]) {
    static const uint16_t kQuad[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(texture, program, blend, quad, 4, kQuad, 6);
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

void Renderer::startBatch(Texture2D* texture, ShaderProgram* program, BlendFunc blend, int vertexCount) {
    // A submission that would not fit the 16-bit indices of this piece starts
    // the next piece: same upload, no flush, only a new vertex offset.
    bool newPiece = vertices_.size() - pieceBase_ + static_cast<size_t>(vertexCount) > kPieceVertices;
    if (newPiece) pieceBase_ = vertices_.size();
    unsigned name = texture && texture->getName() ? texture->getName() : white_;
    if (!batches_.empty() && !newPiece) {
        Batch& last = batches_.back();
        if (last.texture == name && last.program == program && last.blend == blend) return;
    }
    Batch b;
    b.texture = name;
    b.program = program;
    b.blend = blend;
    b.firstIndex = static_cast<int>(indices_.size());
    b.vertexBase = pieceBase_;
    batches_.push_back(b);
}

void Renderer::drawTriangles(Texture2D* texture, ShaderProgram* program, BlendFunc blend, const Vertex* vertices,
                             int vertexCount, const uint16_t* indices, int indexCount) {
    if (!vertices || !indices || vertexCount <= 0 || indexCount <= 0) return;
    if (static_cast<size_t>(vertexCount) > kMaxVertices) {
        logError("Renderer: %d vertices in one submission is more than %zu", vertexCount, kMaxVertices);
        return;
    }
    if (!ensureGl()) return;
    if (!program || !program->isLinked()) program = ShaderCache::instance().getDefaultProgram();
    if (!program) return;
    if (texture && texture->isOpaque() && blend == BlendFunc::premultiplied() &&
        program == ShaderCache::instance().getDefaultProgram()) {
        // Nothing shows through an opaque picture at full opacity: drawing it
        // without blending saves the software driver reading the frame back.
        // (Only with the default program: another may make texels see-through.)
        bool solid = true;
        for (int i = 0; i < vertexCount && solid; ++i) solid = vertices[i].color.a == 255;
        if (solid) blend = BlendFunc::disabled();
    }
    startBatch(texture, program, blend, vertexCount);
    size_t base = vertices_.size() - pieceBase_;
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    for (int i = 0; i < indexCount; ++i) {
        uint16_t index = indices[i];
        if (index >= vertexCount) index = 0;  // a stray index stays inside this submission
        indices_.push_back(static_cast<uint16_t>(base + index));
    }
    batches_.back().indexCount += indexCount;
}

void Renderer::flush() {
    if (batches_.empty()) {
        vertices_.clear();
        indices_.clear();
        pieceBase_ = 0;
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint16_t)),
                 indices_.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(ShaderProgram::kAttribPosition);
    glEnableVertexAttribArray(ShaderProgram::kAttribColor);
    glEnableVertexAttribArray(ShaderProgram::kAttribTexCoord);
    auto pointAt = [](size_t firstVertex) {
        const size_t at = firstVertex * sizeof(Vertex);
        glVertexAttribPointer(ShaderProgram::kAttribPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(at + offsetof(Vertex, x)));
        glVertexAttribPointer(ShaderProgram::kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<const void*>(at + offsetof(Vertex, color)));
        glVertexAttribPointer(ShaderProgram::kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(at + offsetof(Vertex, u)));
    };
    size_t pointed = batches_.front().vertexBase;
    pointAt(pointed);
    glEnable(GL_BLEND);
    ShaderProgram* used = nullptr;
    unsigned bound = 0;
    BlendFunc blend;
    bool blendSet = false;
    for (const Batch& b : batches_) {
        if (b.indexCount == 0) continue;
        if (b.vertexBase != pointed) {
            pointed = b.vertexBase;
            pointAt(pointed);
        }
        if (b.program != used) {
            b.program->use(mvp_);
            used = b.program;
            bound = 0;  // a program's extra samplers may have bound other textures
        }
        if (b.texture != bound) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, b.texture);
            bound = b.texture;
        }
        if (!blendSet || !(b.blend == blend)) {
            glBlendFunc(b.blend.src, b.blend.dst);
            blend = b.blend;
            blendSet = true;
        }
        glDrawElements(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(b.firstIndex) * sizeof(uint16_t)));
        ++drawCallsThisFrame_;
        ++drawCallsTotal_;
    }
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    pieceBase_ = 0;
}

void Renderer::warmUp() {
    if (!ensureGl()) return;
    ShaderProgram* program = ShaderCache::instance().getDefaultProgram();
    if (!program) return;
    // A smooth-filtered picture like the game's, beside the nearest-filtered white texel.
    unsigned smooth = 0;
    glGenTextures(1, &smooth);
    const uint8_t pixels[16] = {255, 255, 255, 255, 0, 0, 0, 0, 255, 0, 0, 128, 0, 255, 0, 255};
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, smooth);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The driver's code differs for pictures whose sides are not powers of two
    // (nearly all of the game's).
    unsigned npot = 0;
    glGenTextures(1, &npot);
    std::vector<uint8_t> npotPixels(3 * 5 * 4, 200);
    glBindTexture(GL_TEXTURE_2D, npot);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 3, 5, 0, GL_RGBA, GL_UNSIGNED_BYTE, npotPixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    unsigned canvas = 0, fbo = 0;
    glGenTextures(1, &canvas);
    glBindTexture(GL_TEXTURE_2D, canvas);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, canvas, 0);

    const BlendFunc blends[] = {BlendFunc::premultiplied(), BlendFunc::additive(), BlendFunc::disabled(),
                                BlendFunc{0x0302, 0x0303} /* SRC_ALPHA, ONE_MINUS_SRC_ALPHA */, BlendFunc{1, 1}};
    const unsigned fbos[] = {fbo, 0};
    Target saved = current_;
    for (unsigned target : fbos) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        Target t;
        t.width = t.height = 8;
        t.vpW = t.vpH = 8;
        current_ = t;
        applyTarget(current_);
        for (unsigned texture : {white_, smooth, npot}) {
            for (const BlendFunc& blend : blends) {
                Vertex quad[4];
                const float corners[4][2] = {{0, 0}, {8, 0}, {0, 8}, {8, 8}};
                for (int i = 0; i < 4; ++i) {
                    quad[i].x = corners[i][0];
                    quad[i].y = corners[i][1];
                    quad[i].u = corners[i][0] / 8;
                    quad[i].v = corners[i][1] / 8;
                    quad[i].color = Color4B(200, 180, 160, 200);
                }
                static const uint16_t kQuad[6] = {0, 1, 2, 2, 1, 3};
                startBatch(nullptr, program, blend, 4);
                batches_.back().texture = texture;
                size_t base = vertices_.size() - pieceBase_;
                vertices_.insert(vertices_.end(), quad, quad + 4);
                for (uint16_t index : kQuad) indices_.push_back(static_cast<uint16_t>(base + index));
                batches_.back().indexCount += 6;
                flush();
            }
        }
    }
    glFinish();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &canvas);
    glDeleteTextures(1, &smooth);
    glDeleteTextures(1, &npot);
    current_ = saved;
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
