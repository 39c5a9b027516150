/*
 * Builds picture paths by putting the number taken from a widget's tag between fixed pieces of
 * text.
 */
#include "Windows/BakingNames.h"

namespace BakingNames {
namespace {

std::string number(int tag) { return std::to_string(numberOfTag(tag)); }

}  // namespace

// In C++ -1 % 100 is -1, which would put a minus sign into the path.
int numberOfTag(int tag) { return tag < 0 ? 0 : tag % 100; }

std::string mouldName(int tag) { return "UI/dt_muju/moju_" + number(tag) + ".png"; }

std::string pourName(int tag) { return "UI/dt_muju/moju_" + number(tag) + "_dao.png"; }

std::string cakeName(int tag) { return "UI/dt_muju/moju_wancheng_" + number(tag) + ".png"; }

std::string cakeShadowName(int tag) { return "UI/dt_muju/moju_wancheng_" + number(tag) + "_sd.png"; }

// The zeros are fixed text, not padding: tag 112 gives "moju_012_kao_0".
std::string bakeStagePrefix(int tag) { return "UI/dt_muju/moju_0" + number(tag) + "_kao_0"; }

std::string bakeStageName(int tag, int stage) { return bakeStagePrefix(tag) + std::to_string(stage) + ".png"; }

std::string saucerName(int tag) { return "UI/dt_tuopan/tuopan_0" + number(tag) + ".png"; }

}  // namespace BakingNames
