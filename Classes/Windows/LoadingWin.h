#pragma once
// The first loading window (window 0): the loading backdrop, a bar that fills
// over the 3 s with three dots running along it, and a bouncing cupcake, while
// the loading music plays; then the title. The configuration was loaded before it was made.
#include "Windows/WindowBase.h"
#include "kiln/ui/loading_bar.h"

class LoadingWin : public WindowBase {
public:
    static constexpr float kShowTime = 3.0f;
    // One step of the dot cycle.
    static constexpr float kDotStep = 0.2f;
    // The key of the one-shot timer that moves on.
    static constexpr const char* kTimerKey = "growUpLoadingBar";

    static LoadingWin* create();

    bool init() override;
    kiln::RenderTexture* getPictureRender() override { return nullptr; }

    // Fires once, kShowTime after the window was made, and moves on.
    virtual void growUpLoadingBar(float dt);

    kiln::ui::Widget* getImgDot(int i) const { return i >= 0 && i < 3 ? m_pImgDot[i] : nullptr; }
    // The cupcake skeleton (a plain node; see WindowSkeletons.h), or null.
    kiln::Node* getSkAni() const { return m_pSkAni; }
    // "LoadingBar_Fill" in the frame: from empty to full over kShowTime; null without it.
    kiln::ui::LoadingBar* getFillBar() const { return m_pFillBar; }

protected:
    void initUI();
    void initSkAni();

    kiln::ui::Widget* m_pImgDot[3] = {nullptr, nullptr, nullptr};
    kiln::Node* m_pSkAni = nullptr;
    kiln::ui::LoadingBar* m_pFillBar = nullptr;
    double m_dShown = 0;  // seconds since the window was made, for the bar
};
