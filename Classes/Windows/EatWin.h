#pragma once
// The eating screen (scene 12), the last one. The finished cake stands on its
// plate with its candle burning and the girl drooling beside it. The first
// tap makes her blow the candle out; "ready", "go" follow; then every tap
// takes a bite out of the cake (a round hole, crumbs, a crunch) while she
// eats. The return button is hidden only during "ready", "go" and is there
// again while she eats. When fewer opaque points are left on the screen than a
// tenth of those the cake had at "go", she laughs and the refresh button comes
// too: a fresh cake, or back to the finished-cake screen.
//
// The cake is a flat picture on a drawing board: the cake and its decorations
// are stamped into the canvas and bites are erased from it. What is left is
// counted on the CPU: the canvas is read back once, the frame after the cake
// is stamped on it, and each bite then takes the pixels its disc covers out
// of that copy, so no bite waits for the GPU.
#include <vector>

#include "Component/OpaqueMask.h"
#include "Component/OpaqueSamples.h"
#include "Windows/WindowBase.h"
#include "kiln/base/ref.h"
#include "kiln/render/render_texture.h"
#include "kiln/render/sprite.h"

class GraphicsBoard;
class SkGirl;
class SkHand;

class EatWin : public WindowBase {
public:
    static constexpr const char* kBrushFile = "UI/dt_chidangao/clean_brush.png";
    static constexpr kiln::Color4B kBoardPen{255, 0, 0, 180};
    static constexpr const char* kReadyFile = "UI/dt_chidangao/ready.png";
    static constexpr const char* kGoFile = "UI/dt_chidangao/go.png";
    static constexpr const char* kCrumbsFile = "Particles/effect_dangaozhazi.plist";
    static constexpr int kCrumbsTag = 100006;
    // Where the cake stands when the baseline is counted, and the whole design area.
    static constexpr SampleBand kBaselineBand{1, 639, 360, 829};
    static constexpr SampleBand kWholeBand{1, 639, 1, 959};

    static EatWin* create();
    bool init() override;

    kiln::RenderTexture* getPictureRender() override;
    using WindowBase::update;
    void update() override {}
    void update(float dt) override;
    void hideMenu() override {}
    void showMenu() override {}
    void onKeyReleased(kiln::KeyCode key, kiln::Event* event) override;

    void onDrawSthListener(kiln::Ref* sender, kiln::ui::Widget::TouchEventType type);
    void btnReturnCallBack();
    void btnRefreshCallBack();

    void playGirlYawnAni();
    void BlowTheCandle();
    void playStartAction();
    void initOpacityIsNotEqualZeroPointCount();
    // The full count: every opaque sample of the design area.
    int gettOpacityIsNotEqualZeroPointCount();
    void checkComplete();

    // For tests and the autoplayer.
    bool getStarted() const { return m_bStarted; }
    bool getEatAniPlaying() const { return m_bEatAniPlaying; }
    bool getBitesRefused() const { return m_bBitesRefused; }
    bool isEaten() const { return m_bEaten; }
    int getTargetCount() const { return m_nTargetCount; }
    // The count of what is left, as of the last bite (or "start").
    int getCurCount() const { return m_nCurCount; }
    // What is left of the cake, pixel by pixel (empty until the board's picture is read).
    const OpaqueMask& getCakeLeft() const { return m_maskLeft; }
    int getBites() const { return m_nBites; }
    GraphicsBoard* getGraphicsBoard() const { return m_pGraphicsBoard; }
    SkGirl* getSkGirl() const { return m_pSkGirl; }
    SkHand* getSkHand() const { return m_pSkHand; }
    kiln::ui::Widget* getPanelDrawSth() const { return m_pPanelDrawSth; }
    kiln::ui::Widget* getImgCandle() const { return m_pImgCandle; }
    kiln::ui::Widget* getImgTips() const { return m_pImgTips; }
    kiln::ui::Widget* getImgCake() const { return m_pImgCake; }

private:
    void initUI();
    void initGraphicsBoard();
    void initCake();
    void playTipAction();
    void initSkGirl();
    // The hand taps the cake, as on every screen, until the first bite.
    void initSkHand();
    void playReminderTapCake();
    void addPart();
    // One bite at a touch position (world space).
    void takeBite(kiln::Vec2 world);
    // The copy of the canvas the counts are made on, read once the cake is drawn on it.
    void takeCakeMask();

    bool m_bStarted = false;
    bool m_bEatAniPlaying = false;
    // From a refresh until "start" sets the eraser again: a tap would paint with the stamping pen.
    bool m_bBitesRefused = false;
    bool m_bEaten = false;
    int m_nTargetCount = 0;
    int m_nCurCount = 0;
    int m_nBites = 0;
    kiln::ui::Widget* m_pPanelDrawSth = nullptr;
    GraphicsBoard* m_pGraphicsBoard = nullptr;
    kiln::ui::Widget* m_pImgTips = nullptr;
    kiln::ui::Widget* m_pImgCandle = nullptr;
    kiln::ui::Widget* m_pImgCake = nullptr;
    kiln::Vec2 m_posCandleInit;
    SkGirl* m_pSkGirl = nullptr;
    SkHand* m_pSkHand = nullptr;
    std::vector<kiln::RefPtr<kiln::Sprite>> m_vecCakeSprites;
    // The whole cake as stamped, and what is left of it.
    OpaqueMask m_maskCake;
    OpaqueMask m_maskLeft;
    bool m_bCakeMaskTaken = false;
};
