#pragma once
// For the tests of windows that open above a screen (the message box, the
// grown-ups' check): an empty running scene whose only screen counts what
// reaches it, so a test can tell that nothing behind the window heard a touch
// or the back key.
#include "Windows/WindowBase.h"
#include "kiln/core/director.h"
#include "kiln/core/scene.h"
#include "kiln/ui/layout.h"
#include "support/game_harness.h"

namespace probe_test {

// A window-sized screen counting the touches that begin on it and the back keys it hears.
class ProbeWin : public WindowBase {
public:
    static ProbeWin* create() { return createWindow<ProbeWin>(); }
    bool init() override {
        if (!WindowBase::init()) return false;
        auto* panel = kiln::ui::Layout::create();
        panel->setContentSize(getContentSize());
        panel->setTouchEnabled(true);
        panel->addTouchEventListener([this](kiln::Ref*, kiln::ui::Widget::TouchEventType type) {
            if (type == kiln::ui::Widget::TouchEventType::BEGAN) ++touches;
        });
        addChild(panel);
        return true;
    }
    kiln::RenderTexture* getPictureRender() override { return nullptr; }
    void onKeyReleased(kiln::KeyCode key, kiln::Event*) override {
        if (key == kiln::KeyCode::Back) ++backs;
    }
    int touches = 0;
    int backs = 0;
};

// A game test that starts with an empty scene holding the probe at the bottom.
class ProbedSceneTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        startEmptyScene();
        probe_ = ProbeWin::create();
        scene()->addChild(probe_, 0);
    }

    static kiln::Scene* scene() { return kiln::Director::instance().getRunningScene(); }

    ProbeWin* probe_ = nullptr;
};

}  // namespace probe_test
