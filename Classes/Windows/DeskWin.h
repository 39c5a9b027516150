#pragma once
// The fridge desk (scene 2): the player taps the closed fridge door open and
// drags five ingredients out onto their outlined spots on the desk. A
// progress bar grows by a fifth with each one, and the fifth reveals the next
// button. The hint hand taps the door, then shows the drag until the first
// ingredient is placed.
#include <vector>

#include "Common/FingerDrag.h"
#include "Windows/MaterialScreen.h"
#include "Windows/WindowBase.h"
#include "kiln/ui/image_view.h"
#include "kiln/ui/loading_bar.h"

class SkHand;
class SktMaterialBase;

class DeskWin : public WindowBase {
public:
    static constexpr int kPutTarget = 5;

    static DeskWin* create();
    bool init() override;

    void hideMenu() override;
    void showMenu() override;
    kiln::RenderTexture* getPictureRender() override;
    void onKeyReleased(kiln::KeyCode key, kiln::Event* event) override;

    void imgGateRightCallBack(kiln::Ref* sender, kiln::ui::Widget::TouchEventType type);
    void btnReturnCallBack();
    void btnNextCallBack();

    bool onTouchBegan(kiln::Touch* touch, kiln::Event* event);
    void onTouchMoved(kiln::Touch* touch, kiln::Event* event);
    void onTouchEnded(kiln::Touch* touch, kiln::Event* event);
    void onTouchCancelled(kiln::Touch* touch, kiln::Event* event);

    // For tests and the autoplayer.
    bool getIsMoving() const { return m_bIsMoving; }
    int getPutCount() const { return m_nPutCount; }
    SkHand* getSkHand() const { return m_pSkHand; }
    SktMaterialBase* getCurMaterial() const { return m_pCurMaterial; }
    const std::vector<kiln::ui::Widget*>& getShadows() const { return m_vecShadows; }
    kiln::ui::LoadingBar* getProgressBar() const { return m_pProgressBar; }

protected:
    void photoSetting(bool show) override;

private:
    void initUI();
    void initSkMaterial();
    void initSkHand();
    void initLoadingBar();
    void addTouchListenerWithSelf();
    void playReminderMoveMaterial();
    void checkSkCollision();
    void onPutDownEnd(SktMaterialBase* material);

    bool m_bIsMoving = false;
    int m_nPutCount = 0;
    kiln::ui::Widget* m_pImgGateOpen = nullptr;
    kiln::ui::Widget* m_pImgGateClose = nullptr;
    std::vector<kiln::ui::Widget*> m_vecShadows;
    SktMaterialBase* m_pCurMaterial = nullptr;
    FingerDrag m_drag;
    SkHand* m_pSkHand = nullptr;
    kiln::ui::Widget* m_pProgressBarBack = nullptr;
    kiln::ui::LoadingBar* m_pProgressBar = nullptr;
    MaterialScreen::ReturnButtonPhoto m_photoReturn;
};
