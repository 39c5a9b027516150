#include "Windows/LoadingWin.h"

#include <algorithm>
#include <string>

#include "SoundManager/SoundManage.h"
#include "Windows/WindowSkeletons.h"
#include "Config/WindowsPathTbl.h"
#include "kiln/actions/actions.h"
#include "kiln/base/log.h"

using kiln::ui::Widget;

LoadingWin* LoadingWin::create() { return createWindow<LoadingWin>(); }

bool LoadingWin::init() {
    if (!WindowBase::init()) return false;
    initUI();

    // The dot cycle: none, one, two, three, 0.2 s each.
    if (Widget* loading = findWidget("Image_loading")) {
        auto show = [this](int count) {
            return kiln::CallFunc::create([this, count] {
                for (int i = 0; i < 3; ++i)
                    if (m_pImgDot[i]) m_pImgDot[i]->setVisible(i < count);
            });
        };
        loading->runAction(kiln::RepeatForever::create(kiln::Sequence::create({
            show(0), kiln::DelayTime::create(kDotStep),
            show(1), kiln::DelayTime::create(kDotStep),
            show(2), kiln::DelayTime::create(kDotStep),
            show(3), kiln::DelayTime::create(kDotStep),
        })));
    }

    initSkAni();
    schedule([this](float dt) { growUpLoadingBar(dt); }, kShowTime, kTimerKey);
    if (m_pFillBar) {
        m_pFillBar->setPercent(0);
        schedule(
            [this](float dt) {
                m_dShown += dt;
                m_pFillBar->setPercent(static_cast<float>(std::min(100.0, 100.0 * m_dShown / kShowTime)));
            },
            0, "LoadingWin::fill");
    }

    SoundManage::getInstance()->stopMusic();
    SoundManage::getInstance()->playMusic(MUSIC_LOADING);
    return true;
}

void LoadingWin::initUI() {
    loadLayout(EWINDOW_INDEX_LOADING);
    stretchBackground("Image_Bg");
    if (Widget* loading = findWidget("Image_loading")) {
        scaleDesignedPosition(loading);
        for (int i = 0; i < 3; ++i) {
            std::string name = "Image_" + std::to_string(i + 1);
            m_pImgDot[i] = loading->seekByName(name);
            if (!m_pImgDot[i]) kiln::logError("LoadingWin: loading dot \"%s\" is missing from the layout", name.c_str());
        }
        m_pFillBar = dynamic_cast<kiln::ui::LoadingBar*>(loading->seekByName("LoadingBar_Fill"));
    }
}

void LoadingWin::initSkAni() {
    Widget* panel = findWidget("Panel_anipos");
    if (!panel) return;
    scaleDesignedPosition(panel);
    m_pSkAni = createWindowSkeleton("Ani/loading.json", "Ani/loading.atlas", 1.0f, "animation", true);
    if (m_pSkAni) panel->addChild(m_pSkAni, 5);
}

void LoadingWin::growUpLoadingBar(float) {
    unschedule(kTimerKey);
    scenes().showScene(SCENE_MAIN);
}
