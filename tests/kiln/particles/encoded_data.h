#pragma once
// Makes the inline picture data of a particle file the way editors write it
// (deflated, gzip or zlib wrapped, then base64), and scratch files to load.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace particles_test {

constexpr int kGzipWindow = 31;  // zlib window bits asking for a gzip wrapper
constexpr int kZlibWindow = 15;  // ... and for a plain zlib one

inline std::vector<uint8_t> deflateWith(const std::vector<uint8_t>& in, int windowBits = kGzipWindow) {
    z_stream zs{};
    EXPECT_EQ(deflateInit2(&zs, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::vector<uint8_t> out(deflateBound(&zs, in.size()) + 32);
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

inline std::string base64(const std::vector<uint8_t>& in) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3) {
        uint32_t v = in[i] << 16;
        if (i + 1 < in.size()) v |= in[i + 1] << 8;
        if (i + 2 < in.size()) v |= in[i + 2];
        out += abc[(v >> 18) & 63];
        out += abc[(v >> 12) & 63];
        out += i + 1 < in.size() ? abc[(v >> 6) & 63] : '=';
        out += i + 2 < in.size() ? abc[v & 63] : '=';
    }
    return out;
}

// <temp>/<folder>/, made when missing, with a trailing slash.
inline std::string tempFolder(const std::string& folder) {
    auto dir = std::filesystem::temp_directory_path() / folder;
    std::filesystem::create_directories(dir);
    return dir.string() + "/";
}

inline std::string writeTempFile(const std::string& folder, const std::string& name, const std::string& text) {
    std::string path = tempFolder(folder) + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

}  // namespace particles_test
