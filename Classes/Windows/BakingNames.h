#pragma once
// The picture names the mould, oven and plate screens derive from a widget's
// tag: n = tag % 100 is the mould or plate number, written in decimal
// without leading zeros. The baking stages and the plates put a "0" before
// it (moju_01_kao_02.png, tuopan_01.png); the tins and cakes do not
// (moju_1.png).
#include <string>

namespace BakingNames {

// tag % 100; a negative tag (a widget the layout did not tag) gives 0.
int numberOfTag(int tag);

std::string mouldName(int tag);                 // "UI/dt_muju/moju_<n>.png"
std::string pourName(int tag);                  // "UI/dt_muju/moju_<n>_dao.png"
std::string cakeName(int tag);                  // "UI/dt_muju/moju_wancheng_<n>.png"
std::string cakeShadowName(int tag);            // "UI/dt_muju/moju_wancheng_<n>_sd.png"
std::string bakeStagePrefix(int tag);           // "UI/dt_muju/moju_0<n>_kao_0"
std::string bakeStageName(int tag, int stage);  // prefix + stage + ".png"
std::string saucerName(int tag);                // "UI/dt_tuopan/tuopan_0<n>.png"

}  // namespace BakingNames
