#pragma once
// The decorating screen (scene 9): the cake of the chosen mould on its plate,
// and one of four item lists at a time on a tray (cream bases, cream flowers,
// fruit, ornaments). A cream base repaints the cake; any other item puts a new
// piece in the middle of the cake, to be dragged, scaled and turned (see
// Decorative). Next and Return step through the lists; Next on the last list
// records the pieces in Player and goes on to the candles.
#include <vector>

#include "Component/Decorative.h"
#include "Windows/WindowBase.h"
#include "kiln/ui/image_view.h"
#include "kiln/ui/layout.h"

enum EICECREAM_DECORATION_TYPE : int {
    EDECORATION_LIST_CAKE_BASE = 0,
    EDECORATION_LIST_CREAM = 1,
    EDECORATION_LIST_FRUIT = 2,
    EDECORATION_LIST_ORNAMENT = 3,
};

class ZhuangshiWin : public WindowBase {
public:
    static constexpr float kLeaveDelay = 0.1f;
    // A finger that moves this far sideways on an item has not tapped it.
    static constexpr float kItemMoveSlop = 3.0f;

    static ZhuangshiWin* create();
    ZhuangshiWin();
    ~ZhuangshiWin() override;
    bool init() override;

    kiln::RenderTexture* getPictureRender() override;
    void onKeyReleased(kiln::KeyCode key, kiln::Event* event) override;
    void onExit() override;

    void hideAllListView();
    void switchListViewVisible(EICECREAM_DECORATION_TYPE type);

    void imgDecorativeCallBack(kiln::Ref* sender, kiln::ui::Widget::TouchEventType type);
    // A tap on the row of list icons shows the list whose icon it hit, as Next and Return would.
    void badgeCallBack(kiln::Ref* sender, kiln::ui::Widget::TouchEventType type);
    static constexpr int kTabCount = 4;
    // Which of the badge's four icons lies under a point (world space).
    static int tabAt(const kiln::ui::Widget* badge, kiln::Vec2 world);
    void btnNextCallBack();
    void btnReturnCallBack();
    void whenDecCardFallDown(kiln::Ref* object);

    // For tests and the autoplayer.
    EICECREAM_DECORATION_TYPE getCurList() const { return m_eCurList; }
    kiln::ui::Widget* getCurPanel() const { return m_pCurPanel; }
    kiln::ui::ImageView* getImgCake() const { return m_pImgCake; }
    const std::vector<kiln::Rect>& getCakeSurface() const { return m_vecRectCakeSurface; }
    Decorative* getLastDec() const { return m_pLastDec.get(); }
    bool isLeaving() const { return m_bLeaving; }

private:
    void initUI();
    void initBtn();
    void initCake();
    void initListView();
    void initAllDecorativeCallBack();
    void chooseCakeBase(int n);
    void addPiece(EDECORATIVE_TYPE type, int n);
    void burstAtCakeCentre();
    void onPinch(kiln::Vec2 centre, float factor, float degrees);

    bool m_bItemMoved = false;
    bool m_bLeaving = false;
    kiln::ui::ImageView* m_pImgCake = nullptr;
    std::vector<kiln::ui::Widget*> m_vecPanel;
    EICECREAM_DECORATION_TYPE m_eCurList = EDECORATION_LIST_CAKE_BASE;
    kiln::ui::Widget* m_pCurPanel = nullptr;
    std::vector<kiln::Rect> m_vecRectCakeSurface;
    kiln::RefPtr<Decorative> m_pLastDec;
    int m_nPinchListener = 0;
};
