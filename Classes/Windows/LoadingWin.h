#pragma once
// The first loading window (window 0): the loading backdrop, three dots that
// fill up in turn and a bouncing cupcake, for 3 s while the loading music
// plays; then the title. The configuration was loaded before it was made.
#include "Windows/WindowBase.h"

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

protected:
    void initUI();
    void initSkAni();

    kiln::ui::Widget* m_pImgDot[3] = {nullptr, nullptr, nullptr};
    kiln::Node* m_pSkAni = nullptr;
};
