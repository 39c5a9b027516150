#pragma once
// A picture in memory: 8-bit RGBA, rows top-first. Decodes PNG and JPEG files
// and encodes back to either. Pixels are straight (not premultiplied) unless
// the image says otherwise, as read-backs of render textures do.
#include <cstdint>
#include <string>
#include <vector>

#include "kiln/base/color.h"
#include "kiln/base/ref.h"
#include "kiln/render/render_settings.h"

namespace kiln {

enum class ImageFormat { Unknown, Png, Jpeg };

class Image : public Ref {
public:
    // Autoreleased image of the file (through FileUtils), or null (logged).
    static Image* createWithFile(const std::string& path);

    bool initWithFile(const std::string& path);
    // `name` only labels log lines.
    bool initWithImageData(const uint8_t* data, size_t size, const std::string& name = "<memory>");
    // w*h transparent black pixels, to be filled through getData().
    bool initWithSize(int width, int height, bool premultiplied = false);
    // Copies w*h*4 bytes of RGBA, rows top-first.
    bool initWithRawData(const uint8_t* rgba, int width, int height, bool premultiplied = false);
    // From packed 5-6-5 pixels (2 bytes each, native order) as an RGB565
    // canvas reads back, bottom row first: opaque, rows top-first, laid out
    // as a read-back of a canvas (premultiplied, with an alpha channel).
    bool initWithRgb565(const uint8_t* packed, size_t bytes, int width, int height);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool isEmpty() const { return pixels_.empty(); }
    const uint8_t* getData() const { return pixels_.data(); }
    uint8_t* getData() { return pixels_.data(); }
    size_t getDataLen() const { return pixels_.size(); }
    // Whether the source carried an alpha channel (JPEGs do not).
    bool hasAlpha() const { return hasAlpha_; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    void setPremultipliedAlpha(bool on) { premultiplied_ = on; }
    // Turns straight pixels premultiplied, in place (nothing when they already are).
    void premultiplyAlpha();
    // (x, y) with y counted from the top row; transparent black outside.
    Color4B getPixel(int x, int y) const;

    // PNG keeps alpha unless `withAlpha` is false (then RGB); JPEG never has alpha.
    // Premultiplied pixels are turned back to straight alpha for PNG.
    bool encode(ImageFormat format, std::vector<uint8_t>& out, bool withAlpha = true, int jpegQuality = 90) const;
    // Format from the extension (.png, .jpg, .jpeg); written atomically to exactly `path`.
    bool saveToFile(const std::string& path, bool withAlpha = true) const;
    // The same, but never replaces a file already at `path` (false then).
    bool saveToNewFile(const std::string& path, bool withAlpha = true) const;

    static ImageFormat formatForPath(const std::string& path);
    static ImageFormat detectFormat(const uint8_t* data, size_t size);

private:
    bool save(const std::string& path, bool withAlpha, bool replace) const;

    std::vector<uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    bool hasAlpha_ = true;
    bool premultiplied_ = false;
};

// The largest picture that is decoded: at most kMaxImageSide on a side and
// kMaxImagePixels in all (64 MiB of RGBA). Both decoders check the file's header
// against it before allocating anything, so a 74-byte file claiming
// 16384 x 16384 costs nothing. Our art is at most 640 x 960; phones take 4096.
// Upload also refuses what the GL maximum texture size does not hold.
constexpr int kMaxImageSide = render_settings::kMaxImageSide;
constexpr long long kMaxImagePixels = render_settings::kMaxImagePixels;
// False with `why` set when a header's size is zero or beyond the limits above.
bool imageSizeAllowed(unsigned long width, unsigned long height, std::string& why);

// Codec entry points (image_png.cpp, image_jpeg.cpp). Decoders give RGBA rows top-first.
bool decodePng(const uint8_t* data, size_t size, std::vector<uint8_t>& rgba, int& width, int& height, bool& hasAlpha,
               std::string& error);
bool encodePng(const uint8_t* rgba, int width, int height, bool withAlpha, std::vector<uint8_t>& out, std::string& error);
bool decodeJpeg(const uint8_t* data, size_t size, std::vector<uint8_t>& rgba, int& width, int& height, std::string& error);
bool encodeJpeg(const uint8_t* rgba, int width, int height, int quality, std::vector<uint8_t>& out, std::string& error);

}  // namespace kiln
