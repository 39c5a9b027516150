#pragma once
// The stirring screen (scene 5). The pieces of the fruit cut on the previous
// screen fall into the bowl; then the player drags the hand whisk or the
// electric mixer into the bowl and stirs. Six seconds of stirring are
// needed: with the mixer every moment it spends in the bowl counts, with the
// whisk only the frames in which it really moves. While stirring, the batter
// turns the fruit's colour, a tool sound loops, the whisk splashes at the
// bowl's sides and the mixer sprays at its beaters. When the time is used up
// the tool flies home and the next button shows.
#include <functional>
#include <string>
#include <vector>

#include "Windows/MaterialScreen.h"
#include "Windows/WindowBase.h"
#include "kiln/ui/image_view.h"

namespace kiln {
class SkeletonAnimation;
}
class AutoStirrer;
class SkCookingTools;
class SkHand;
class Stirrer;

// Where the stirring is. Every change goes through StirWindow::goToStep.
enum ESTIR_STEP : int {
    ESTIR_STEP_INTRO = 0,     // the fruit falls in; the tools take no touches
    ESTIR_STEP_WAITING,       // both tools at home (or the other one still gliding there)
    ESTIR_STEP_HOLDING,       // a tool is held outside the bowl: nothing counts
    ESTIR_STEP_STIRRING,      // a tool is held in the bowl
    ESTIR_STEP_LEFT_IN_BOWL,  // the whisk was let go in the bowl and waits there
    ESTIR_STEP_GOING_HOME,    // the current tool glides home: nothing counts
    ESTIR_STEP_COMPLETE,      // the stirring is done; the tools are put away
};

class StirWindow : public WindowBase {
public:
    static constexpr float kStirTime = 6.0f;      // seconds of stirring the batter needs
    static constexpr float kIdleTime = 5.0f;      // seconds a whisk left in the bowl waits before going home
    static constexpr int kSplashRightTag = 100008;
    static constexpr int kSplashLeftTag = 100009;
    static constexpr int kMixerSprayTag = 10020;
    static constexpr int kHomeZ = 1, kInBowlZ = 2, kHeldZ = 4, kPickedZ = 5;
    // A touch screen does not send a move every frame even while the finger
    // stirs: the whisk counts as held still only after this many frames without one.
    static constexpr int kStillFramesBeforePause = 5;
    // The whisk's handle, above its tip: where the hint hand shows it held.
    static constexpr float kWhiskHandleAbove = 200.0f;

    static StirWindow* create();
    bool init() override;

    void hideMenu() override {}
    kiln::RenderTexture* getPictureRender() override;
    void photoSetting(bool show) override;
    void onKeyReleased(kiln::KeyCode key, kiln::Event* event) override;

    void btnNextCallBack();
    void btnReturnCallBack();

    bool onTouchBegan(kiln::Touch* touch, kiln::Event* event);
    void onTouchMoved(kiln::Touch* touch, kiln::Event* event);
    void onTouchEnded(kiln::Touch* touch, kiln::Event* event);
    void onTouchCancelled(kiln::Touch* touch, kiln::Event* event);

    // --- timers (every frame while scheduled) ---
    void cutdownTime(float dt);
    void cutDownIdleTime(float dt);
    void checkTouchMove(float dt);

    // --- what the screen shows, for the autoplay and tests ---
    ESTIR_STEP getStep() const { return m_eStep; }
    // The current tool is in the bowl (held there, or the whisk left there).
    bool getIsCollision() const { return m_eStep == ESTIR_STEP_STIRRING || m_eStep == ESTIR_STEP_LEFT_IN_BOWL; }
    bool getIsMoveToInit() const { return m_eStep == ESTIR_STEP_GOING_HOME; }
    bool getIsComplete() const { return m_eStep == ESTIR_STEP_COMPLETE; }
    bool getIsTouchListening() const { return m_eStep != ESTIR_STEP_INTRO; }
    float getStirTime() const { return m_fStirTime; }
    float getStirIdleTime() const { return m_fStirIdleTime; }
    const kiln::Rect& getCollisionRect() const { return m_rectCollision; }
    Stirrer* getStirrer() const { return m_pStirrer; }
    AutoStirrer* getAutoStirrer() const { return m_pAutoStirrer; }
    SkCookingTools* getCurTool() const { return m_pCurTool; }
    kiln::Node* getBatterNode() const;
    kiln::Node* getBowl() const { return m_pImgBowlBack; }
    SkHand* getSkHand() const { return m_pSkHand; }

private:
    void initUI();
    void initSkeletonAni();
    void initDropImgFruit();
    void initTools();
    void initSkHand();
    void playDorpFruitAction();
    void playFadeInDropFruit();
    void addTouchListenerWithSelf();
    void playReminderMoveTool();
    // The one place the step changes: starts and stops what the new step runs
    // (countdown, movement check, idle timer, sound, batter, hints).
    void goToStep(ESTIR_STEP step);

    void setSkToolPos(kiln::Vec2 delta);
    bool isToolInBowl() const;
    void checkCollisionAndMoveTool();
    void addManulaStirLeftPart();
    void addManulaStirRightPart();
    void addSplash(const char* file, int tag, kiln::Vec2 at);
    void playSkeletonAni();
    void pauseSkeletonAni();
    void resumSkeletonAni();
    void addStirPart();
    void removeStirPart();
    void playStirSound();
    void stopStirSound();
    void playReminderStirMaterial();
    void stopReminderStirMaterial();
    void moveToolToInitPos();
    void moveToolToInitPosEnd();
    SkCookingTools* pickTool(SkCookingTools* tool, SkCookingTools* other);

    void scheduleEveryFrame(const std::string& key, void (StirWindow::*timer)(float));
    bool isWhisk(const SkCookingTools* tool) const;
    bool isMixer(const SkCookingTools* tool) const;

    ESTIR_STEP m_eStep = ESTIR_STEP_INTRO;
    float m_fStirTime = kStirTime;
    float m_fStirIdleTime = kIdleTime;
    kiln::ui::Widget* m_pImgMixerPlace = nullptr;
    kiln::ui::Widget* m_pImgWhiskPlace = nullptr;
    kiln::ui::Widget* m_pImgBowlBack = nullptr;
    kiln::ui::Widget* m_pPanelCollision = nullptr;
    kiln::Rect m_rectCollision;
    bool m_bIsBatterStarted = false;
    kiln::ui::ImageView* m_pImgFruit = nullptr;
    kiln::ui::Widget* m_pImgStirSomething = nullptr;
    std::vector<kiln::ui::ImageView*> m_vecDropFruits;
    kiln::SkeletonAnimation* m_pSkBatter = nullptr;
    AutoStirrer* m_pAutoStirrer = nullptr;
    Stirrer* m_pStirrer = nullptr;
    SkCookingTools* m_pCurTool = nullptr;
    SkHand* m_pSkHand = nullptr;
    kiln::Vec2 m_lastToolPos;
    int m_nStillFrames = 0;   // frames in a row the whisk has not moved
    kiln::Vec2 m_grabOffset;  // tool position minus the finger, taken when it is picked up
    MaterialScreen::ReturnButtonPhoto m_photoReturn;
};
