#pragma once
// Builds a widget tree from one of our JSON layout files (the format is in
// docs/layout-format.md). Bad parts are logged with the file and the widget's
// name and skipped; the rest of the layout still loads: an unknown type
// becomes a plain widget (its children still load), a field of the wrong
// type keeps its default, a missing picture leaves an empty widget of the
// declared size.
#include <string>

#include "kiln/ui/widget.h"

namespace kiln {
namespace ui {

class LayoutReader {
public:
    // The root widget (autoreleased), or null when the file is missing, is
    // not JSON or its root is not an object (logged).
    static Widget* load(const std::string& path);
    // The same from text; `fileName` only labels log lines.
    static Widget* loadFromString(const std::string& json, const std::string& fileName);
    // How many problems the last load logged (0 for a clean layout).
    static int getLastProblemCount();
};

}  // namespace ui
}  // namespace kiln
