#include "Scene/SceneTable.h"

#include "Windows/SceneNavigator.h"
#include "Windows/WindowBase.h"

namespace SceneTable {
namespace {

// One scene a line: scene, its windows, its own scene?, previous, next.
// Every step goes one back and one on; the title has nothing before it and
// the finished cake leads on to the title (eating is reached by its own
// button, and leads only back to the finished cake).
const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {SCENE_MAIN, {EWINDOW_MAIN}, true, -1, SCENE_SECOND_LOADING},
        {SCENE_SECOND_LOADING, {EWINDOW_SECOND_LOADING}, false, SCENE_MAIN, SCENE_GATE},
        {SCENE_GATE, {EWINDOW_DESK, EWINDOW_MENU_CTRL}, false, SCENE_SECOND_LOADING, SCENE_SELECT_MATERIAL},
        {SCENE_SELECT_MATERIAL, {EWINDOW_SELECT_MATERIAL, EWINDOW_MENU_CTRL}, false, SCENE_GATE, SCENE_CUT_FRUIT},
        {SCENE_CUT_FRUIT, {EWINDOW_CUT_FRUIT}, false, SCENE_SELECT_MATERIAL, SCENE_STIR},
        {SCENE_STIR, {EWINDOW_STIR, EWINDOW_MENU_CTRL}, false, SCENE_CUT_FRUIT, SCENE_SELECT_CAKE_MOLD},
        {SCENE_SELECT_CAKE_MOLD, {EWINDOW_SELECT_MOJU}, false, SCENE_STIR, SCENE_MAKE},
        {SCENE_MAKE, {EWINDOW_KAOXIANG, EWINDOW_MENU_CTRL}, false, SCENE_SELECT_CAKE_MOLD, SCENE_SELECT_SAUCER},
        {SCENE_SELECT_SAUCER, {EWINDOW_SELECT_PANZI}, false, SCENE_MAKE, SCENE_DECORATIVE},
        {SCENE_DECORATIVE, {EWINDOW_ZHUANGSHI}, false, SCENE_SELECT_SAUCER, SCENE_SELECT_CANDLE},
        {SCENE_SELECT_CANDLE, {EWINDOW_SELECT_CANDLE}, false, SCENE_DECORATIVE, SCENE_PHOTO},
        {SCENE_PHOTO, {EWINDOW_JIESUAN}, false, SCENE_SELECT_CANDLE, SCENE_MAIN},
        {SCENE_EAT, {EWINDOW_EAT}, false, SCENE_PHOTO, -1},
    };
    return table;
}

}  // namespace

const Row* find(int scene) {
    for (const Row& row : rows())
        if (row.scene == scene) return &row;
    return nullptr;
}

std::vector<int> windowsOf(int scene) {
    const Row* row = find(scene);
    return row ? row->windows : std::vector<int>{};
}

}  // namespace SceneTable
