/*
 * Turns a layout file into a PNG in a straight run: check the renderer, load the widget tree,
 * create a canvas, draw the tree between beginWithClear and end, then save. The first step that
 * fails logs the reason and ends the run with false.
 */
#include "kiln/ui/layout_preview.h"

#include "kiln/base/log.h"
#include "kiln/render/render_texture.h"
#include "kiln/render/renderer.h"
#include "kiln/ui/layout_reader.h"

namespace kiln {
namespace ui {

std::string layoutPreviewFileName(const std::string& layoutPath, const std::string& dir) {
    std::string base = layoutPath;
    size_t slash = base.find_last_of("/\\");
    if (slash != std::string::npos) base = base.substr(slash + 1);
    size_t dot = base.find_last_of('.');
    // A leading dot is kept as part of the name, so ".json" gives "layout_.json.png"; "a.b.json"
    // loses only its last extension. A path ending in a slash leaves nothing, and the fallback
    // gives "layout_layout.png".
    if (dot != std::string::npos && dot > 0) base = base.substr(0, dot);
    if (base.empty()) base = "layout";
    std::string out = dir;
    if (!out.empty() && out.back() != '/') out += '/';
    return out + "layout_" + base + ".png";
}

bool renderLayoutPreview(const std::string& layoutPath, const std::string& pngOut, const LayoutPreviewOptions& options) {
    if (!Renderer::instance()) {
        logError("Layout preview: no renderer (a GL context is needed) for \"%s\"", layoutPath.c_str());
        return false;
    }
    // The loader returns an autoreleased widget; the RefPtr holds it until the picture is saved.
    RefPtr<Widget> root(LayoutReader::load(layoutPath));
    if (!root) {
        logError("Layout preview: \"%s\" could not be loaded", layoutPath.c_str());
        return false;
    }
    RefPtr<RenderTexture> canvas(RenderTexture::create(options.width, options.height));
    if (!canvas) {
        logError("Layout preview: no %dx%d canvas for \"%s\"", options.width, options.height, layoutPath.c_str());
        return false;
    }
    const Color4F bg(options.background);
    canvas->beginWithClear(bg.r, bg.g, bg.b, bg.a);
    canvas->drawNode(root.get());
    canvas->end();
    if (!canvas->saveToFilePath(pngOut, false)) {
        logError("Layout preview: cannot write \"%s\"", pngOut.c_str());
        return false;
    }
    logInfo("Layout preview: \"%s\" -> \"%s\"", layoutPath.c_str(), pngOut.c_str());
    return true;
}

}  // namespace ui
}  // namespace kiln
