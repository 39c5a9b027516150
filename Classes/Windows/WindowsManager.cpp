#include "Windows/WindowsManager.h"

#include "Common/Kel_tpls/KelAssert.h"
#include "Windows/DeskWin.h"
#include "Windows/LoadingWin.h"
#include "Windows/MainWin.h"
#include "Windows/MenuCtrl.h"
#include "Windows/MessageBoxWin.h"
#include "Windows/SecondLoadingWin.h"
#include "Windows/SelectMaterial.h"
#include "Windows/PlaceholderWin.h"
#include "Windows/WindowsPathTbl.h"
#include "kiln/actions/actions.h"
#include "kiln/base/log.h"
#include "kiln/core/director.h"
#include "kiln/platform/file_utils.h"
#include "kiln/render/texture_cache.h"

namespace {

struct CatalogueRow {
    int id;
    const char* className;
    int zOrder;
    bool placeholder;
    WindowsManager::WindowFactory create;
};

// A screen that is not built yet: its layout with next and return buttons.
WindowsManager::WindowFactory placeholder(EWINDOW_TYPE id, int index, bool givesPicture) {
    return [=]() -> WindowBase* { return PlaceholderWin::create(id, index, givesPicture); };
}

const std::vector<CatalogueRow>& catalogue() {
    static const std::vector<CatalogueRow> rows = {
        {EWINDOW_LOADING, "LoadingWin", 0, false, [] { return static_cast<WindowBase*>(LoadingWin::create()); }},
        {EWINDOW_MAIN, "MainWin", 0, false, [] { return static_cast<WindowBase*>(MainWin::create()); }},
        {EWINDOW_SECOND_LOADING, "SecondLoadingWin", 0, false,
         [] { return static_cast<WindowBase*>(SecondLoadingWin::create()); }},
        {EWINDOW_DESK, "DeskWin", 0, false, [] { return static_cast<WindowBase*>(DeskWin::create()); }},
        {EWINDOW_SELECT_MATERIAL, "SelectMaterial", 0, false,
         [] { return static_cast<WindowBase*>(SelectMaterial::create()); }},
        {EWINDOW_CUT_FRUIT, "CutFruit", 0, true, placeholder(EWINDOW_CUT_FRUIT, EWINDOW_INDEX_CUT_FRUIT, true)},
        {EWINDOW_STIR, "StirWindow", 0, true, placeholder(EWINDOW_STIR, EWINDOW_INDEX_STIR, true)},
        {EWINDOW_SELECT_MOJU, "SelectmojuWin", 0, true,
         placeholder(EWINDOW_SELECT_MOJU, EWINDOW_INDEX_SELECT_MOJU, false)},
        {EWINDOW_KAOXIANG, "KaoxiangWin", 0, true, placeholder(EWINDOW_KAOXIANG, EWINDOW_INDEX_KAOXIANG, true)},
        {EWINDOW_SELECT_PANZI, "SelectPanziWin", 0, true,
         placeholder(EWINDOW_SELECT_PANZI, EWINDOW_INDEX_SELECT_PANZI, false)},
        {EWINDOW_ZHUANGSHI, "ZhuangshiWin", 0, true, placeholder(EWINDOW_ZHUANGSHI, EWINDOW_INDEX_ZHUANGSHI, true)},
        {EWINDOW_SELECT_CANDLE, "SelectCandleWin", 0, true,
         placeholder(EWINDOW_SELECT_CANDLE, EWINDOW_INDEX_SELECT_CANDLE, false)},
        {EWINDOW_JIESUAN, "JiesuanWin", 0, true, placeholder(EWINDOW_JIESUAN, EWINDOW_INDEX_JIESUAN, true)},
        {EWINDOW_EAT, "EatWin", 0, true, placeholder(EWINDOW_EAT, EWINDOW_INDEX_EAT, true)},
        {EWINDOW_MENU_CTRL, "MenuCtrl", 10, false, [] { return static_cast<WindowBase*>(MenuCtrl::create()); }},
        // The photo window and the more-games window arrive with their screens.
        {EWINDOW_SHARE, "ShareWindow", 11, true, placeholder(EWINDOW_SHARE, EWINDOW_INDEX_SHARE, true)},
        {EWINDOW_MORE_GAME, "MoreGameForm", 20, true, placeholder(EWINDOW_MORE_GAME, -1, false)},
    };
    return rows;
}

const CatalogueRow* findRow(int id) {
    for (const CatalogueRow& row : catalogue())
        if (row.id == id) return &row;
    return nullptr;
}

// Windows go into the scene being shown: the one waiting to replace the
// running scene if there is one (it takes over at the next frame).
kiln::Scene* targetScene() {
    kiln::Director& director = kiln::Director::instance();
    return director.getPendingScene() ? director.getPendingScene() : director.getRunningScene();
}

}  // namespace

const char* WindowsManager::getWindowClassName(int id) {
    const CatalogueRow* row = findRow(id);
    if (row) return row->className;
    return id == EWINDOW_MSG_BOX ? "MessageBoxWin" : "";
}

bool WindowsManager::isPlaceholder(int id) {
    const CatalogueRow* row = findRow(id);
    return row && row->placeholder;
}

WindowBase* WindowsManager::getWindow(int id) {
    auto it = m_mapWindows.find(id);
    if (it != m_mapWindows.end()) return it->second.get();

    const CatalogueRow* row = findRow(id);
    if (!row) return nullptr;
    WindowBase* window = row->create();
    if (!window) {
        kiln::logError("WindowsManager::getWindow: window %d (%s) could not be made", id, row->className);
        return nullptr;
    }
    if (row->zOrder != 0) window->setLocalZOrder(row->zOrder);
    window->setTag(id);
    window->setWindowType(static_cast<EWINDOW_TYPE>(id));
    m_mapWindows[id] = window;
    return window;
}

WindowBase* WindowsManager::findWindow(int id) const {
    auto it = m_mapWindows.find(id);
    return it == m_mapWindows.end() ? nullptr : it->second.get();
}

void WindowsManager::showWindow(int id) {
    WindowBase* window = getWindow(id);
    KEL_ASSERT(window, "WindowBase must not be null!!!");
    if (!window) return;
    if (window->getParent()) {
        window->setVisible(true);
    } else if (kiln::Scene* scene = targetScene()) {
        scene->addChild(window, window->getLocalZOrder());
    } else {
        kiln::logError("WindowsManager::showWindow: no running scene for window %d", id);
    }
    window->update();
}

void WindowsManager::hideWindow(int id) {
    WindowBase* window = getWindow(id);
    KEL_ASSERT(window, "WindowBase must not be null!!!");
    if (window) window->setVisible(false);
}

void WindowsManager::hideAllWindow() {
    for (auto& entry : m_mapWindows) entry.second->setVisible(false);
}

void WindowsManager::clearWindow(int id) {
    auto it = m_mapWindows.find(id);
    if (it == m_mapWindows.end()) return;
    kiln::RefPtr<WindowBase> window = it->second;
    m_mapWindows.erase(it);
    window->removeFromParentAndCleanup(true);
}

void WindowsManager::clearAllWindow() {
    // The windows stay on screen for the rest of this frame: clearing may be
    // asked for from inside a touch handler of one of them.
    for (auto& entry : m_mapWindows)
        if (entry.second->getParent()) entry.second->runAction(kiln::RemoveSelf::create());
    m_mapWindows.clear();
}

void WindowsManager::updateData(int id) { (void)id; }

void WindowsManager::updateDataAllWindow() {
    // A window's update() may change the registry; walk a copy.
    std::vector<kiln::RefPtr<WindowBase>> windows;
    for (auto& entry : m_mapWindows) windows.push_back(entry.second);
    for (auto& window : windows) window->update();
}

void WindowsManager::hideMenuCtrlMenuList() {
    auto* menu = dynamic_cast<MenuCtrl*>(getWindow(EWINDOW_MENU_CTRL));
    KEL_ASSERT(menu, "WindowsManager::hideMenuCtrlMenuList pMenuCtrl must be not null");
    if (menu) menu->hideMenuList();
}

void WindowsManager::showMenuCtrlMenuList() {
    auto* menu = dynamic_cast<MenuCtrl*>(getWindow(EWINDOW_MENU_CTRL));
    KEL_ASSERT(menu, "WindowsManager::hideMenuCtrlMenuList pMenuCtrl must be not null");
    if (menu) menu->showMenuList();
}

std::vector<kiln::RefPtr<kiln::RenderTexture>> WindowsManager::getRenderTextures() {
    m_vecRenderTextures.clear();
    std::vector<kiln::RefPtr<WindowBase>> windows;
    for (auto& entry : m_mapWindows) windows.push_back(entry.second);
    for (auto& window : windows) {
        kiln::RenderTexture* picture = window->getPictureRender();
        if (!picture) continue;
        picture->setLocalZOrder(window->getLocalZOrder());
        m_vecRenderTextures.push_back(picture);
    }
    return m_vecRenderTextures;
}

MessageBoxWin* WindowsManager::showMsgBox(const std::string& text, int type) {
    MessageBoxWin* box = MessageBoxWin::create();
    if (!box) {
        kiln::logError("WindowsManager::showMsgBox: the message box could not be made");
        return nullptr;
    }
    box->setWindowType(EWINDOW_MSG_BOX);
    box->setTag(EWINDOW_MSG_BOX);
    if (kiln::Scene* scene = targetScene()) scene->addChild(box, 15);
    box->setVisible(true);
    box->showMsg(text, static_cast<EMSG_BOX_TYPE>(type));
    return box;
}

void WindowsManager::saveLog() {
    kiln::FileUtils& files = kiln::FileUtils::instance();
    if (files.writablePath().empty()) {
        kiln::logDebug("save file error.");
        return;
    }
    std::string path = files.writablePath();
    if (path.back() != '/') path += '/';
    path += "log.txt";
    kiln::logDebug("save file path = %s", path.c_str());
    if (!kiln::FileUtils::writeFileAtomically(path, kiln::TextureCache::instance().getCachedTextureInfo()))
        kiln::logWarning("save file error.");
}
