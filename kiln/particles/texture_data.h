#pragma once
// Decoding of the texture a particle file carries inline: base64 text of a
// gzip- or zlib-compressed image file.
#include <cstdint>
#include <string>
#include <vector>

namespace kiln {

// Standard base64 (RFC 4648, '+' and '/'); whitespace is skipped, padding is
// optional. False (with `error`) on any other character or a dangling symbol.
bool base64Decode(const std::string& text, std::vector<uint8_t>& out, std::string* error);

// Inflates gzip or zlib data (the header decides). False (with `error`) on
// corrupt or truncated input, or when the result would exceed `maxOutput`.
bool inflateAuto(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, std::string* error,
                 size_t maxOutput = 64u << 20);

// base64Decode then inflateAuto: the image file bytes of `textureImageData`.
bool decodeEmbeddedImage(const std::string& text, std::vector<uint8_t>& out, std::string* error);

}  // namespace kiln
