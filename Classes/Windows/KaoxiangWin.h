#pragma once
// The oven (scene 7). First a little scene plays by itself: the stirring
// bowl tilts and pours its batter into the chosen tin, then slides away.
// The player taps the oven's glass door open and drags the tin up into the
// oven. The door shuts, the oven glows red, the bar fills in 6 s while the
// batter rises and browns in three steps, and at 8 s the baked cake pops out
// onto the counter in front of the shut door, with a burst of stars, and the
// next button appears. Reads the tin from Player; writes nothing.
#include "Windows/WindowBase.h"
#include "kiln/ui/image_view.h"
#include "kiln/ui/loading_bar.h"

class SkHand;

// Where the oven is. Every change goes through KaoxiangWin::goToStep.
enum EOVEN_STEP : int {
    EOVEN_STEP_POURING = 0,  // the bowl pours the batter into the tin
    EOVEN_STEP_DOOR_SHUT,    // the hand taps the shut door
    EOVEN_STEP_DOOR_OPEN,    // the tin can be dragged up into the oven
    EOVEN_STEP_GOING_IN,     // the tin flies into the oven
    EOVEN_STEP_BAKING,       // door shut, glow, bar filling
    EOVEN_STEP_DONE,         // the cake is out; Next shows
};

class KaoxiangWin : public WindowBase {
public:
    static constexpr float kGlideSpeed = 1200.0f;   // points per second
    static constexpr float kRiseIntoOven = 100.0f;  // points the tin must be lifted
    static constexpr int kPourEffectTag = 100014;
    static constexpr const char* kPourEffectFile = "Particles/effect_jiaobanwudaochu.plist";
    static constexpr const char* kBurstFile = "Particles/effect_baokaiqingzhu.plist";

    static KaoxiangWin* create();
    ~KaoxiangWin() override;
    bool init() override;

    kiln::RenderTexture* getPictureRender() override { return renderLayoutPicture(); }
    void hideMenu() override;
    void onKeyReleased(kiln::KeyCode key, kiln::Event* event) override;
    using WindowBase::update;
    void update(float dt) override;

    SkHand* getSkHand() const { return m_pSkHand; }
    void setSkHand(SkHand* hand) { m_pSkHand = hand; }
    kiln::ui::Widget* getImgShaohong() const { return m_pImgShaohong; }
    void setImgShaohong(kiln::ui::Widget* image) { m_pImgShaohong = image; }
    kiln::ui::Widget* getImgGlassOpen() const { return m_pImgGlassOpen; }
    void setImgGlassOpen(kiln::ui::Widget* image) { m_pImgGlassOpen = image; }
    kiln::ui::Widget* getImgGlassClose() const { return m_pImgGlassClose; }
    void setImgGlassClose(kiln::ui::Widget* image) { m_pImgGlassClose = image; }

    void btnReturnCallBack();
    void btnNextCallBack();
    void imgGlassOpenCallBack(kiln::Ref* sender, kiln::ui::Widget::TouchEventType type);
    void imgCakeMoldCallBack(kiln::Ref* sender, kiln::ui::Widget::TouchEventType type);

    // For tests and the autoplayer.
    float getBakeTime() const { return m_fBakeTime; }
    float getBakeTotalTime() const { return m_fBakeTotalTime; }
    EOVEN_STEP getStep() const { return m_eStep; }
    bool getIsInOven() const { return m_eStep >= EOVEN_STEP_GOING_IN; }
    bool getIsBaking() const { return m_eStep >= EOVEN_STEP_BAKING; }
    kiln::ui::ImageView* getImgCakeMold() const { return m_pImgCakeMold; }
    kiln::ui::ImageView* getImgCake() const { return m_pImgCake; }
    kiln::ui::Widget* getImgBowl() const { return m_pImgBowl; }
    kiln::ui::LoadingBar* getLoadingBar() const { return m_pLoadingBar; }
    kiln::ui::Widget* getLoadingBarBack() const { return m_pLoadingBarBack; }
    kiln::Vec2 getCakeMoldInitPos() const { return m_posCakeMoldInit; }
    kiln::Vec2 getHandBegin() const { return m_posHandBegin; }
    kiln::Vec2 getHandEnd() const { return m_posHandEnd; }

protected:
    void photoSetting(bool show) override;

private:
    void initUI();
    void initLoadingBar();
    void playPourAni_dt(float dt);
    void playPourAni();
    void startPour();
    void moveOutPourAni();
    void onBowlGone();
    // The one place the step changes: what entering each step starts.
    void goToStep(EOVEN_STEP step);
    void initSkHand();
    void fadeInAndPlayRemindClickBtnOnOff();
    void playRemindClickBtnOnOff();
    void playRemindMoveImgOvenWare();
    void moveCakeMoldToInitPos();
    void moveCakeMoldToOven();
    void startCakeMaking();
    void finishCakeMaking();

    kiln::Vec2 m_posCakeMoldInit;
    kiln::Vec2 m_posHandBegin;
    kiln::Vec2 m_posHandEnd;
    kiln::ui::Widget* m_pLoadingBarBack = nullptr;
    kiln::ui::LoadingBar* m_pLoadingBar = nullptr;
    kiln::ui::ImageView* m_pImgCakeMold = nullptr;
    kiln::ui::Widget* m_pImgBowl = nullptr;
    kiln::ui::ImageView* m_pImgCake = nullptr;
    float m_fBakeTime = 0;
    float m_fBakeTotalTime = 6.0f;
    // The bake's time added up exactly (the frame steps are not exact in float).
    double m_dBakeElapsed = 0;
    EOVEN_STEP m_eStep = EOVEN_STEP_POURING;
    SkHand* m_pSkHand = nullptr;
    kiln::ui::Widget* m_pImgShaohong = nullptr;
    kiln::ui::Widget* m_pImgGlassOpen = nullptr;
    kiln::ui::Widget* m_pImgGlassClose = nullptr;
};
