#pragma once
// The candle screen (scene 10): the decorated cake on its plate under a row of
// candles. The player drags a candle onto the cake: the candle then stands on
// the cake, Player keeps it, and the next button shows. Another candle dropped
// later takes its place. A candle dropped elsewhere slides home.
#include <vector>

#include "Common/FingerDrag.h"
#include "Windows/WindowBase.h"
#include "kiln/ui/image_view.h"

class SkHand;

class SelectCandleWin : public WindowBase {
public:
    // The part of a candle's picture, about its centre, that must reach the cake.
    static constexpr float kDropBoxShare = 0.28f;
    static constexpr float kSlideSpeed = 1200.0f;
    static constexpr float kFadeSeconds = 0.5f;

    static SelectCandleWin* create();
    bool init() override;

    kiln::RenderTexture* getPictureRender() override { return nullptr; }
    void hideMenu() override {}
    void showMenu() override {}
    void onKeyReleased(kiln::KeyCode key, kiln::Event* event) override;
    void playStartFadeInHandAction() {}

    void btnReturnCallBack();
    void btnNextCallBack();
    void ImgCandleCallBack(kiln::Ref* sender, kiln::ui::Widget::TouchEventType type);

    // The 28 % box of a candle centred at `worldCentre` against the drop rectangle.
    bool dropBoxHits(kiln::Vec2 worldCentre, kiln::Size candleSize) const;

    // For tests and the autoplayer.
    const std::vector<kiln::ui::Widget*>& getCandles() const { return m_vecCandles; }
    const kiln::Rect& getDropRect() const { return m_rectDrop; }
    bool getIsPlaced() const { return m_bPlaced; }
    kiln::ui::ImageView* getImgCandle() const { return m_pImgCandle; }
    kiln::ui::ImageView* getImgCake() const { return m_pImgCake; }
    SkHand* getSkHand() const { return m_pSkHand; }

protected:
    void photoSetting(bool) override {}

private:
    void initUI();
    void initCandle();
    void initCandleCallBack(kiln::ui::Widget* panel);
    void initDecorative();
    void initSkHand();
    void playStartAction();
    void setImgCandleTouchEnable(bool on);
    void checkCollisionCandle();
    void moveCandleToInitPos();
    void fadeOutSelectedCandleAndFadeInToInitPos();
    void fadeInSelectedCandleOnCookingBench();
    void playReminderMoveSaucer();
    void stopReminderMoveSaucer();

    std::vector<kiln::ui::Widget*> m_vecCandles;
    kiln::ui::Widget* m_pSelectedCandle = nullptr;
    kiln::Vec2 m_posStart;
    FingerDrag m_drag;
    kiln::Rect m_rectDrop;
    bool m_bPlaced = false;
    kiln::ui::ImageView* m_pImgCandle = nullptr;
    kiln::ui::ImageView* m_pImgCake = nullptr;
    SkHand* m_pSkHand = nullptr;
    float m_fShelfShiftX = 0;  // how far the shelf is drawn right of its designed place
    kiln::Vec2 m_posHandStart;
    kiln::Vec2 m_posHandEnd;
};
