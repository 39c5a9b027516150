#include "kiln/render/texture2d.h"

#include <vector>

#include "kiln/base/log.h"
#include "kiln/render/gl.h"
#include "kiln/render/image.h"
#include "kiln/render/render_counters.h"
#include "kiln/render/texture_preloader.h"

namespace kiln {

namespace {

std::vector<uint16_t> packRgb565(const uint8_t* rgba, size_t pixels) {
    std::vector<uint16_t> out(pixels);
    for (size_t i = 0; i < out.size(); ++i) {
        const uint8_t* p = &rgba[i * 4];
        // Keeps the top 5, 6 and 5 bits of red, green and blue: (255, 128, 64) gives 31, 32 and 8,
        // packed as 0xFC08.
        out[i] = static_cast<uint16_t>(((p[0] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[2] >> 3));
    }
    return out;
}

}  // namespace

Texture2D* Texture2D::createWithImage(const Image* image, PixelFormat format) {
    if (!image) {
        logError("Texture2D: no picture given");
        return nullptr;
    }
    auto* texture = new Texture2D();
    if (!texture->initWithImage(*image, format)) {
        texture->release();
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D() {
    // A texture that never got a name owns nothing in GL. Otherwise the last release must come
    // while the GL context is current.
    if (name_) glDeleteTextures(1, &name_);
}

bool Texture2D::initWithImage(const Image& image, PixelFormat format) {
    if (image.isEmpty()) {
        logError("Texture2D: the picture is empty");
        return false;
    }
    bool opaque = !image.hasAlpha();
    bool made = false;
    if (image.hasPremultipliedAlpha() || !image.hasAlpha()) {
        // Having an alpha channel does not mean using it, so the pixels are scanned; one alpha
        // below 255 makes the picture not opaque.
        if (!opaque) opaque = isOpaqueRgba(image.getData(), image.getDataLen());
        made = initWithPremultiplied(image.getData(), image.getWidth(), image.getHeight(), format);
    } else {
        // The picture is const, so straight alpha is multiplied into a copy, and the same pass
        // tells whether every pixel was opaque.
        std::vector<uint8_t> rgba(image.getData(), image.getData() + image.getDataLen());
        opaque = premultiplyRgba(rgba.data(), rgba.size());
        made = initWithPremultiplied(rgba.data(), image.getWidth(), image.getHeight(), format);
    }
    opaque_ = made && opaque;
    return made;
}

bool Texture2D::initWithPremultiplied(const uint8_t* rgba, int pixelsWide, int pixelsHigh, PixelFormat format) {
    if (format == PixelFormat::RGB565) {
        // A negative side counts as 0 here, giving an empty buffer; initWithData then refuses the
        // size. The buffer can go after the call, as GL copies the pixels.
        std::vector<uint16_t> packed =
            packRgb565(rgba, static_cast<size_t>(pixelsWide > 0 ? pixelsWide : 0) * (pixelsHigh > 0 ? pixelsHigh : 0));
        return initWithData(packed.data(), format, pixelsWide, pixelsHigh);
    }
    return initWithData(rgba, format, pixelsWide, pixelsHigh);
}

bool Texture2D::initWithData(const void* pixels, PixelFormat format, int pixelsWide, int pixelsHigh) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (pixelsWide <= 0 || pixelsHigh <= 0 || (maxSize > 0 && (pixelsWide > maxSize || pixelsHigh > maxSize))) {
        logError("Texture2D: size %dx%d is not possible (GL limit %d)", pixelsWide, pixelsHigh, maxSize);
        return false;
    }
    if (!name_) glGenTextures(1, &name_);
    if (!name_) {
        logError("Texture2D: no GL context to make a %dx%d texture in", pixelsWide, pixelsHigh);
        return false;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (format == PixelFormat::RGB565)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, pixelsWide, pixelsHigh, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, pixels);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixelsWide, pixelsHigh, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    width_ = pixelsWide;
    height_ = pixelsHigh;
    format_ = format;
    applyFilter();
    if (logGlError("Texture2D::initWithData")) return false;
    if (pixels) ++renderCounts().pictureUploads;
    else ++renderCounts().canvasesMade;
    return true;
}

void Texture2D::setAntiAliasTexParameters() {
    antiAlias_ = true;
    applyFilter();
}

void Texture2D::setAliasTexParameters() {
    antiAlias_ = false;
    applyFilter();
}

void Texture2D::applyFilter() {
    if (!name_) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name_);
    filterBound(antiAlias_);
    glSmooth_ = antiAlias_;
}

void Texture2D::sampleBoundAs(bool smooth) {
    if (smooth == glSmooth_) return;
    filterBound(smooth);
    glSmooth_ = smooth;
}

void Texture2D::filterBound(bool smooth) {
    GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

}  // namespace kiln
