#include "kiln/render/canvas_pool.h"

#include "kiln/base/log.h"
#include "kiln/render/gl.h"
#include "kiln/render/render_settings.h"
#include "kiln/render/render_texture.h"
#include "kiln/render/renderer.h"

namespace kiln {

namespace {

// To transparent, as a new canvas starts (what is batched for the target bound is drawn first).
void clearCanvas(unsigned fbo) {
    if (Renderer* r = Renderer::instance()) r->flush();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

}  // namespace

CanvasPool& CanvasPool::instance() {
    // Never destroyed: it holds GL objects, and the GL context lives to the end of the process.
    static auto* pool = new CanvasPool();
    return *pool;
}

bool CanvasPool::isFree(const Kept& k) const {
    // Only the pool holds the texture: no canvas node, sprite or program uses it.
    return !k.lent && k.texture && k.texture->referenceCount() == 1;
}

int CanvasPool::freeCount() const {
    int n = 0;
    for (const Kept& k : kept_) n += isFree(k) ? 1 : 0;
    return n;
}

RenderTexture* CanvasPool::take(int pixelsWide, int pixelsHigh, PixelFormat format) {
    for (Kept& k : kept_) {
        if (!isFree(k) || k.width != pixelsWide || k.height != pixelsHigh || k.format != format) continue;
        auto* rt = new RenderTexture();
        k.lent = true;
        rt->fromPool_ = true;
        k.texture->setAntiAliasTexParameters();
        k.texture->setOpaque(false);
        rt->attach(k.fbo, k.texture.get(), format);
        rt->autorelease();
        clearCanvas(k.fbo);
        return rt;
    }
    auto* rt = new RenderTexture();
    if (!rt->initWithSize(pixelsWide, pixelsHigh, format)) {  // logged
        rt->release();
        return nullptr;
    }
    adopt(rt->fbo_, rt->getTexture(), pixelsWide, pixelsHigh, format);
    rt->fromPool_ = true;
    rt->autorelease();
    trimFree();
    return rt;
}

void CanvasPool::reserve(int pixelsWide, int pixelsHigh, PixelFormat format, int count) {
    int have = 0;
    for (const Kept& k : kept_)
        if (isFree(k) && k.width == pixelsWide && k.height == pixelsHigh && k.format == format) ++have;
    for (; have < count; ++have) {
        RefPtr<RenderTexture> made(take(pixelsWide, pixelsHigh, format));
        if (!made) return;
        // Its storage goes back as `made` lets go (the autorelease pool's
        // reference with it, at the end of the frame).
    }
}

void CanvasPool::adopt(unsigned fbo, Texture2D* texture, int w, int h, PixelFormat format) {
    Kept k;
    k.fbo = fbo;
    k.texture = texture;
    k.width = w;
    k.height = h;
    k.format = format;
    k.lent = true;
    kept_.push_back(k);
}

void CanvasPool::giveBack(unsigned fbo) {
    for (Kept& k : kept_)
        if (k.fbo == fbo) {
            k.lent = false;
            return;
        }
    glDeleteFramebuffers(1, &fbo);  // not the pool's after all
}

void CanvasPool::trimFree() {
    // The oldest free ones go first.
    int spare = freeCount() - render_settings::kCanvasPoolMaxFree;
    for (auto it = kept_.begin(); spare > 0 && it != kept_.end();) {
        if (!isFree(*it)) {
            ++it;
            continue;
        }
        glDeleteFramebuffers(1, &it->fbo);
        it = kept_.erase(it);
        --spare;
    }
}

void CanvasPool::dropFree() {
    for (auto it = kept_.begin(); it != kept_.end();) {
        if (!isFree(*it)) {
            ++it;
            continue;
        }
        glDeleteFramebuffers(1, &it->fbo);
        it = kept_.erase(it);
    }
}

}  // namespace kiln
