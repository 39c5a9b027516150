#pragma once
// Renders one layout file over a grey background into a PNG, so a layout can
// be checked by eye (brindlebake --headless --preview-layout PATH --screenshots DIR).
// Needs a current GL context and a Renderer (the headless view gives both).
#include <string>

#include "kiln/base/color.h"

namespace kiln {
namespace ui {

struct LayoutPreviewOptions {
    int width = 640;
    int height = 960;
    Color4B background{128, 128, 128, 255};
};

// False when the layout cannot be loaded, there is no renderer or the PNG
// cannot be written (logged); a layout with problems still renders what loaded.
bool renderLayoutPreview(const std::string& layoutPath, const std::string& pngOut,
                         const LayoutPreviewOptions& options = LayoutPreviewOptions());

// The PNG name the preview of `layoutPath` gets inside `dir` ("UI/Title.json" -> "<dir>/layout_Title.png").
std::string layoutPreviewFileName(const std::string& layoutPath, const std::string& dir);

}  // namespace ui
}  // namespace kiln
