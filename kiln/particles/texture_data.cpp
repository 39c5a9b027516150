/*
 * Turns inline picture text back into image file bytes in two steps, base64 to packed bytes and
 * then zlib inflation. Each step clears its output first and again on failure, so partial data is
 * not handed on. The picture itself is not examined here.
 */
#include "kiln/particles/texture_data.h"

#include <zlib.h>

namespace kiln {

bool base64Decode(const std::string& text, std::vector<uint8_t>& out, std::string* error) {
    out.clear();
    // Four symbols carry three bytes, so 8 characters reserve 6 bytes. Skipped whitespace only
    // makes this too large.
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int held = 0;       // symbols in the current group of four
    bool padded = false;
    for (char ch : text) {
        int v;
        if (ch >= 'A' && ch <= 'Z') v = ch - 'A';
        else if (ch >= 'a' && ch <= 'z') v = ch - 'a' + 26;
        else if (ch >= '0' && ch <= '9') v = ch - '0' + 52;
        else if (ch == '+') v = 62;
        else if (ch == '/') v = 63;
        else if (ch == '=') { padded = true; continue; }
        else if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') continue;
        else {
            if (error) *error = "bad base64 character";
            out.clear();
            return false;
        }
        // After the first '=' only whitespace and more '=' may follow.
        if (padded) {
            if (error) *error = "base64 data after padding";
            out.clear();
            return false;
        }
        // Each symbol adds 6 bits at the low end, and four make 24 bits. "TWFu" gives 19, 22, 5,
        // 46, which pack to 0x4D616E, the bytes of "Man".
        bits = (bits << 6) | static_cast<uint32_t>(v);
        if (++held == 4) {
            out.push_back(static_cast<uint8_t>(bits >> 16));
            out.push_back(static_cast<uint8_t>(bits >> 8));
            out.push_back(static_cast<uint8_t>(bits));
            bits = 0;
            held = 0;
        }
    }
    // One leftover symbol holds 6 bits, too few for a byte.
    if (held == 1) {
        if (error) *error = "truncated base64";
        out.clear();
        return false;
    }
    // Two symbols hold 12 bits, of which the low 4 are filler; three hold 18 with 2 of filler.
    // "TQ==" packs to 1232, and 1232 >> 4 is 77, the letter 'M'.
    if (held == 2) {
        out.push_back(static_cast<uint8_t>(bits >> 4));
    } else if (held == 3) {
        out.push_back(static_cast<uint8_t>(bits >> 10));
        out.push_back(static_cast<uint8_t>(bits >> 2));
    }
    return true;
}

bool inflateAuto(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, std::string* error, size_t maxOutput) {
    out.clear();
    auto fail = [&](const char* why) {
        out.clear();
        if (error) *error = why;
        return false;
    };
    if (in.empty()) return fail("no compressed data");
    z_stream zs{};
    // 15 window bits + 32: let zlib detect a gzip or a zlib header.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return fail("inflate could not start");
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    uint8_t chunk[16384];
    int rc = Z_OK;
    // Each pass yields at most one chunk. Every return inside the loop calls inflateEnd first,
    // since zlib's state is freed only there.
    while (rc != Z_STREAM_END) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&zs);
            return fail(rc == Z_BUF_ERROR ? "truncated compressed data" : "corrupt compressed data");
        }
        size_t produced = sizeof chunk - zs.avail_out;
        // Tested before appending, so `out` never grows past the limit even when a small input
        // expands enormously.
        if (out.size() + produced > maxOutput) {
            inflateEnd(&zs);
            return fail("decompressed data too large");
        }
        out.insert(out.end(), chunk, chunk + produced);
        // With the input used up, a pass that still produced bytes is repeated because zlib may
        // hold more output. One that produced none cannot reach the end of the stream.
        if (rc == Z_OK && zs.avail_in == 0 && produced == 0) {
            inflateEnd(&zs);
            return fail("truncated compressed data");
        }
    }
    inflateEnd(&zs);
    return true;
}

// Puts the plist key in front of either step's error. If the base64 step fails, `out` is left as
// it was.
bool decodeEmbeddedImage(const std::string& text, std::vector<uint8_t>& out, std::string* error) {
    std::vector<uint8_t> packed;
    std::string why;
    if (!base64Decode(text, packed, &why)) {
        if (error) *error = "textureImageData: " + why;
        return false;
    }
    if (!inflateAuto(packed, out, &why)) {
        if (error) *error = "textureImageData: " + why;
        return false;
    }
    return true;
}

}  // namespace kiln
