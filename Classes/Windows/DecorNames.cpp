/*
 * Joins fixed path stems to numbers turned into text; no file is looked up here, so a path comes
 * back whether or not its picture exists.
 */
#include "Windows/DecorNames.h"

#include "Config/DecorativeInfo.h"

namespace DecorNames {

std::string pieceImage(int type, int n) {
    std::string number = std::to_string(n);
    switch (type) {
    case EDECORATIVE_CREAM: return "UI/dt_zhuangshi/dangaohua_0" + number + ".png";
    case EDECORATIVE_FRUIT: return "UI/dt_zhuangshi/shuiguo_0" + number + ".png";
    case EDECORATIVE_ORNAMENT: return "UI/dt_zhuangshi/shipin_0" + number + ".png";
    default: return "";
    }
}

std::string creamBaseImage(int mould, int n) {
    return "UI/dt_dangaopeizhuangshi/dangao_0" + std::to_string(mould) + "_0" + std::to_string(n) + ".png";
}

// The remainder drops the hundreds: tag 203 gives 203 % 100 = 3, hence lazhu_03.
std::string candleImage(int tag) { return "UI/dt_zhuangshi/lazhu_0" + std::to_string(tag % 100) + ".png"; }

}  // namespace DecorNames
