// A designer layout file, read into widgets inside a real (headless) GL context.
#include <memory>

#include "fuzz_support.h"
#include "kiln/base/ref.h"
#include "kiln/core/director.h"
#include "kiln/platform/headless_view.h"
#include "kiln/render/renderer.h"
#include "kiln/ui/layout_reader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    // The director is handed a raw pointer, so the view is static and outlives this function for
    // the inputs that follow.
    static std::unique_ptr<kiln::SdlView> view = kiln::createHeadlessView(64, 64);
    static kiln::Renderer* renderer = new kiln::Renderer();
    if (!view) std::abort();
    renderer->attachToDirector();
    kiln::Director::instance().setView(view.get());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    kiln::RefPtr<kiln::ui::Widget> root(kiln::ui::LayoutReader::loadFromString(text, "fuzz.json"));
    // No frame loop runs here to empty the pool, so it is drained by hand; otherwise objects
    // autoreleased while loading would pile up from input to input.
    kiln::AutoreleasePool::instance().drain();
    return 0;
}
