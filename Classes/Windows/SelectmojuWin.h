#pragma once
// The mould choice (scene 6): a shelf of cake tins and an empty baking
// sheet. The player drags a tin off the shelf: a copy of it follows the
// finger, and once the copy touches the drop zone it glides onto the sheet,
// which then shows that tin with a burst of stars. The choice goes into
// Player as the tin's tag and the names of its tin, batter, cake and cake
// shadow pictures, and the next button appears. A later drop replaces it.
#include <string>
#include <vector>

#include "Common/FingerDrag.h"
#include "Windows/WindowBase.h"
#include "kiln/ui/image_view.h"

class SkHand;

class SelectmojuWin : public WindowBase {
public:
    static constexpr float kGlideSpeed = 1200.0f;  // points per second
    static constexpr const char* kBurstFile = "Particles/effect_baokaiqingzhu.plist";

    static SelectmojuWin* create();
    bool init() override;

    kiln::RenderTexture* getPictureRender() override { return nullptr; }
    void hideMenu() override;
    void showMenu() override;
    void onKeyReleased(kiln::KeyCode key, kiln::Event* event) override;

    void btnReturnCallBack();
    void btnNextCallBack();
    void imgCakeMoldCallBack(kiln::Ref* sender, kiln::ui::Widget::TouchEventType type);

    // The drop test: the copy's box (from its position, right and up by its
    // size) against the drop zone; touching edges count.
    bool checkCakeMoldCollision() const;

    // For tests and the autoplayer.
    bool getIsMoving() const { return m_bMoving; }
    bool getIsCollided() const { return m_bCollided; }
    kiln::ui::ImageView* getMoveMold() const { return m_pImgMoveMold; }
    kiln::ui::Widget* getCakeMoldSpot() const { return m_pImgCakeMold; }
    const std::vector<kiln::ui::Widget*>& getCakeMolds() const { return m_vecImgCakeMold; }
    kiln::Rect getCollisionRect() const { return m_rectCollision; }
    SkHand* getSkHand() const { return m_pSkHand; }

protected:
    void photoSetting(bool) override {}

private:
    void initUI();
    void initCakeMold();
    void initSkHand();
    void playRemindMoveHandAni();
    void moveImgCakeMoldToPos(kiln::Vec2 target);
    void moveImgCakeMoldToInitPos();
    void onMoveEnd();
    void placeChosenMold();
    void setImgCakeMoldTouchEnable(bool on);
    // Readies the floating copy for the touched tin; false when its picture is missing.
    bool takeUpMold(kiln::ui::Widget* picture);

    bool m_bMoving = false;
    bool m_bCollided = false;
    bool m_bHasCollision = false;
    kiln::Vec2 m_posRest;
    FingerDrag m_drag;
    kiln::Rect m_rectCollision;
    kiln::ui::ImageView* m_pImgMoveMold = nullptr;
    kiln::ui::ImageView* m_pImgCakeMold = nullptr;
    std::string m_strMoldImg;
    std::vector<kiln::ui::Widget*> m_vecImgCakeMold;
    kiln::Vec2 m_posHandBegin;
    kiln::Vec2 m_posHandEnd;
    SkHand* m_pSkHand = nullptr;
};
