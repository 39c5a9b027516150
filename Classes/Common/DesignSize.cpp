#include "Common/DesignSize.h"

#include <algorithm>

#include "kiln/files/file_utils.h"
#include "kiln/render/picture_set.h"
#include "kiln/ui/text.h"

float DEFAULT_W = 640;
float DEFAULT_H = 960;
float SCALE_W = 1;
float SCALE_H = 1;

DesignSize computeDesignSize(float screenW, float screenH) {
    DesignSize size;
    if (screenW <= 0 || screenH <= 0) return size;
    // Beyond 1:3 and 4:3 the design area keeps the nearest of the two and the view letterboxes the rest.
    float ratio = std::clamp(screenW / screenH, kNarrowestAspect, kWidestAspect);
    if (ratio > 0.6666667f) {
        size.width = ratio * 960.0f;
        size.height = 960.0f;
    } else {
        size.width = 640.0f;
        size.height = 640.0f / ratio;
    }
    size.scaleW = size.width / 640.0f;
    size.scaleH = size.height / 960.0f;
    return size;
}

void applyDesignSize(float screenW, float screenH) {
    DesignSize size = computeDesignSize(screenW, screenH);
    DEFAULT_W = size.width;
    DEFAULT_H = size.height;
    SCALE_W = size.scaleW;
    SCALE_H = size.scaleH;
}

namespace {

bool hasTwinSet() {
    const kiln::FileUtils& files = kiln::FileUtils::instance();
    for (const std::string& dir : files.searchPaths()) {
        std::string base = dir.empty() || dir.back() == '/' ? dir : dir + "/";
        if (files.isDirectoryExist(base + kiln::PictureSet::kTwinFolder)) return true;
    }
    return false;
}

}  // namespace

void applyScreenResolution(float pixelsPerPoint) {
    int scale = kiln::PictureSet::scaleForPixelsPerPoint(pixelsPerPoint);
    // Assets shipped without the 2x set (the web page's, to keep its download
    // small) are drawn from the 1x set at any resolution, without a log line
    // for every picture whose twin is missing.
    if (scale > 1 && !hasTwinSet()) scale = 1;
    kiln::PictureSet::instance().setScale(scale);
    kiln::ui::Text::setRenderScale(pixelsPerPoint);
}
