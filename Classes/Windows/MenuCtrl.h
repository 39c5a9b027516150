#pragma once
// The fold-out menu bar laid over the fridge desk, pouring, stirring and
// baking screens (window 14, z-order 10). The list button spreads the music
// switch, camera, home and more-games buttons out of itself; the close button
// folds them back. Camera opens the photo window, home asks before going back
// to the title, more opens the promotion window.
#include <vector>

#include "Windows/WindowBase.h"
#include "kiln/render/layer_color.h"

class MenuCtrl : public WindowBase {
public:
    // Fold and unfold take this long; the buttons take touches again a little later.
    static constexpr float kMoveTime = 0.3f;
    static constexpr float kEnableDelay = 0.31f;
    // The more button's tag in the layout.
    static constexpr int kMoreButtonTag = 6;

    static MenuCtrl* create();
    ~MenuCtrl() override;

    bool init() override;
    void update() override {}
    // The menu bar is not part of the photo.
    kiln::RenderTexture* getPictureRender() override { return nullptr; }

    // Hides every menu-bar button (and the return button).
    void hideMenuList();
    // Shows the bar as it should look now: folded or unfolded, the music
    // button of the switch, camera and home, more only with a promotion feed.
    void showMenuList();
    void setMenuListShown(bool shown) override { shown ? showMenuList() : hideMenuList(); }
    void setBtnEnable(bool enable);
    // The same after `delay` seconds.
    void setBtnEnable(float delay, bool enable);
    void expandMenuList();
    void shrinkMenuList();
    // Back to the title (the yes of the home confirmation).
    void gotoNextScene();

    void btnMenuListCallBack();
    void btnCloseCallBack();
    void btnMusicOnCallBack();
    void btnMusicOffCallBack();
    void btnCameraCallBack();
    void btnHomeCallBack();
    void btnMoreCallBack();

    bool isMenuListExpanded() const { return m_bMenuListExpanded; }
    kiln::LayerColor* getFlashLayer() const { return m_pFlashLayer; }
    kiln::ui::Button* getBtnMenuList() const { return m_pBtnMenuList; }
    kiln::ui::Button* getBtnMusicOn() const { return m_pBtnMusicOn; }
    kiln::ui::Button* getBtnMusicOff() const { return m_pBtnMusicOff; }
    kiln::ui::Button* getBtnCamera() const { return m_pBtnCamera; }
    kiln::ui::Button* getBtnMore() const { return m_pBtnMore; }
    kiln::ui::Button* getBtnHome() const { return m_pBtnHome; }
    kiln::ui::Button* getBtnClose() const { return m_pBtnClose; }

private:
    void initUI();
    kiln::ui::Button* addMenuButton(const char* name, void (MenuCtrl::*callback)());
    // Unfolds (true) or folds the list, with the list / close button to match.
    void foldMenuList(bool expand);
    static bool hasCrossAd();

    kiln::ui::Button* m_pBtnMenuList = nullptr;
    kiln::ui::Button* m_pBtnMusicOn = nullptr;
    kiln::ui::Button* m_pBtnMusicOff = nullptr;
    kiln::ui::Button* m_pBtnCamera = nullptr;
    kiln::ui::Button* m_pBtnMore = nullptr;
    kiln::ui::Button* m_pBtnHome = nullptr;
    kiln::ui::Button* m_pBtnClose = nullptr;
    // music on, music off, camera, home, more, list, close (a missing one is null).
    std::vector<kiln::ui::Button*> m_vecMenuBtns;
    // The unfolded place of every button of m_vecMenuBtns but the last (close).
    std::vector<kiln::Vec2> m_arrBtnPos;
    kiln::Vec2 m_posCameraInit;
    kiln::Vec2 m_posHomeInit;
    bool m_bMenuListExpanded = false;
    kiln::LayerColor* m_pFlashLayer = nullptr;
};
