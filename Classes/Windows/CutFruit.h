#pragma once
// The fruit-cutting screen (scene 4). A shelf of fruit (a page view) slides
// in from the left; the player drags one fruit onto the chopping board,
// where it is shown as three pieces, then drags the knife across the board:
// touching a cut line strokes the knife down that face and its piece tips
// away. Both faces cut: fireworks and the next button. The fruit is stored
// in Player the moment it lands on the board.
#include <vector>

#include "Common/FingerDrag.h"
#include "Windows/WindowBase.h"
#include "kiln/ui/image_view.h"
#include "kiln/ui/page_view.h"

class SkHand;

// Where the board is in its cutting. Every change goes through CutFruit::goToStep.
enum ECUT_STEP : int {
    ECUT_STEP_CHOOSING = 0,     // no fruit has reached the board yet
    ECUT_STEP_PLACING_FIRST,    // the first fruit is fading onto the board
    ECUT_STEP_PLACING,          // another fruit replaces the one on the board
    ECUT_STEP_READY,            // a fruit lies on the board, the knife rests
    ECUT_STEP_HOLDING,          // the knife is held
    ECUT_STEP_STROKE,           // the knife strokes down one face
    ECUT_STEP_DONE,             // both faces cut: only Next is left
};

class CutFruit : public WindowBase {
public:
    static constexpr const char* kKnifeHeld = "UI/dt_qieshuiguo/ani_item_dao.png";
    static constexpr const char* kKnifeLying = "UI/dt_qieshuiguo/ui_item_dao.png";
    static constexpr float kSlideSpeed = 1200.0f;   // points per second: the shelf, a fruit or the knife going back
    static constexpr float kStrokeSpeed = 200.0f;   // points per second: the knife cutting down
    static constexpr int kKnifeLeftZ = 1, kKnifeRightZ = 3, kKnifeRestZ = 5;
    // Uncut lines show this faintly from the moment a fruit lies on the board,
    // and blink up from it while the knife is held.
    static constexpr int kLineFaintOpacity = 90;

    static CutFruit* create();
    bool init() override;

    kiln::RenderTexture* getPictureRender() override;
    void onKeyReleased(kiln::KeyCode key, kiln::Event* event) override;
    void photoSetting(bool show) override;

    void btnReturnCallBack();
    void btnNextCallBack();
    void btnLeftCallBack(kiln::Ref* sender, kiln::ui::Widget::TouchEventType type);
    void btnRightCallBack(kiln::Ref* sender, kiln::ui::Widget::TouchEventType type);
    void ImgKnifCallBack(kiln::Ref* sender, kiln::ui::Widget::TouchEventType type);
    void ImgFruitCallBack(kiln::Ref* sender, kiln::ui::Widget::TouchEventType type);
    void pageViewCallBack(kiln::Ref* sender, kiln::ui::PageView::EventType type);

    // --- what the screen shows, for the autoplay and tests ---
    ECUT_STEP getStep() const { return m_eStep; }
    // A stroke or a placement is running.
    bool getCutBusy() const;
    bool getNoFruitYet() const { return m_eStep == ECUT_STEP_CHOOSING || m_eStep == ECUT_STEP_PLACING_FIRST; }
    bool getLeftFaceCut() const { return m_bLeftFaceCut; }
    bool getRightFaceCut() const { return m_bRightFaceCut; }
    bool getPageTurning() const { return m_bPageTurning; }
    int getCurPage() const { return m_nCurPage; }
    kiln::ui::ImageView* getImgKnife() const { return m_pImgKnife; }
    kiln::ui::ImageView* getImgFruitOnBoard() const { return m_pImgFruitOnBoard; }
    const std::vector<kiln::ui::ImageView*>& getFruitImages() const { return m_vecImgFruit; }
    const kiln::Rect& getDropZone() const { return m_rectDropZone; }
    const kiln::Rect& getLeftLineRect() const { return m_rectLeftTopPoint; }
    const kiln::Rect& getRightLineRect() const { return m_rectRightTopPoint; }
    kiln::Node* getBoard() const { return m_pPanelBoard; }
    SkHand* getSkHand() const { return m_pSkHand; }
    // The page view's page count (0 without a page view).
    int getPageCount() const;

private:
    static float shelfShift();
    void initUI();
    void initFruit();
    void playStartAction();
    // The one place the board's step changes: it sets what each step allows
    // (knife, fruits, lines, hints).
    void goToStep(ECUT_STEP step);

    void playTipAction();
    void moveKnifeToInitPos();
    void moveFruitToInitPos();
    void setImgFruitTouchEnable(bool on);
    void checkCollisionFruit();
    void fadeOutSelectedFruitAndFadeInToInitPos();
    void fadeInSelectedFruitOnChoppingBoard(bool replacing);
    void checkCollisionKnife();
    void playCutDownAction(kiln::Vec2 top, kiln::Vec2 bottom, kiln::Vec2 start);
    void checkSecondKnifeFace();
    void playLineTipAction();
    void stopOneLineTipAction();
    void stopLineTipAction();
    void playRotatLeftFruitAction();
    void playRotatRightFruitAction();
    void playReminderMoveFruit();
    void stopReminderMoveFruit();
    // The hand shows the knife's stroke onto the left line, until the first cut.
    void playReminderCutFruit();
    // Where the knife goes to lay its first blade point on the middle of a line
    // (a rectangle in the board's space), in the layout's space.
    kiln::Vec2 knifePositionOnLine(const kiln::Rect& line) const;
    void showLinesAtRest();
    void setAllObjTouchEnable(bool on);
    // The arrows' look and touch for the page `index` (the last page has no right arrow).
    void showArrowsForPage(int index);
    static void setArrow(kiln::ui::Widget* arrow, bool on);
    kiln::ui::ImageView* image(const char* name) const;
    kiln::Vec2 positionOf(const char* name) const;

    ECUT_STEP m_eStep = ECUT_STEP_CHOOSING;
    int m_nStrokes = 0;  // cut strokes made, over every fruit
    bool m_bLeftFaceCut = false;
    bool m_bRightFaceCut = false;
    bool m_bPageTurning = false;
    int m_nCurPage = 0;
    int m_nPrePage = 0;
    bool m_bReminderPending = true;
    kiln::ui::ImageView* m_pImgKnife = nullptr;
    kiln::Vec2 m_posRest;
    kiln::Vec2 m_posKnifeHome;  // where the layout lays the knife
    FingerDrag m_dragFruit;
    FingerDrag m_dragKnife;
    kiln::Vec2 m_posLeftKnife;
    kiln::Vec2 m_posRightKnife;
    kiln::ui::ImageView* m_pImgCurFruit = nullptr;
    kiln::ui::ImageView* m_pImgFruitOnBoard = nullptr;
    kiln::Rect m_rectDropZone;
    kiln::Rect m_rectLeftTopPoint;
    kiln::Rect m_rectRightTopPoint;
    std::vector<kiln::ui::ImageView*> m_vecImgFruit;
    kiln::Vec2 m_posHandBegin;
    kiln::Vec2 m_posHandEnd;
    SkHand* m_pSkHand = nullptr;

    kiln::ui::PageView* m_pPageView = nullptr;
    kiln::ui::Button* m_pBtnLeft = nullptr;
    kiln::ui::Button* m_pBtnRight = nullptr;
    kiln::ui::Widget* m_pPanelBoard = nullptr;
    kiln::ui::ImageView* m_pImgFruit = nullptr;
    kiln::ui::ImageView* m_pImgFruitLeft = nullptr;
    kiln::ui::ImageView* m_pImgFruitMiddle = nullptr;
    kiln::ui::ImageView* m_pImgFruitRight = nullptr;
    kiln::ui::Widget* m_pImgLineLeft = nullptr;
    kiln::ui::Widget* m_pImgLineRight = nullptr;
};
