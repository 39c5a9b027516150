// JPEG through libjpeg, with its error exits turned into a failed return.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

#include "kiln/render/image.h"

namespace kiln {

namespace {

// `pub` has to stay the first member: libjpeg only knows a jpeg_error_mgr pointer, and onJpegError
// casts it back to the whole struct, which works because both share one address.
struct ErrorManager {
    jpeg_error_mgr pub;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit does not return. The text is formatted into the struct first,
// then control jumps to the setjmp in decodeInto or encodeInto, which sees the value 1.
void onJpegError(j_common_ptr info) {
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, err->message);
    longjmp(err->jump, 1);
}

void onJpegMessage(j_common_ptr, int) {}  // warnings stay quiet

// libjpeg's standard error handling, but errors jump back to `err.jump` with their message kept.
jpeg_error_mgr* quietErrors(ErrorManager& err) {
    // jpeg_std_error fills in all the handlers, so the two replacements must come after it.
    jpeg_error_mgr* pub = jpeg_std_error(&err.pub);
    err.pub.error_exit = onJpegError;
    err.pub.emit_message = onJpegMessage;
    err.message[0] = 0;
    return pub;
}

// Kept free of C++ objects with destructors, since a longjmp may leave it.
bool decodeInto(const uint8_t* data, size_t size, uint8_t** pixels, int* width, int* height, char* message) {
    jpeg_decompress_struct info;
    ErrorManager err;
    // The error manager is set before jpeg_create_decompress, since creation can itself report an
    // error.
    info.err = quietErrors(err);
    *pixels = nullptr;
    // Runs a second time, with a nonzero result, when a libjpeg call below fails. The pixel buffer
    // is reached through the caller's pointer because a plain local changed after setjmp may have
    // an indeterminate value here.
    if (setjmp(err.jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
        jpeg_destroy_decompress(&info);
        std::free(*pixels);
        *pixels = nullptr;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // The header's size is checked before the decoder allocates its buffers.
    // (The string lives only in this block: a longjmp must not skip its destructor.)
    bool sizeAllowed;
    {
        std::string why;
        sizeAllowed = imageSizeAllowed(info.image_width, info.image_height, why);
        if (!sizeAllowed) std::snprintf(message, JMSG_LENGTH_MAX, "%s", why.c_str());
    }
    if (!sizeAllowed) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Asks for three samples per pixel for greyscale files too; the spreading loop below depends
    // on that.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    // The output size is filled in by jpeg_start_decompress, so it is read only after that call.
    size_t w = info.output_width, h = info.output_height;
    *pixels = static_cast<uint8_t*>(std::malloc(w * h * 4));
    if (!*pixels) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", "out of memory");
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        // The row address is taken before the read, which advances output_scanline. The RGB
        // samples fill the first w * 3 bytes of a row that is w * 4 bytes long.
        uint8_t* row = *pixels + info.output_scanline * w * 4;
        JSAMPROW rows[1] = {row};
        jpeg_read_scanlines(&info, rows, 1);
        // Spread RGB to RGBA in place, from the right end so nothing is overwritten early.
        for (size_t x = w; x-- > 0;) {
            // All three samples are read before any is written, as the ranges overlap: pixel 1
            // reads bytes 3 to 5 and writes 4 to 7.
            uint8_t r = row[x * 3], g = row[x * 3 + 1], b = row[x * 3 + 2];
            row[x * 4] = r;
            row[x * 4 + 1] = g;
            row[x * 4 + 2] = b;
            row[x * 4 + 3] = 255;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

// `rgb` is packed at 3 bytes per pixel with no row padding. On success *out is a buffer allocated
// by libjpeg, which the caller must pass to free.
bool encodeInto(const uint8_t* rgb, int width, int height, int quality, unsigned char** out, unsigned long* outSize,
                char* message) {
    jpeg_compress_struct info;
    ErrorManager err;
    info.err = quietErrors(err);
    if (setjmp(err.jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, outSize);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // jpeg_set_defaults needs in_color_space already set, and it resets the quantization tables,
    // so the quality has to be set after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg's row type is not const, but the compressor only reads from it.
        // jpeg_write_scanlines advances next_scanline and so ends the loop.
        JSAMPROW rows[1] = {const_cast<uint8_t*>(rgb + static_cast<size_t>(info.next_scanline) * width * 3)};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

bool decodeJpeg(const uint8_t* data, size_t size, std::vector<uint8_t>& rgba, int& width, int& height,
                std::string& error) {
    // The outputs are written only on success. Pixels pass through a malloc buffer because
    // decodeInto cannot own a vector across a longjmp.
    uint8_t* pixels = nullptr;
    char message[JMSG_LENGTH_MAX] = {0};
    int w = 0, h = 0;
    if (!decodeInto(data, size, &pixels, &w, &h, message)) {
        error = message[0] ? message : "corrupt JPEG data";
        return false;
    }
    rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    std::free(pixels);
    width = w;
    height = h;
    return true;
}

bool encodeJpeg(const uint8_t* rgba, int width, int height, int quality, std::vector<uint8_t>& out,
                std::string& error) {
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    // Keeps the first three bytes of each pixel and drops alpha without blending.
    for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) std::memcpy(&rgb[i * 3], &rgba[i * 4], 3);
    // A null buffer with size 0 makes jpeg_mem_dest allocate its own.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    char message[JMSG_LENGTH_MAX] = {0};
    if (!encodeInto(rgb.data(), width, height, quality, &buffer, &size, message)) {
        std::free(buffer);
        error = message[0] ? message : "JPEG encoder failed";
        return false;
    }
    out.assign(buffer, buffer + size);
    std::free(buffer);
    return true;
}

}  // namespace kiln
