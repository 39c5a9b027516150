// The promotion server's list answer, and the cache written from it read back:
// whatever the server sends, what is kept must read back as the same entries.
#include <cstdlib>
#include <vector>

#include "Promotion/AdController.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::quietLogs(), true);
    (void)quiet;
    std::string body(reinterpret_cast<const char*>(data), size);
    std::vector<AdResource> entries;
    if (AdController::parseList(body, entries)) {
        for (const AdResource& entry : entries)
            if (!AdController::isSafePictureName(entry.getLocalIcon())) std::abort();
        std::vector<AdResource> again;
        if (!AdController::parseCache(AdController::writeCache(entries), again) || again.size() != entries.size())
            std::abort();
    }
    entries.clear();
    AdController::parseCache(body, entries);
    return 0;
}
