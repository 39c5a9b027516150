#include "Windows/Scenery.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "kiln/base/log.h"
#include "kiln/files/file_utils.h"
#include "kiln/files/json_document.h"
#include "kiln/render/sprite.h"
#include "kiln/ui/image_view.h"

namespace {

constexpr const char* kSceneryFile = "Config/Scenery.json";
constexpr const char* kPiecesName = "scenery";
constexpr float kDefaultStrip = 8;  // rows repeated when a band names no fill of its own

struct Placed {
    float top, bottom;  // fitted, points down from the fitted top
};

}  // namespace

float sceneryRowFitted(const SceneryPlan& plan, float row, float scaleW, float scaleH) {
    const SceneryBand* band = nullptr;
    for (const SceneryBand& b : plan.bands)
        if (b.from <= row || !band) band = &b;
    if (!band) return row * scaleH;
    return band->anchor * scaleH + (row - band->anchor) * scaleW;
}

std::vector<SceneryCell> layoutScenery(const SceneryPlan& plan, kiln::Size size, float scaleW, float scaleH) {
    std::vector<SceneryCell> cells;
    const size_t n = plan.bands.size();
    if (n == 0 || size.width <= 0 || size.height <= 0 || scaleW <= 0 || scaleH <= 0) return cells;
    const float k = scaleW;
    const float fittedW = size.width * scaleW, fittedH = size.height * scaleH;
    const float left = (size.width - fittedW) / 2, top = (size.height + fittedH) / 2;  // widget space, y up
    auto rowsOf = [&](size_t i) {
        float from = std::clamp(plan.bands[i].from, 0.0f, size.height);
        float to = i + 1 < n ? std::clamp(plan.bands[i + 1].from, from, size.height) : size.height;
        return std::make_pair(from, to);
    };
    auto cell = [&](float rowFrom, float rowTo, float fittedTop) {
        if (rowTo - rowFrom <= 0) return;
        cells.push_back({kiln::Rect(0, rowFrom, size.width, rowTo - rowFrom), kiln::Vec2(left, top - fittedTop), k});
    };
    std::vector<Placed> placed(n);
    for (size_t i = 0; i < n; ++i) {
        auto [from, to] = rowsOf(i);
        // A backdrop's first band is anchored at its top and its last at its bottom (the art build
        // checks it), so the fitted picture fills its box; a picture laid over one takes the
        // backdrop's anchors, which may lie outside it.
        float anchor = plan.bands[i].anchor;
        float at = anchor * scaleH;
        placed[i] = {at - (anchor - from) * k, at + (to - anchor) * k};
    }
    for (size_t i = 0; i < n; ++i) {
        auto [from, to] = rowsOf(i);
        if (i > 0) {
            // The space opened above this band: its first rows again and again, continuing the band above.
            float gapTop = placed[i - 1].bottom, gapBottom = placed[i].top;
            const SceneryBand& band = plan.bands[i];
            float fillFrom = std::clamp(band.fillFrom, 0.0f, size.height);
            float fillTo = std::clamp(band.fillTo, 0.0f, size.height);
            if (fillTo <= fillFrom) fillFrom = from, fillTo = std::min(to, from + kDefaultStrip);
            const float strip = fillTo - fillFrom;
            for (float y = gapTop; strip > 0 && y < gapBottom - 1e-3f;) {
                float rows = std::min(strip, (gapBottom - y) / k);
                cell(fillFrom, fillFrom + rows, y);
                y = rows < strip ? gapBottom : y + strip * k;
            }
        }
        cell(from, to, placed[i].top);
    }
    return cells;
}

SceneryPlan sceneryOver(const SceneryPlan& backdrop, float top, float height) {
    SceneryPlan over;
    const size_t n = backdrop.bands.size();
    for (size_t i = 0; i < n; ++i) {
        float from = backdrop.bands[i].from - top;
        float to = i + 1 < n ? backdrop.bands[i + 1].from - top : height;
        if (to <= 0 || from >= height) continue;
        SceneryBand band = backdrop.bands[i];
        band.anchor -= top;
        band.fillFrom -= top;
        band.fillTo -= top;
        if (band.fillFrom < 0 || band.fillTo > height) band.fillFrom = band.fillTo = 0;
        band.from = std::max(from, 0.0f);
        over.bands.push_back(band);
    }
    return over;
}

bool parseScenery(const std::string& text, std::map<std::string, SceneryPlan>& out) {
    rapidjson::Document doc;
    std::string error;
    if (!kiln::parseJsonDocument(doc, text, error) || !doc.IsObject()) {
        kiln::logError("Scenery: %s is not a JSON object (%s); backdrops are drawn stretched", kSceneryFile,
                       error.c_str());
        return false;
    }
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
        const char* name = it->name.GetString();
        const rapidjson::Value& bands = it->value;
        SceneryPlan plan;
        bool good = bands.IsArray() && !bands.Empty();
        for (rapidjson::SizeType i = 0; good && i < bands.Size(); ++i) {
            const rapidjson::Value& b = bands[i];
            good = b.IsArray() && b.Size() == 4;
            for (rapidjson::SizeType j = 0; good && j < 4; ++j) good = b[j].IsNumber() && std::isfinite(b[j].GetFloat());
            if (!good) break;
            SceneryBand band{b[0].GetFloat(), b[1].GetFloat(), b[2].GetFloat(), b[3].GetFloat()};
            good = i == 0 ? band.from == 0 : band.from > plan.bands.back().from;
            plan.bands.push_back(band);
        }
        if (!good) {
            kiln::logError("Scenery: %s: \"%s\" is not a list of [from, anchor, fill from, fill to] going down; drawn stretched",
                           kSceneryFile, name);
            continue;
        }
        out[name] = std::move(plan);
    }
    return true;
}

const SceneryPlan* sceneryPlanFor(const std::string& picture) {
    static std::map<std::string, SceneryPlan> plans;
    static bool read = false;
    if (!read) {
        read = true;
        std::string text = kiln::FileUtils::instance().readText(kSceneryFile);
        if (text.empty()) kiln::logWarning("Scenery: %s is missing; backdrops are drawn stretched", kSceneryFile);
        else parseScenery(text, plans);
    }
    auto it = plans.find(picture);
    return it == plans.end() ? nullptr : &it->second;
}

bool fitImage(kiln::ui::ImageView* image, const SceneryPlan& plan, float scaleW, float scaleH) {
    if (!image || !image->hasTexture()) return false;
    kiln::Texture2D* texture = image->getPicture().getTexture();
    kiln::Size size = image->getContentSize();
    kiln::Size whole = texture->getContentSize();
    // A sprite-sheet frame, or a picture the layout stretches to another size, is left as it is.
    if (std::fabs(whole.width - size.width) > 0.5f || std::fabs(whole.height - size.height) > 0.5f) return false;
    std::vector<SceneryCell> cells = layoutScenery(plan, size, scaleW, scaleH);
    if (cells.empty()) return false;
    if (kiln::Node* old = image->getChildByName(kPiecesName)) old->removeFromParent();
    auto* pieces = kiln::Node::create();
    pieces->setName(kPiecesName);
    for (const SceneryCell& c : cells) {
        kiln::Sprite* piece = kiln::Sprite::createWithTexture(texture, c.rect);
        piece->setAnchorPoint({0, 1});
        piece->setPosition(c.topLeft);
        piece->setScale(c.scale);
        pieces->addChild(piece);
    }
    image->addChild(pieces, -1);
    image->setPictureDrawn(false);
    return true;
}
