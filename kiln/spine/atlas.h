#pragma once
// Texture atlases in the libGDX text format that skeleton exports come with:
// pages (one image each) holding named regions. Loading an atlas reads only
// the text; the page images are turned into textures later by whoever draws,
// so skeleton data can be loaded and posed without a GL context.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kiln {

enum class AtlasFilter { Nearest, Linear, MipMap, MipMapNearestNearest, MipMapLinearNearest, MipMapNearestLinear, MipMapLinearLinear };
enum class AtlasWrap { ClampToEdge, Repeat };

struct AtlasPage {
    std::string name;       // image file name as written in the atlas
    std::string imagePath;  // name joined to the atlas file's directory
    int width = 0, height = 0;
    std::string format = "RGBA8888";
    AtlasFilter minFilter = AtlasFilter::Nearest, magFilter = AtlasFilter::Nearest;
    AtlasWrap wrapU = AtlasWrap::ClampToEdge, wrapV = AtlasWrap::ClampToEdge;
};

struct AtlasRegion {
    std::string name;
    const AtlasPage* page = nullptr;
    int index = -1;
    // Where the packed pixels sit on the page (top-left corner, y down).
    int x = 0, y = 0;
    // Packed size in the picture's own orientation (whitespace stripped).
    int width = 0, height = 0;
    // The picture before stripping, and where the packed part sits in it
    // (offsetY counts from the bottom edge).
    int originalWidth = 0, originalHeight = 0;
    int offsetX = 0, offsetY = 0;
    // 90 when the packer turned the picture a quarter turn counter-clockwise
    // on the page (it then covers height x width page pixels).
    int degrees = 0;
    // Texture coordinates of the packed rectangle on the page (v = 0 at the top).
    float u = 0, v = 0, u2 = 0, v2 = 0;

    bool rotated() const { return degrees == 90; }
};

class Atlas {
public:
    // Reads and parses an atlas file; null when missing or malformed (logged
    // with the file name).
    static std::shared_ptr<Atlas> loadFromFile(const std::string& path);
    // The same for a file found already at `fullPath` (FileUtils::fullPathFor
    // of `path`); touches nothing shared, so it may run off the main thread.
    static std::shared_ptr<Atlas> loadFromFoundFile(const std::string& path, const std::string& fullPath);
    // Parses atlas text; `imageDir` is prefixed to page names ("" for none).
    // `sourceName` names the atlas in log lines. Null when malformed (logged).
    static std::shared_ptr<Atlas> parse(const std::string& text, const std::string& imageDir,
                                        const std::string& sourceName);

    const std::vector<std::unique_ptr<AtlasPage>>& pages() const { return pages_; }
    const std::vector<std::unique_ptr<AtlasRegion>>& regions() const { return regions_; }
    // First region of that name (any index), or null.
    const AtlasRegion* findRegion(const std::string& name) const;
    const std::string& sourceName() const { return sourceName_; }

private:
    std::vector<std::unique_ptr<AtlasPage>> pages_;
    std::vector<std::unique_ptr<AtlasRegion>> regions_;
    std::unordered_map<std::string, const AtlasRegion*> regionByName_;  // the first of each name
    std::string sourceName_;
};

}  // namespace kiln
