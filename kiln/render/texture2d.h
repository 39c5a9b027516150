#pragma once
// A GL texture with premultiplied alpha. Pixel rows are uploaded top-first, so
// texture coordinate v = 0 is the top of a loaded picture. (A render texture's
// texture holds what was drawn with v = 0 at the bottom; see RenderTexture.)
#include <cstddef>
#include <cstdint>

#include "kiln/base/geometry.h"
#include "kiln/base/ref.h"

namespace kiln {

class Image;

enum class PixelFormat { RGBA8888, RGB565 };

class Texture2D : public Ref {
public:
    // Autoreleased texture of the picture, or null (logged).
    static Texture2D* createWithImage(const Image* image, PixelFormat format = PixelFormat::RGBA8888);

    Texture2D() = default;
    ~Texture2D() override;

    // Premultiplies straight-alpha pictures on the way in. RGB565 drops alpha
    // (the picture is taken as if composed over black).
    bool initWithImage(const Image& image, PixelFormat format = PixelFormat::RGBA8888);
    // `pixels`: premultiplied RGBA8888 (4 bytes a pixel) or packed RGB565 (2 bytes),
    // rows first-to-last; null leaves the storage undefined (render targets).
    bool initWithData(const void* pixels, PixelFormat format, int pixelsWide, int pixelsHigh);
    // Premultiplied 8-bit RGBA, rows top-first, in the given format.
    bool initWithPremultiplied(const uint8_t* rgba, int pixelsWide, int pixelsHigh,
                               PixelFormat format = PixelFormat::RGBA8888);

    unsigned getName() const { return name_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // In points: the pixels over the content scale (2 for a picture of the 2x set, else 1).
    Size getContentSize() const {
        return Size(static_cast<float>(width_) / contentScale_, static_cast<float>(height_) / contentScale_);
    }
    float getContentScale() const { return contentScale_; }
    void setContentScale(float scale) { contentScale_ = scale > 0 ? scale : 1.0f; }
    PixelFormat getPixelFormat() const { return format_; }
    bool hasPremultipliedAlpha() const { return true; }
    // Every texel fully opaque (a JPEG, or a PNG without a see-through pixel):
    // the renderer may then draw it, at full opacity, without blending.
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }
    size_t getBytes() const { return static_cast<size_t>(width_) * height_ * bytesPerPixel(format_); }

    // Linear filtering (the default) or nearest.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    bool isAntiAlias() const { return antiAlias_; }
    // Sets the filtering of whatever texture is bound to the active unit,
    // leaving what the texture says alone.
    static void filterBound(bool smooth);
    // With this texture bound to the active unit: has GL sample it smoothly
    // or nearest for the next draw, changing GL's state only when it differs
    // (the renderer's texel-exact draws; each draw says how it samples).
    void sampleBoundAs(bool smooth);

    static int bytesPerPixel(PixelFormat format) { return format == PixelFormat::RGB565 ? 2 : 4; }

private:
    void applyFilter();

    unsigned name_ = 0;
    int width_ = 0;
    int height_ = 0;
    PixelFormat format_ = PixelFormat::RGBA8888;
    float contentScale_ = 1;
    bool opaque_ = false;
    bool antiAlias_ = true;
    bool glSmooth_ = true;  // the filtering GL has for it
};

}  // namespace kiln
