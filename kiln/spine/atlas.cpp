#include "kiln/spine/atlas.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "kiln/base/log.h"
#include "kiln/files/file_utils.h"

namespace kiln {
namespace {

// Carriage returns are stripped too, so a file with Windows line endings still shows its blank
// lines as empty.
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// An empty string gives no values at all, so callers check for that before reading the first one.
// An empty item between two commas is kept as an empty string.
std::vector<std::string> splitValues(const std::string& s) {
    std::vector<std::string> out;
    std::string item;
    std::istringstream in(s);
    while (std::getline(in, item, ',')) out.push_back(trim(item));
    return out;
}

// Accepts a whole decimal number or nothing: "12px" fails and leaves out unchanged. The limit of
// one billion lets finishRegion() add a position and a size without overflowing a 32-bit int.
bool toInt(const std::string& s, int& out) {
    // strtol would read an empty string as 0 with nothing left over, so it has to be refused here.
    if (s.empty()) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old value would look
    // like a failure.
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || v < -1000000000L || v > 1000000000L) return false;
    out = static_cast<int>(v);
    return true;
}

// Reads exactly `count` integers from a value list.
bool toInts(const std::vector<std::string>& values, size_t count, int* out) {
    // Surplus values are ignored. On failure out may already be partly written, which is why
    // callers read into a scratch array and copy from it only on success.
    if (values.size() < count) return false;
    for (size_t i = 0; i < count; ++i)
        if (!toInt(values[i], out[i])) return false;
    return true;
}

// Names must match exactly, including case; out is left alone when none does.
bool toFilter(const std::string& s, AtlasFilter& out) {
    static const struct { const char* name; AtlasFilter value; } kNames[] = {
        {"Nearest", AtlasFilter::Nearest},
        {"Linear", AtlasFilter::Linear},
        {"MipMap", AtlasFilter::MipMap},
        {"MipMapNearestNearest", AtlasFilter::MipMapNearestNearest},
        {"MipMapLinearNearest", AtlasFilter::MipMapLinearNearest},
        {"MipMapNearestLinear", AtlasFilter::MipMapNearestLinear},
        {"MipMapLinearLinear", AtlasFilter::MipMapLinearLinear},
    };
    for (auto& n : kNames)
        if (s == n.name) { out = n.value; return true; }
    return false;
}

// Holds the state of one parse. It fills the atlas's own vectors through references, so it must
// not outlive the atlas.
struct Parser {
    Atlas& atlas;
    std::vector<std::unique_ptr<AtlasPage>>& pages;
    std::vector<std::unique_ptr<AtlasRegion>>& regions;
    std::string imageDir;
    std::string error;
    int lineNumber = 0;
    // Tells a region that gave its original size from one that did not; run() clears it for each
    // new region.
    bool haveOrig = false;

    // Returns false so that callers can report and leave in one statement. The number is that of
    // the line being read when the problem was noticed: a bad region closed by the next name is
    // reported at that name.
    bool fail(const std::string& what) {
        error = "line " + std::to_string(lineNumber) + ": " + what;
        return false;
    }

    bool pageKey(AtlasPage& page, const std::string& key, const std::vector<std::string>& v) {
        if (key == "size") {
            int wh[2];
            // Refusing zero here matters because finishRegion() divides by both sizes.
            if (!toInts(v, 2, wh) || wh[0] <= 0 || wh[1] <= 0) return fail("bad page size");
            page.width = wh[0];
            page.height = wh[1];
        } else if (key == "format") {
            page.format = v.empty() ? "" : v[0];
        } else if (key == "filter") {
            if (v.size() < 2 || !toFilter(v[0], page.minFilter) || !toFilter(v[1], page.magFilter))
                return fail("bad filter");
        } else if (key == "repeat") {
            std::string r = v.empty() ? "" : v[0];
            // Each axis is looked up on its own, so "xy" repeats both, "x" repeats only across,
            // and "none" clamps both.
            page.wrapU = r.find('x') != std::string::npos ? AtlasWrap::Repeat : AtlasWrap::ClampToEdge;
            page.wrapV = r.find('y') != std::string::npos ? AtlasWrap::Repeat : AtlasWrap::ClampToEdge;
        }
        // Other page keys (pma, scale) change nothing here: textures are
        // premultiplied when they are loaded.
        return true;
    }

    bool regionKey(AtlasRegion& r, const std::string& key, const std::vector<std::string>& v) {
        int n[4];
        if (key == "rotate") {
            std::string s = v.empty() ? "" : v[0];
            // The word and the number forms are both understood, but no turn other than 0 or 90
            // degrees gets through.
            if (s == "true") r.degrees = 90;
            else if (s == "false") r.degrees = 0;
            else if (!toInt(s, r.degrees) || (r.degrees != 0 && r.degrees != 90))
                return fail("unsupported rotate value '" + s + "'");
        } else if (key == "xy") {
            if (!toInts(v, 2, n)) return fail("bad xy");
            r.x = n[0]; r.y = n[1];
        } else if (key == "size") {
            if (!toInts(v, 2, n)) return fail("bad size");
            r.width = n[0]; r.height = n[1];
        } else if (key == "bounds") {
            if (!toInts(v, 4, n)) return fail("bad bounds");
            r.x = n[0]; r.y = n[1]; r.width = n[2]; r.height = n[3];
        } else if (key == "orig") {
            if (!toInts(v, 2, n)) return fail("bad orig");
            r.originalWidth = n[0]; r.originalHeight = n[1];
            haveOrig = true;
        } else if (key == "offset") {
            if (!toInts(v, 2, n)) return fail("bad offset");
            r.offsetX = n[0]; r.offsetY = n[1];
        } else if (key == "offsets") {
            if (!toInts(v, 4, n)) return fail("bad offsets");
            // Same fields as offset and orig together, in that order.
            r.offsetX = n[0]; r.offsetY = n[1]; r.originalWidth = n[2]; r.originalHeight = n[3];
            haveOrig = true;
        } else if (key == "index") {
            if (v.empty() || !toInt(v[0], r.index)) return fail("bad index");
        }
        // split/pad (nine-patch data) are not used by skeletons.
        return true;
    }

    // Runs once all keys of the region are in, since rotation and size are both needed for the
    // coordinates.
    bool finishRegion(AtlasRegion& r) {
        const AtlasPage& page = *r.page;
        if (r.width < 0 || r.height < 0) return fail("region '" + r.name + "' has a negative size");
        // Without an original size the region counts as untrimmed, and the packed size is used.
        if (!haveOrig) { r.originalWidth = r.width; r.originalHeight = r.height; }
        // width and height describe the upright image, so a turned region covers them swapped on
        // the page. A turned 64 by 32 region at the origin of a 256 by 256 page covers 32 by 64,
        // giving u2 = 0.125 and v2 = 0.25.
        int pageW = r.rotated() ? r.height : r.width;
        int pageH = r.rotated() ? r.width : r.height;
        r.u = static_cast<float>(r.x) / page.width;
        r.v = static_cast<float>(r.y) / page.height;
        r.u2 = static_cast<float>(r.x + pageW) / page.width;
        r.v2 = static_cast<float>(r.y + pageH) / page.height;
        return true;
    }

    bool run(const std::string& text) {
        std::istringstream in(text);
        std::string raw;
        AtlasPage* page = nullptr;
        AtlasRegion* region = nullptr;
        bool expectPage = true;
        // Does nothing when no region is open, so repeated blank lines and the end of the text can
        // call it freely.
        auto closeRegion = [&]() {
            bool ok = !region || finishRegion(*region);
            region = nullptr;
            return ok;
        };
        auto closePage = [&]() {
            if (page && (page->width <= 0 || page->height <= 0)) return fail("page '" + page->name + "' has no size");
            return true;
        };
        while (std::getline(in, raw)) {
            ++lineNumber;
            std::string line = trim(raw);
            if (line.empty()) {
                if (!closeRegion()) return false;
                // A blank line only announces that the next name is a page. The old page stays
                // current until then, and with no region open, key lines go to it again.
                expectPage = true;
                continue;
            }
            // A colon anywhere makes this a key line, so page and region names cannot contain one.
            size_t colon = line.find(':');
            if (colon == std::string::npos) {
                if (!closeRegion()) return false;
                if (expectPage || !page) {
                    if (!closePage()) return false;
                    pages.push_back(std::make_unique<AtlasPage>());
                    // The vector holds unique_ptrs, so this pointer, and those that regions keep
                    // to their page, stay good as more pages are added.
                    page = pages.back().get();
                    page->name = line;
                    page->imagePath = imageDir.empty() ? line : imageDir + "/" + line;
                    expectPage = false;
                } else {
                    // The page must have its size before its first region, because closing that
                    // region divides by it.
                    if (!closePage()) return false;
                    regions.push_back(std::make_unique<AtlasRegion>());
                    region = regions.back().get();
                    region->name = line;
                    region->page = page;
                    haveOrig = false;
                }
                continue;
            }
            if (!page) return fail("'" + line + "' before the first page name");
            std::string key = trim(line.substr(0, colon));
            std::vector<std::string> values = splitValues(line.substr(colon + 1));
            if (region ? !regionKey(*region, key, values) : !pageKey(*page, key, values)) return false;
        }
        // The last region and page have no following line to close them, so it is done here.
        if (!closeRegion() || !closePage()) return false;
        if (pages.empty()) return fail("no pages");
        return true;
    }
};

// Gives "spine" for "spine/hero.atlas" and an empty string for a bare file name, in which case
// run() adds no slash before the image name.
std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

}  // namespace

std::shared_ptr<Atlas> Atlas::parse(const std::string& text, const std::string& imageDir, const std::string& sourceName) {
    auto atlas = std::make_shared<Atlas>();
    atlas->sourceName_ = sourceName;
    // The values are matched to the members by position, so this list must follow the order in
    // which Parser declares them.
    Parser parser{*atlas, atlas->pages_, atlas->regions_, imageDir, "", 0, false};
    if (!parser.run(text)) {
        logError("Atlas %s: %s", sourceName.c_str(), parser.error.c_str());
        return nullptr;
    }
    // Indexed only after a successful parse. emplace keeps an existing key, so when regions share
    // a name, the first in the text is the one found.
    for (auto& r : atlas->regions_) atlas->regionByName_.emplace(r->name, r.get());
    return atlas;
}

// The full path serves only for reading; path goes along for messages and for naming the page
// images.
std::shared_ptr<Atlas> Atlas::loadFromFile(const std::string& path) {
    std::string full = FileUtils::instance().fullPathFor(path);
    if (full.empty()) {
        logError("Atlas %s: file not found", path.c_str());
        return nullptr;
    }
    return loadFromFoundFile(path, full);
}

std::shared_ptr<Atlas> Atlas::loadFromFoundFile(const std::string& path, const std::string& full) {
    std::string text;
    bool read = FileUtils::instance().readText(full, text, FileKind::Atlas);  // a failure is logged there
    if (!read || text.empty()) {
        if (read) logError("Atlas %s: file is empty", path.c_str());
        return nullptr;
    }
    // Page images are named relative to the atlas; keep the asset-relative
    // directory so the texture cache resolves them through the search paths.
    return parse(text, directoryOf(path), path);
}

// The region belongs to the atlas, so the pointer is good only while the atlas lives. Null for an
// unknown name, without logging.
const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    auto it = regionByName_.find(name);
    return it == regionByName_.end() ? nullptr : it->second;
}

}  // namespace kiln
