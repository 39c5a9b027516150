#pragma once
// The plate choice (scene 8): the baked cake stands with its shadow on a
// paper doily, and plates lie on the dresser shelf. The player drags a plate
// down; once its middle touches the drop zone the plate slides under the
// cake with a burst of stars, Player records it and the next button
// appears, while the dragged picture fades back onto the shelf. Another
// plate dropped later replaces the first. Opening the screen also fixes the
// cake's picture from the chosen tin.
#include <vector>

#include "Common/FingerDrag.h"
#include "Windows/WindowBase.h"
#include "kiln/ui/image_view.h"

class SkHand;

class SelectPanziWin : public WindowBase {
public:
    static constexpr float kGlideSpeed = 1200.0f;  // points per second
    static constexpr float kDropShare = 0.28f;     // of the plate's size, round its middle, that counts
    static constexpr const char* kBurstFile = "Particles/effect_baokaiqingzhu.plist";

    static SelectPanziWin* create();
    bool init() override;

    kiln::RenderTexture* getPictureRender() override { return nullptr; }
    void hideMenu() override {}
    void showMenu() override {}
    void onKeyReleased(kiln::KeyCode key, kiln::Event* event) override;
    void playStartFadeInHandAction() {}

    void btnReturnCallBack();
    void btnNextCallBack();
    void ImgSaucerCallBack(kiln::Ref* sender, kiln::ui::Widget::TouchEventType type);

    // For tests and the autoplayer.
    bool getIsPlaced() const { return m_bPlaced; }
    const std::vector<kiln::ui::Widget*>& getSaucers() const { return m_vecImgSaucer; }
    kiln::ui::ImageView* getSaucerSpot() const { return m_pImgSaucer; }
    kiln::Rect getSaucerRect() const { return m_rectSaucer; }
    kiln::Vec2 getHandBegin() const { return m_posHandBegin; }
    kiln::Vec2 getHandEnd() const { return m_posHandEnd; }
    SkHand* getSkHand() const { return m_pSkHand; }

protected:
    void photoSetting(bool) override {}

private:
    void initUI();
    void initSaucer();
    void initSaucersCallBack(kiln::ui::Widget* panel);
    void initSkHand();
    void playStartAction();
    void setImgSaucersTouchEnable(bool on);
    void checkCollisionSaucer();
    void moveSaucerToInitPos();
    void fadeOutSelectedSaucerAndFadeInToInitPos();
    void fadeInSelectedSaucerOnCookingBench();
    void placeSaucer(int tag);
    void playReminderMoveSaucer();
    void stopReminderMoveSaucer();

    bool m_bPlaced = false;
    bool m_bHasSaucerZone = false;
    // A plate is on the spot (one with a picture): only then does next appear.
    bool m_bSaucerChosen = false;
    kiln::Vec2 m_posRest;
    FingerDrag m_drag;
    kiln::Rect m_rectSaucer;
    std::vector<kiln::ui::Widget*> m_vecImgSaucer;
    kiln::ui::Widget* m_pImgCurSaucer = nullptr;
    kiln::ui::ImageView* m_pImgSaucer = nullptr;
    kiln::ui::Widget* m_pPanelTuopan = nullptr;
    kiln::Vec2 m_posHandBegin;
    kiln::Vec2 m_posHandEnd;
    SkHand* m_pSkHand = nullptr;
};
