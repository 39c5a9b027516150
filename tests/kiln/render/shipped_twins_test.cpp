// Every picture the game ships (screens, skeleton pages, particle textures) has
// its twin in the 2x set at exactly twice its size, so a sharp screen never
// falls back to a soft picture and a twin never draws at the wrong size.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "kiln/shipped_resources.h"

namespace kiln_test {
namespace {

namespace fs = std::filesystem;

struct PictureSize {
    int width = 0, height = 0;
};

// The size from a PNG's header or a JPEG's frame marker; 0 x 0 when neither is found.
PictureSize sizeOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto be16 = [&](size_t i) { return (b[i] << 8) | b[i + 1]; };
    auto be32 = [&](size_t i) { return (be16(i) << 16) | be16(i + 2); };
    if (b.size() >= 24 && b[0] == 0x89 && b[1] == 'P') return {be32(16), be32(20)};
    for (size_t i = 2; i + 9 < b.size();) {
        if (b[i] != 0xFF) return {};
        uint8_t marker = b[i + 1];
        if (marker >= 0xC0 && marker <= 0xC3) return {be16(i + 7), be16(i + 5)};
        i += 2 + be16(i + 2);
    }
    return {};
}

TEST_F(ShippedResourcesTest, EveryPictureHasItsTwinAtTwiceTheSize) {
    size_t pictures = 0;
    for (const char* folder : {"UI", "Ani", "Particles"})
        for (const auto& entry : fs::recursive_directory_iterator(resources_ / folder)) {
            std::string ext = entry.path().extension().string();
            if (ext != ".png" && ext != ".jpg") continue;
            ++pictures;
            fs::path rel = fs::relative(entry.path(), resources_);
            fs::path twin = resources_ / "2x" / rel;
            SCOPED_TRACE(rel.string());
            ASSERT_TRUE(fs::exists(twin)) << "no 2x twin; rebuild with tools/build-assets/build.sh";
            PictureSize one = sizeOf(entry.path()), two = sizeOf(twin);
            ASSERT_GT(one.width, 0);
            EXPECT_EQ(two.width, 2 * one.width);
            EXPECT_EQ(two.height, 2 * one.height);
        }
    EXPECT_GT(pictures, 100u);
}

}  // namespace
}  // namespace kiln_test
