#include "kiln/render/image.h"

#include <algorithm>
#include <cstring>

#include "kiln/base/log.h"
#include "kiln/files/file_utils.h"
#include "kiln/render/texture_preloader.h"

namespace kiln {

// The side checks come first, so the product is formed only for sides up to 4096 and cannot
// overflow. 4096x4096 passes exactly, while 4097x1 fails on its side. `why` is left alone on
// success.
bool imageSizeAllowed(unsigned long width, unsigned long height, std::string& why) {
    if (width == 0 || height == 0) {
        why = "picture has no pixels";
        return false;
    }
    if (width > static_cast<unsigned long>(kMaxImageSide) || height > static_cast<unsigned long>(kMaxImageSide) ||
        static_cast<long long>(width) * static_cast<long long>(height) > kMaxImagePixels) {
        why = "picture of " + std::to_string(width) + "x" + std::to_string(height) + " is larger than the " +
              std::to_string(kMaxImageSide) + "x" + std::to_string(kMaxImageSide) + " limit";
        return false;
    }
    return true;
}

namespace {

std::string lowerExtension(const std::string& path) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a directory: "shots.v2/photo" has no extension, while
    // "a/B.PNG" gives "png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext;
}

// Straight alpha from premultiplied, rounding to nearest.
std::vector<uint8_t> unpremultiplied(const std::vector<uint8_t>& src) {
    std::vector<uint8_t> out(src.size());
    for (size_t i = 0; i + 3 < src.size(); i += 4) {
        unsigned a = src[i + 3];
        out[i + 3] = static_cast<uint8_t>(a);
        for (int k = 0; k < 3; ++k) {
            unsigned c = src[i + k];
            // Adding a / 2 before dividing rounds to nearest: c = 64 with a = 128 gives 16384 /
            // 128 = 128. A colour above its alpha would leave the byte range (c = 200, a = 100
            // gives 510), hence the cap at 255.
            out[i + k] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (c * 255 + a / 2) / a));
        }
    }
    return out;
}

}  // namespace

void Image::premultiplyAlpha() {
    if (premultiplied_) return;
    // Without an alpha channel in the source the decoders fill alpha with 255, so multiplying
    // would change nothing and only the flag is set.
    if (hasAlpha_) premultiplyRgba(pixels_.data(), pixels_.size());
    premultiplied_ = true;
}

Image* Image::createWithFile(const std::string& path) {
    auto* image = new Image();
    if (!image->initWithFile(path)) {
        // The reference from new is given up on both paths: dropped here on failure, handed to
        // autorelease on success.
        image->release();
        return nullptr;
    }
    image->autorelease();
    return image;
}

bool Image::initWithFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!FileUtils::instance().readBytes(path, bytes, FileKind::Picture)) return false;  // logged by the read
    return initWithImageData(bytes.data(), bytes.size(), path);
}

bool Image::initWithImageData(const uint8_t* data, size_t size, const std::string& name) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    bool alpha = true;
    std::string error;
    bool ok = false;
    // The content decides, not `name`, so a JPEG stored as x.png still loads.
    switch (detectFormat(data, size)) {
        case ImageFormat::Png: ok = decodePng(data, size, rgba, w, h, alpha, error); break;
        case ImageFormat::Jpeg: ok = decodeJpeg(data, size, rgba, w, h, error); alpha = false; break;
        case ImageFormat::Unknown: error = "not a PNG or JPEG file"; break;
    }
    if (!ok || w <= 0 || h <= 0) {
        logError("Image: cannot decode '%s': %s", name.c_str(), error.empty() ? "empty picture" : error.c_str());
        return false;
    }
    pixels_ = std::move(rgba);
    width_ = w;
    height_ = h;
    hasAlpha_ = alpha;
    // Both decoders give straight alpha; the reset matters when this object held premultiplied
    // pixels before.
    premultiplied_ = false;
    return true;
}

bool Image::initWithRgb565(const uint8_t* packed, size_t bytes, int width, int height) {
    // The byte count must match exactly: 640x960 takes 1228800 bytes. The cast comes first so that
    // the product is worked out in size_t rather than int.
    if (!packed || width <= 0 || height <= 0 || bytes != static_cast<size_t>(width) * height * 2) {
        logError("Image: %zu bytes are not a %dx%d RGB565 picture", bytes, width, height);
        return false;
    }
    pixels_.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // Output row 0 is taken from source row height - 1, which turns the bottom-first read-back
        // over.
        const uint8_t* from = packed + static_cast<size_t>(height - 1 - y) * width * 2;
        uint8_t* to = pixels_.data() + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            uint16_t v;
            // Copied bytewise because `packed` need not be aligned for a 16-bit load.
            std::memcpy(&v, from + x * 2, 2);
            // For example 0xFC00 splits into r = 31, g = 32, b = 0, which widen to 255, 130 and 0.
            unsigned r = v >> 11, g = (v >> 5) & 63, b = v & 31;
            // Widened by repeating the top bits, as the driver does.
            to[x * 4 + 0] = static_cast<uint8_t>((r << 3) | (r >> 2));
            to[x * 4 + 1] = static_cast<uint8_t>((g << 2) | (g >> 4));
            to[x * 4 + 2] = static_cast<uint8_t>((b << 3) | (b >> 2));
            to[x * 4 + 3] = 255;
        }
    }
    width_ = width;
    height_ = height;
    hasAlpha_ = true;
    // With alpha at 255, straight and premultiplied values are the same, so no conversion is
    // needed.
    premultiplied_ = true;
    return true;
}

bool Image::initWithSize(int width, int height, bool premultiplied) {
    if (width <= 0 || height <= 0) {
        logError("Image: %dx%d is not a picture size", width, height);
        return false;
    }
    // Zero bytes are transparent black in both alpha conventions; `premultiplied` only states how
    // the caller is going to fill them.
    pixels_.assign(static_cast<size_t>(width) * height * 4, 0);
    width_ = width;
    height_ = height;
    hasAlpha_ = true;
    premultiplied_ = premultiplied;
    return true;
}

// `rgba` must point at width * height * 4 readable bytes.
bool Image::initWithRawData(const uint8_t* rgba, int width, int height, bool premultiplied) {
    if (!rgba || width <= 0 || height <= 0) {
        logError("Image: raw data of %dx%d is not a picture", width, height);
        return false;
    }
    pixels_.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    width_ = width;
    height_ = height;
    hasAlpha_ = true;
    premultiplied_ = premultiplied;
    return true;
}

Color4B Image::getPixel(int x, int y) const {
    // An empty image has width_ and height_ 0, so every position counts as outside and pixels_ is
    // not indexed.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool Image::encode(ImageFormat format, std::vector<uint8_t>& out, bool withAlpha, int jpegQuality) const {
    out.clear();
    if (isEmpty()) {
        logError("Image: nothing to encode (empty picture)");
        return false;
    }
    std::string error;
    bool ok = false;
    if (format == ImageFormat::Png) {
        // Only PNG with alpha needs straight colours. Without alpha, or as JPEG, premultiplied
        // colours are written unchanged, which looks like the picture laid over black.
        if (premultiplied_ && withAlpha) {
            std::vector<uint8_t> straight = unpremultiplied(pixels_);
            ok = encodePng(straight.data(), width_, height_, true, out, error);
        } else {
            ok = encodePng(pixels_.data(), width_, height_, withAlpha, out, error);
        }
    } else if (format == ImageFormat::Jpeg) {
        ok = encodeJpeg(pixels_.data(), width_, height_, jpegQuality, out, error);
    } else {
        error = "unknown format";
    }
    if (!ok) logError("Image: cannot encode %dx%d picture: %s", width_, height_, error.c_str());
    return ok;
}

bool Image::saveToFile(const std::string& path, bool withAlpha) const { return save(path, withAlpha, true); }

bool Image::saveToNewFile(const std::string& path, bool withAlpha) const { return save(path, withAlpha, false); }

bool Image::save(const std::string& path, bool withAlpha, bool replace) const {
    ImageFormat format = formatForPath(path);
    if (format == ImageFormat::Unknown) {
        logError("Image: cannot save '%s': the name must end in .png, .jpg or .jpeg", path.c_str());
        return false;
    }
    // The whole file is encoded in memory first, so a failed encode never reaches the file at
    // `path`.
    std::vector<uint8_t> bytes;
    if (!encode(format, bytes, withAlpha)) return false;
    bool written = replace ? FileUtils::writeFileAtomically(path, bytes.data(), bytes.size())
                           : FileUtils::writeNewFileAtomically(path, bytes.data(), bytes.size());
    if (!written) {
        logError("Image: cannot write '%s'", path.c_str());
        return false;
    }
    return true;
}

ImageFormat Image::formatForPath(const std::string& path) {
    std::string ext = lowerExtension(path);
    if (ext == "png") return ImageFormat::Png;
    if (ext == "jpg" || ext == "jpeg") return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

ImageFormat Image::detectFormat(const uint8_t* data, size_t size) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The size is tested before the bytes are read, so null or short data comes out as Unknown.
    if (data && size >= 8 && std::memcmp(data, kPng, 8) == 0) return ImageFormat::Png;
    if (data && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

}  // namespace kiln
