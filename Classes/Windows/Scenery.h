#pragma once
// Backdrops fitted to the screen without stretching them. The screens place
// their objects at the designed position times (SCALE_W, SCALE_H); a backdrop
// drawn for 640 x 960 would have to be stretched by those two factors to keep
// its furniture under them. Instead it is cut into horizontal bands (the art
// build lists them in Config/Scenery.json): each band is drawn at the width's
// scale only, placed so that its anchor row lands where the screens' objects
// at that row do, and the space that opens above a band is filled with a strip
// of the picture that has nothing on it but wall (or cupboard doors, or table
// cloth), repeated. A picture laid over the backdrop (a door, a bowl's rim) is cut
// the same way, so it stays on the furniture it belongs to.
#include <map>
#include <string>
#include <vector>

#include "kiln/base/geometry.h"

namespace kiln {
class Node;
namespace ui {
class ImageView;
}
}  // namespace kiln

struct SceneryBand {
    float from = 0;    // its first row, in points from the picture's top
    float anchor = 0;  // the row that lands where the screens' objects at that row do
    // Rows [fillFrom, fillTo) repeated to fill the space that opens above the
    // band; none given (fillTo <= fillFrom): the band's own first rows.
    float fillFrom = 0, fillTo = 0;
};

struct SceneryPlan {
    std::vector<SceneryBand> bands;  // by `from`, the first from 0
};

// One piece of the fitted picture: the part `rect` of the picture (points,
// y down from its top) drawn at `scale`, its top-left corner at `topLeft`
// (points in the widget's own space, y up, the widget's box being the picture's
// unfitted size).
struct SceneryCell {
    kiln::Rect rect;
    kiln::Vec2 topLeft;
    float scale = 1;
};

// The pieces that draw a picture of `size` fitted to (size.width * scaleW,
// size.height * scaleH) around the same centre. Bands are drawn at scaleW;
// row r of the picture lands at r * scaleH from the fitted top when r is an
// anchor. Empty for a plan without bands.
std::vector<SceneryCell> layoutScenery(const SceneryPlan& plan, kiln::Size size, float scaleW, float scaleH);

// Where row `row` of a picture of plan `plan` lands, in points from the fitted
// picture's top: the band that holds the row is drawn at scaleW around its
// anchor, which lands at anchor * scaleH. Without bands: row * scaleH.
float sceneryRowFitted(const SceneryPlan& plan, float row, float scaleW, float scaleH);

// The plan of a picture laid over a backdrop of plan `backdrop`, its top row at
// the backdrop's row `top` and `height` rows high: the backdrop's bands that
// cross it, in its own rows.
SceneryPlan sceneryOver(const SceneryPlan& backdrop, float top, float height);

// Reads Config/Scenery.json's text ({"picture": [[from, anchor, fill from, fill
// to], ...], ...}) into `out`; a picture whose bands are bad is logged and left
// out; false (logged) when the text is not a JSON object.
bool parseScenery(const std::string& text, std::map<std::string, SceneryPlan>& out);

// The plan for a picture from Config/Scenery.json (read once), or null when it
// has none (or the file is unreadable or bad: logged once).
const SceneryPlan* sceneryPlanFor(const std::string& picture);

// Hides the image's own picture and draws it fitted, by the pieces above, as
// children. False (nothing changed) when the image shows no whole-file picture.
bool fitImage(kiln::ui::ImageView* image, const SceneryPlan& plan, float scaleW, float scaleH);

