#include "Windows/WindowsManager.h"

#include "Common/Kel_tpls/KelAssert.h"
#include "Windows/MessageBoxWin.h"
#include "Config/WindowsPathTbl.h"
#include "kiln/actions/actions.h"
#include "kiln/base/log.h"
#include "kiln/core/director.h"
#include "kiln/files/file_utils.h"
#include "kiln/files/file_writer.h"
#include "kiln/render/texture_cache.h"

namespace {

// Windows go into the scene being shown: the one waiting to replace the
// running scene if there is one (it takes over at the next frame).
kiln::Scene* targetScene() {
    kiln::Director& director = kiln::Director::instance();
    return director.getPendingScene() ? director.getPendingScene() : director.getRunningScene();
}

}  // namespace

SceneNavigator& WindowsManager::scenes() { return m_pNavigator ? *m_pNavigator : NoSceneNavigator::instance(); }

const WindowRecipe* WindowsManager::findRecipe(int id) const {
    for (const WindowRecipe& recipe : m_vRecipes)
        if (recipe.id == id) return &recipe;
    return nullptr;
}

const char* WindowsManager::getWindowClassName(int id) {
    const WindowRecipe* recipe = getInstance()->findRecipe(id);
    if (recipe) return recipe->className;
    return id == EWINDOW_MSG_BOX ? "MessageBoxWin" : "";
}

WindowBase* WindowsManager::getWindow(int id) {
    auto it = m_mapWindows.find(id);
    if (it != m_mapWindows.end()) return it->second.get();

    const WindowRecipe* row = findRecipe(id);
    if (!row) {
        if (m_vRecipes.empty()) kiln::logError("WindowsManager::getWindow: window %d asked for before the catalogue was set", id);
        return nullptr;
    }
    WindowBase* window = row->create();
    if (!window) {
        kiln::logError("WindowsManager::getWindow: window %d (%s) could not be made", id, row->className);
        return nullptr;
    }
    if (row->zOrder != 0) window->setLocalZOrder(row->zOrder);
    window->setTag(id);
    window->setWindowType(static_cast<EWINDOW_TYPE>(id));
    window->setHost(this);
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
    // A window not made yet is not on screen: hiding it must not build it.
    WindowBase* window = findWindow(id);
    KEL_ASSERT(window || findRecipe(id), "WindowBase must not be null!!!");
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
    for (auto& window : takeAllWindows()) window->runAction(kiln::RemoveSelf::create());
}

std::vector<kiln::RefPtr<WindowBase>> WindowsManager::takeAllWindows() {
    std::vector<kiln::RefPtr<WindowBase>> leaving;
    for (auto& entry : m_mapWindows)
        if (entry.second->getParent()) leaving.push_back(entry.second);
    bool hadWindows = !m_mapWindows.empty();
    m_mapWindows.clear();
    // The texture log follows the scene changes: what the leaving windows used.
    if (hadWindows) saveLog();
    return leaving;
}

void WindowsManager::updateData(int id) {
    // Only a window that exists has data to refresh.
    if (WindowBase* window = findWindow(id)) window->update();
}

void WindowsManager::updateDataAllWindow() {
    // A window's update() may change the registry; walk a copy.
    std::vector<kiln::RefPtr<WindowBase>> windows;
    for (auto& entry : m_mapWindows) windows.push_back(entry.second);
    for (auto& window : windows) window->update();
}

void WindowsManager::hideMenuCtrlMenuList() {
    WindowBase* menu = getWindow(EWINDOW_MENU_CTRL);
    KEL_ASSERT(menu, "WindowsManager::hideMenuCtrlMenuList pMenuCtrl must be not null");
    if (menu) menu->setMenuListShown(false);
}

void WindowsManager::showMenuCtrlMenuList() {
    WindowBase* menu = getWindow(EWINDOW_MENU_CTRL);
    KEL_ASSERT(menu, "WindowsManager::showMenuCtrlMenuList pMenuCtrl must be not null");
    if (menu) menu->setMenuListShown(true);
}

std::vector<kiln::RefPtr<kiln::RenderTexture>> WindowsManager::getRenderTextures(const WindowBase* except) {
    std::vector<kiln::RefPtr<WindowBase>> windows;
    for (auto& entry : m_mapWindows)
        if (entry.second.get() != except) windows.push_back(entry.second);
    // Held by the caller alone: each is a screen-sized canvas.
    std::vector<kiln::RefPtr<kiln::RenderTexture>> pictures;
    for (auto& window : windows) {
        kiln::RenderTexture* picture = window->getPictureRender();
        if (!picture) continue;
        picture->setLocalZOrder(window->getLocalZOrder());
        pictures.push_back(picture);
    }
    return pictures;
}

kiln::Rect WindowsManager::getPhotoSubject(const WindowBase* except) {
    kiln::Rect subject;
    for (auto& entry : m_mapWindows) {
        if (entry.second.get() == except) continue;
        kiln::Rect part = entry.second->getPhotoSubject();
        if (part.size.width <= 0 || part.size.height <= 0) continue;
        subject = subject.size.width > 0 ? subject.unionWith(part) : part;
    }
    return subject;
}

MessageBoxWin* WindowsManager::showMsgBox(const std::string& text, int type) {
    MessageBoxWin* box = MessageBoxWin::create();
    if (!box) {
        kiln::logError("WindowsManager::showMsgBox: the message box could not be made");
        return nullptr;
    }
    box->setWindowType(EWINDOW_MSG_BOX);
    box->setHost(this);
    box->setTag(EWINDOW_MSG_BOX);
    if (kiln::Scene* scene = targetScene()) scene->addChild(box, 15);
    box->setVisible(true);
    box->showMsg(text, static_cast<EMSG_BOX_TYPE>(type));
    return box;
}

MessageBoxWin* WindowsManager::findShownMsgBox() const {
    kiln::Scene* scene = kiln::Director::instance().getRunningScene();
    auto* box = scene ? dynamic_cast<MessageBoxWin*>(scene->getChildByTag(EWINDOW_MSG_BOX)) : nullptr;
    return box && box->isVisible() ? box : nullptr;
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
    // Written off the frame: it is written at every screen change.
    kiln::FileWriter::instance().writeLater(path, kiln::TextureCache::instance().getCachedTextureInfo());
}
