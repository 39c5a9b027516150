#pragma once
// The window registry: makes windows on demand by id (from the catalogue it is
// given), caches them, puts them in the running scene, hides them and forgets
// them all when the scene changes. It also opens message boxes, gathers the
// windows' pictures for the photo and steers the menu bar's drop-down list.
// Every window it makes is handed the registry as its host (WindowHost): the
// scene sequence it was given and the message box.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Common/Kel_tpls/Singleton.h"
#include "Windows/SceneNavigator.h"
#include "Windows/WindowBase.h"
#include "Windows/WindowHost.h"
#include "kiln/render/render_texture.h"

class MessageBoxWin;

// How a window id is made: its class name, z-order and maker.
struct WindowRecipe {
    int id;
    const char* className;
    int zOrder;
    std::function<WindowBase*()> create;
};

class WindowsManager : public kel::Singleton<WindowsManager>, public WindowHost {
public:
    // The windows it can make (the catalogue sits above every screen and is
    // handed in at start) and the scene sequence its windows move along.
    void setCatalogue(std::vector<WindowRecipe> recipes) { m_vRecipes = std::move(recipes); }
    void setNavigator(SceneNavigator* navigator) { m_pNavigator = navigator; }
    // The sequence given (one that logs and does nothing before that).
    SceneNavigator& scenes() override;

    // The cached window, or a new one from the catalogue; null for an id
    // without a window or one whose creation failed (nothing is cached then).
    WindowBase* getWindow(int id);
    // The cached window or null; never creates.
    WindowBase* findWindow(int id) const;
    // getWindow, then visible again if it has a parent, else added to the
    // running scene with its own z-order; then its update().
    void showWindow(int id);
    // Makes a cached window invisible; one not made yet stays unmade.
    void hideWindow(int id);
    void hideAllWindow();
    // Forgets the window and removes it from its parent at once.
    void clearWindow(int id);
    // Every cached window leaves its parent at the next frame; the registry is
    // empty at once. The texture log is saved then (saveLog).
    void clearAllWindow();
    // The registry is emptied at once (the texture log saved, as above) and the
    // windows still in a scene are handed to the caller, who removes them when
    // it is safe (not from inside one of their touch handlers).
    std::vector<kiln::RefPtr<WindowBase>> takeAllWindows();
    // update() on the cached window of that id (nothing when it is not made);
    // updateDataAllWindow() on every cached window in id order.
    void updateData(int id);
    void updateDataAllWindow();
    void hideMenuCtrlMenuList();
    void showMenuCtrlMenuList();
    // The pictures of the cached windows in id order (but `except`), each with its window's z-order.
    std::vector<kiln::RefPtr<kiln::RenderTexture>> getRenderTextures(const WindowBase* except = nullptr);
    // What their photo must show whole: their subjects together (empty when none names one).
    kiln::Rect getPhotoSubject(const WindowBase* except = nullptr);
    // A new message box (never cached) at z-order 15 in the running scene, showing `text`
    // with the buttons of `type` (EMSG_BOX_TYPE); null when none could be made.
    MessageBoxWin* showMsgBox(const std::string& text, int type) override;
    // The message box shown over the running scene, or null (it is no cached
    // window, so findWindow never sees it).
    MessageBoxWin* findShownMsgBox() const;
    // Writes the texture cache's description to "log.txt" in the writable directory.
    void saveLog();

    // The catalogue's class name for an id ("" when none).
    static const char* getWindowClassName(int id);
    size_t getCachedCount() const { return m_mapWindows.size(); }

private:
    const WindowRecipe* findRecipe(int id) const;

    std::map<int, kiln::RefPtr<WindowBase>> m_mapWindows;
    std::vector<WindowRecipe> m_vRecipes;
    SceneNavigator* m_pNavigator = nullptr;
};
