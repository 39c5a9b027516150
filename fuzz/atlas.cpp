// An atlas text on its own.
#include "fuzz_support.h"
#include "kiln/spine/atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::quietLogs(), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    auto atlas = kiln::Atlas::parse(text, "", "fuzz.atlas");
    // Looking a region up by its own name runs the search on parsed data; without any regions
    // there is no front() to take.
    if (atlas && !atlas->regions().empty()) atlas->findRegion(atlas->regions().front()->name);
    return 0;
}
