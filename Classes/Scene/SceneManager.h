#pragma once
// The numbered sequence of scenes through which the player makes a cake.
// After the title every step is a window inside the one title scene;
// SceneManager switches between them by number. It is the windows' scene
// sequence: made first, it hands the window registry the window catalogue
// and itself as the navigator every window is given.
#include "Common/Kel_tpls/Singleton.h"
#include <vector>

#include "Windows/SceneNavigator.h"
#include "Windows/WindowBase.h"
#include "kiln/base/ref.h"

class SceneManager : public kel::Singleton<SceneManager>, public SceneNavigator {
public:
    SceneManager();

    // Switches to scene nType (a row of SceneTable; anything else is logged and
    // ignored): clears every cached window, records previous/next and shows
    // the scene's windows.
    void showScene(int nType) override;
    void showPreScene() override { showScene(m_nPreScene); }
    void showNextScene() override { showScene(m_nNextScene); }
    void preloadAhead() override;

    // Clean-up before any switch: leaving the fridge desk or the pouring
    // screen removes every ingredient actor.
    void beforeChangeScene();

    int getCurScene() const { return m_nCurScene; }
    void setCurScene(int scene) { m_nCurScene = scene; }
    int getPreScene() const { return m_nPreScene; }
    void setPreScene(int scene) { m_nPreScene = scene; }
    int getNextScene() const { return m_nNextScene; }
    void setNextScene(int scene) { m_nNextScene = scene; }

private:
    // At the next frame (never inside the touch handler that asked for the
    // switch), in this order: the old windows leave, the textures only the
    // cache still holds are let go, and what is wanted next is decoded ahead.
    void afterSceneShown();
    void leaveOldWindows();
    // What this scene and the ones after it want decoded is queued; with
    // `dropUnused` the textures only the cache holds and not wanted go first.
    void keepAndPreload(bool dropUnused);

    std::vector<kiln::RefPtr<WindowBase>> m_vLeaving;
    int m_nCurScene = -1;
    int m_nPreScene = -1;
    int m_nNextScene = -1;
};
