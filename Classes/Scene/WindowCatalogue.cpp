#include "Scene/WindowCatalogue.h"

#include <vector>

#include "Windows/CutFruit.h"
#include "Windows/DeskWin.h"
#include "Windows/EatWin.h"
#include "Windows/JiesuanWin.h"
#include "Windows/KaoxiangWin.h"
#include "Windows/LoadingWin.h"
#include "Windows/MainWin.h"
#include "Windows/MenuCtrl.h"
#include "Windows/MoreGameForm.h"
#include "Windows/SecondLoadingWin.h"
#include "Windows/SelectCandleWin.h"
#include "Windows/SelectMaterial.h"
#include "Windows/SelectPanziWin.h"
#include "Windows/SelectmojuWin.h"
#include "Windows/ShareWindow.h"
#include "Windows/StirWindow.h"
#include "Windows/ZhuangshiWin.h"

namespace WindowCatalogue {
namespace {

template <class W>
WindowRecipe built(int id, const char* className, int zOrder) {
    return {id, className, zOrder, [] { return static_cast<WindowBase*>(W::create()); }};
}

// One row a line: id, class, z-order.
const std::vector<WindowRecipe>& table() {
    static const std::vector<WindowRecipe> rows = {
        built<LoadingWin>(EWINDOW_LOADING, "LoadingWin", 0),
        built<MainWin>(EWINDOW_MAIN, "MainWin", 0),
        built<SecondLoadingWin>(EWINDOW_SECOND_LOADING, "SecondLoadingWin", 0),
        built<DeskWin>(EWINDOW_DESK, "DeskWin", 0),
        built<SelectMaterial>(EWINDOW_SELECT_MATERIAL, "SelectMaterial", 0),
        built<CutFruit>(EWINDOW_CUT_FRUIT, "CutFruit", 0),
        built<StirWindow>(EWINDOW_STIR, "StirWindow", 0),
        built<SelectmojuWin>(EWINDOW_SELECT_MOJU, "SelectmojuWin", 0),
        built<KaoxiangWin>(EWINDOW_KAOXIANG, "KaoxiangWin", 0),
        built<SelectPanziWin>(EWINDOW_SELECT_PANZI, "SelectPanziWin", 0),
        built<ZhuangshiWin>(EWINDOW_ZHUANGSHI, "ZhuangshiWin", 0),
        built<SelectCandleWin>(EWINDOW_SELECT_CANDLE, "SelectCandleWin", 0),
        built<JiesuanWin>(EWINDOW_JIESUAN, "JiesuanWin", 0),
        built<EatWin>(EWINDOW_EAT, "EatWin", 0),
        built<MenuCtrl>(EWINDOW_MENU_CTRL, "MenuCtrl", 10),
        built<ShareWindow>(EWINDOW_SHARE, "ShareWindow", 11),
        built<MoreGameForm>(EWINDOW_MORE_GAME, "MoreGameForm", 20),
    };
    return rows;
}

}  // namespace

const std::vector<WindowRecipe>& recipes() { return table(); }

}  // namespace WindowCatalogue
