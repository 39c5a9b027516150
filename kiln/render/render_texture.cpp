#include "kiln/render/render_texture.h"

#include <cstring>

#include "kiln/base/log.h"
#include "kiln/files/file_utils.h"
#include "kiln/render/canvas_pool.h"
#include "kiln/render/gl.h"
#include "kiln/render/render_counters.h"
#include "kiln/render/renderer.h"

namespace kiln {

RenderTexture* RenderTexture::create(int pixelsWide, int pixelsHigh, PixelFormat format) {
    auto* rt = new RenderTexture();
    if (!rt->initWithSize(pixelsWide, pixelsHigh, format)) {
        rt->release();
        return nullptr;
    }
    rt->autorelease();
    return rt;
}

RenderTexture::~RenderTexture() {
    if (!fbo_) return;
    if (fromPool_) CanvasPool::instance().giveBack(fbo_);
    else glDeleteFramebuffers(1, &fbo_);
}

bool RenderTexture::initWithSize(int pixelsWide, int pixelsHigh, PixelFormat format) {
    if (pixelsWide <= 0 || pixelsHigh <= 0) {
        logError("RenderTexture: size %dx%d is not possible", pixelsWide, pixelsHigh);
        return false;
    }
    if (Renderer* r = Renderer::instance()) r->flush();
    auto* texture = new Texture2D();
    bool ok = texture->initWithData(nullptr, format, pixelsWide, pixelsHigh);
    RefPtr<Texture2D> held(texture);
    texture->release();
    if (!ok) {
        logError("RenderTexture: cannot make a %dx%d texture", pixelsWide, pixelsHigh);
        return false;
    }
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    unsigned fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->getName(), 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        // A new canvas starts transparent rather than undefined.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logError("RenderTexture: framebuffer %dx%d %s is incomplete (0x%04X)", pixelsWide, pixelsHigh,
                 format == PixelFormat::RGB565 ? "RGB565" : "RGBA8888", static_cast<unsigned>(status));
        glDeleteFramebuffers(1, &fbo);
        return false;
    }
    attach(fbo, texture, format);
    return true;
}

void RenderTexture::attach(unsigned fbo, Texture2D* texture, PixelFormat format) {
    if (fbo_ && fbo_ != fbo) {
        if (fromPool_) CanvasPool::instance().giveBack(fbo_);
        else glDeleteFramebuffers(1, &fbo_);
    }
    fbo_ = fbo;
    texture_ = texture;
    width_ = texture->getPixelsWide();
    height_ = texture->getPixelsHigh();
    format_ = format;
    if (sprite_) removeChild(sprite_);
    sprite_ = Sprite::createWithTexture(texture_.get());
    sprite_->setFlippedY(true);
    addChild(sprite_);
}

void RenderTexture::begin() {
    Renderer* renderer = Renderer::instance();
    if (!fbo_ || !renderer) {
        logError("RenderTexture: begin without %s", fbo_ ? "a renderer" : "a framebuffer");
        return;
    }
    if (renderer->inScreenPass()) ++renderCounts().screenPassBreaks;
    renderer->flush();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    previousFbos_.push_back(previous);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    Size points = getPointSize();
    renderer->pushTarget(points.width, points.height, width_, height_);
    ++drawing_;
}

Size RenderTexture::getPointSize() const {
    // points_ counts only when both sides are positive. Otherwise one point is one pixel, and a
    // 640x960 canvas reports 640x960.
    if (points_.width > 0 && points_.height > 0) return points_;
    return Size(static_cast<float>(width_), static_cast<float>(height_));
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    // After a failed begin, clear would find drawing_ at 0 and try begin again, logging the same
    // error twice.
    if (drawing_ > 0) clear(r, g, b, a);
}

void RenderTexture::end() {
    Renderer* renderer = Renderer::instance();
    if (drawing_ <= 0 || !renderer) {
        logWarning("RenderTexture: end without begin");
        return;
    }
    // Undoes begin in reverse order: the renderer leaves the target while this canvas is still
    // bound, then the earlier framebuffer returns.
    renderer->popTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbos_.back()));
    previousFbos_.pop_back();
    --drawing_;
}

void RenderTexture::clear(float r, float g, float b, float a) {
    // Outside begin and end the call wraps itself in a pair of its own.
    bool wrap = drawing_ == 0;
    if (wrap) begin();
    if (drawing_ == 0) return;
    GLint current = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &current);
    // Another canvas may have begun inside this one. With A begun and then B, clearing A binds A
    // for the clear and then goes back to B.
    if (static_cast<unsigned>(current) != fbo_) glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // The arguments are straight alpha and the canvas is premultiplied: (1, 0, 0, 0.5) clears to
    // (0.5, 0, 0, 0.5).
    Renderer::instance()->clear(Color4F(r * a, g * a, b * a, a));
    if (static_cast<unsigned>(current) != fbo_) glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(current));
    if (wrap) end();
}

void RenderTexture::drawNode(Node* node) {
    if (!node) return;
    bool wrap = drawing_ == 0;
    if (wrap) begin();
    if (drawing_ == 0) return;
    // Starts from identity, so the transforms of the nodes above `node` are not passed in.
    node->visit(Renderer::instance(), AffineTransform::identity());
    if (wrap) end();
}

// Rows come bottom first, as GL stores them, unless flipRows is set. Colours stay premultiplied.
bool RenderTexture::readPixels(std::vector<uint8_t>& rgba, bool flipRows) {
    rgba.resize(static_cast<size_t>(width_) * height_ * 4);
    return readInto(rgba.data(), flipRows);
}

namespace {

// A canvas's framebuffer bound for reading while this lives (what is batched
// drawn first), then the one bound before it again.
class BoundForReading {
public:
    explicit BoundForReading(unsigned fbo) {
        if (Renderer* r = Renderer::instance()) r->flush();
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        countReadBack();
    }
    ~BoundForReading() { glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_)); }
    BoundForReading(const BoundForReading&) = delete;
    BoundForReading& operator=(const BoundForReading&) = delete;

private:
    GLint previous_ = 0;
};

}  // namespace

// `rgba` must have room for width_ * height_ * 4 bytes.
bool RenderTexture::readInto(uint8_t* rgba, bool flipRows) {
    if (!fbo_) {
        logError("RenderTexture: nothing to read back");
        return false;
    }
    size_t rowBytes = static_cast<size_t>(width_) * 4;
    {
        // The inner block ends right after the read, so the earlier framebuffer is bound again
        // before any return below.
        BoundForReading bound(fbo_);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    }
    if (logGlError("RenderTexture::readPixels")) return false;
    if (flipRows) {
        std::vector<uint8_t> row(rowBytes);
        // Swaps rows from both ends towards the middle: with 5 rows, 0 and 4 then 1 and 3 change
        // places, and row 2 stays.
        for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
            uint8_t* a = rgba + static_cast<size_t>(top) * rowBytes;
            uint8_t* b = rgba + static_cast<size_t>(bottom) * rowBytes;
            std::memcpy(row.data(), a, rowBytes);
            std::memcpy(a, b, rowBytes);
            std::memcpy(b, row.data(), rowBytes);
        }
    }
    return true;
}

// `y` counts from the bottom row, as in GL, and the rows come back bottom first.
bool RenderTexture::readPixelsRect(int x, int y, int w, int h, std::vector<uint8_t>& rgba) {
    if (!fbo_) {
        logError("RenderTexture: nothing to read back");
        return false;
    }
    // The rectangle must lie wholly inside: on a 640-wide canvas, x = 600 with w = 100 reaches 700
    // and is refused, not trimmed.
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width_ || y + h > height_) {
        logError("RenderTexture: %dx%d at (%d, %d) does not lie on the %dx%d canvas", w, h, x, y, width_, height_);
        return false;
    }
    rgba.resize(static_cast<size_t>(w) * h * 4);
    {
        BoundForReading bound(fbo_);
        glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }
    return !logGlError("RenderTexture::readPixelsRect");
}

// `format` tells the caller which layout `out` received. Rows are bottom first, so an RGB565
// result fits Image::initWithRgb565.
bool RenderTexture::readNativePixels(std::vector<uint8_t>& out, PixelFormat& format) {
    if (!fbo_) {
        logError("RenderTexture: nothing to read back");
        return false;
    }
    {
        BoundForReading bound(fbo_);
        bool packed = false;
        if (format_ == PixelFormat::RGB565) {
            // What the driver reads back as it is, asked of the framebuffer bound.
            GLint readFormat = 0, readType = 0;
            glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &readFormat);
            glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &readType);
            packed = readFormat == GL_RGB && readType == GL_UNSIGNED_SHORT_5_6_5;
        }
        // RGBA with unsigned bytes is the pair ES 2.0 always accepts, so it serves whenever the
        // packed layout is not on offer.
        format = packed ? PixelFormat::RGB565 : PixelFormat::RGBA8888;
        out.resize(static_cast<size_t>(width_) * height_ * Texture2D::bytesPerPixel(format));
        if (packed)
            glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, out.data());
        else
            glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    }
    return !logGlError("RenderTexture::readNativePixels");
}

Image* RenderTexture::createImage(bool flipRows) {
    if (!fbo_) {
        logError("RenderTexture: nothing to read back");
        return nullptr;
    }
    auto* image = makeAutoreleased<Image>();
    // The image is marked premultiplied because the canvas is, and the read goes straight into its
    // pixels without a second buffer.
    if (!image->initWithSize(width_, height_, true) || !readInto(image->getData(), flipRows)) return nullptr;
    return image;
}

bool RenderTexture::saveToFile(const std::string& name, bool withAlpha) {
    std::string rest = name;
    while (!rest.empty() && rest[0] == '/') rest.erase(0, 1);
    // The added slashes let one search find ".." as a whole path part at the start, middle or end.
    // "a/../b.png" is refused, while "a..b.png" is accepted.
    if (rest.empty() || ("/" + rest + "/").find("/../") != std::string::npos) {
        logError("RenderTexture: '%s' is not a file name inside the writable directory", name.c_str());
        return false;
    }
    std::string dir = FileUtils::instance().writablePath();
    if (dir.empty()) {
        logError("RenderTexture: cannot save '%s': no writable directory is set", name.c_str());
        return false;
    }
    if (dir.back() != '/') dir += '/';
    return saveToFilePath(dir + rest, withAlpha);
}

bool RenderTexture::saveToFilePath(const std::string& path, bool withAlpha) {
    // Checked before the read-back, which makes the CPU wait for the GPU, so a wrong name costs
    // nothing.
    if (Image::formatForPath(path) == ImageFormat::Unknown) {
        logError("RenderTexture: cannot save '%s': the name must end in .png, .jpg or .jpeg", path.c_str());
        return false;
    }
    // Flipped because Image and the encoders expect the top row first.
    Image* image = createImage(true);
    if (!image) return false;
    return image->saveToFile(path, withAlpha);
}

}  // namespace kiln
