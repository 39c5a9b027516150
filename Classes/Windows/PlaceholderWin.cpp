#include "Windows/PlaceholderWin.h"

#include "Scene/SceneManager.h"
#include "SoundManager/SoundManage.h"
#include "Windows/WindowsManager.h"
#include "kiln/base/log.h"
#include "kiln/ui/layout.h"

PlaceholderWin* PlaceholderWin::create(EWINDOW_TYPE type, int index, bool givesPicture) {
    return createWindow<PlaceholderWin>(type, index, givesPicture);
}

bool PlaceholderWin::init() {
    if (!WindowBase::init()) return false;
    initUI();
    // Nothing to do on a stand-in screen: its step is done at once.
    scheduleOnce([this](float) { if (m_pBtnNext) addPartOnMenuNext(); }, 0.5f, "placeholder_next");
    return true;
}

void PlaceholderWin::initUI() {
    bool loaded = m_nLayoutIndex >= 0 && loadLayout(m_nLayoutIndex);
    if (!loaded) {
        // Still a way on and a way back, so the sequence can be walked.
        if (m_nLayoutIndex >= 0)
            kiln::logWarning("PlaceholderWin %s: using plain buttons instead of its layout",
                             WindowsManager::getWindowClassName(m_eTargetType));
        auto* panel = kiln::ui::Layout::create();
        panel->setName("Panel_Root");
        panel->setContentSize(getContentSize());
        panel->setBackGroundColor(kiln::Color3B(255, 244, 226));
        auto* next = kiln::ui::Button::create("UI/base/Button_Next.png", "UI/base/Button_Next_p.png");
        next->setName("Button_Next");
        next->setPosition(560, 90);
        panel->addChild(next, 20);
        auto* back = kiln::ui::Button::create("UI/base/Button_Return.png", "UI/base/Button_Return_p.png");
        back->setName("Button_Return");
        back->setPosition(80, 90);
        panel->addChild(back, 20);
        setMLayout(panel);
        addChild(panel);
    } else {
        stretchBackground("bg");
    }
    for (const char* name : {"Button_Next", "Button_Return", "Button_Eat"}) {
        if (kiln::ui::seekWidgetByName(m_pLayout, name)) scalePosition(name);
    }

    // Overlays (photo, more games) only close, with their own close button if they have one.
    bool overlay = m_eTargetType == EWINDOW_SHARE || m_eTargetType == EWINDOW_MORE_GAME;
    for (const char* name : {"Button_close", "Button_Close"}) {
        if (!overlay || m_pBtnReturn) break;
        m_pBtnReturn = dynamic_cast<kiln::ui::Button*>(kiln::ui::seekWidgetByName(m_pLayout, name));
    }
    if (!m_pBtnReturn) m_pBtnReturn = findButton("Button_Return");
    bindButton(m_pBtnReturn, [this] { btnReturnCallBack(); });
    // The eating screen is the last step: it has no next of its own.
    if (overlay || m_eTargetType == EWINDOW_EAT) {
        if (auto* next = kiln::ui::seekWidgetByName(m_pLayout, "Button_Next")) next->setVisible(false);
    } else {
        m_pBtnNext = findButton("Button_Next");
        bindButton(m_pBtnNext, [this] { btnNextCallBack(); });
    }
    if (m_eTargetType == EWINDOW_JIESUAN) {
        kiln::ui::Button* eat = findButton("Button_Eat");
        bindButton(eat, [this] {
            SoundManage::getInstance()->stopSound();
            SceneManager::getInstance()->showScene(SCENE_EAT);
        });
    }
}

void PlaceholderWin::btnNextCallBack() {
    SoundManage::getInstance()->stopSound();
    SceneManager::getInstance()->showNextScene();
}

void PlaceholderWin::btnReturnCallBack() {
    SoundManage::getInstance()->stopSound();
    SceneManager* scenes = SceneManager::getInstance();
    switch (m_eTargetType) {
    case EWINDOW_DESK: scenes->showScene(SCENE_MAIN); break;
    case EWINDOW_EAT: scenes->showScene(SCENE_PHOTO); break;
    case EWINDOW_SHARE:
    case EWINDOW_MORE_GAME: WindowsManager::getInstance()->clearWindow(m_eTargetType); break;
    default: scenes->showPreScene(); break;
    }
}

void PlaceholderWin::onKeyReleased(kiln::KeyCode key, kiln::Event* event) {
    if (key != kiln::KeyCode::Back) return;
    switch (m_eTargetType) {
    case EWINDOW_SHARE:
        // The photo window closes at once, and the screen under it does not hear the key.
        if (!m_bCanReturn) return;
        m_bCanReturn = false;
        if (event) event->stopPropagation();
        WindowsManager::getInstance()->clearWindow(EWINDOW_SHARE);
        break;
    case EWINDOW_MORE_GAME:
        // The more-games window does not answer the key; the screen under it does.
        break;
    default: backKeyReturn([this] { btnReturnCallBack(); }); break;
    }
}

kiln::RenderTexture* PlaceholderWin::getPictureRender() {
    return m_bGivesPicture ? renderLayoutPicture() : nullptr;
}
