#include "Windows/MenuCtrl.h"

#include "Config/MessageTbl.h"
#include "Promotion/AdController.h"
#include "SoundManager/SoundManage.h"
#include "Windows/MessageBoxWin.h"
#include "Windows/WindowsManager.h"
#include "Config/WindowsPathTbl.h"
#include "kiln/actions/actions.h"
#include "kiln/base/log.h"
#include "kiln/events/notification_center.h"

using kiln::ui::Button;
using kiln::ui::Widget;

namespace {
// The message that asks before leaving the cake for the title.
constexpr int kHomeMessageId = 1;
}  // namespace

MenuCtrl* MenuCtrl::create() { return createWindow<MenuCtrl>(); }

// The observer added in init captures this, so it must be gone before the object is.
MenuCtrl::~MenuCtrl() { kiln::NotificationCenter::instance().removeAllObservers(this); }

bool MenuCtrl::init() {
    if (!WindowBase::init()) return false;
    initUI();
    // A promotion picture that lands while the bar is up brings the more button out.
    kiln::NotificationCenter::instance().addObserver(this, AdController::kFeedChangedNotification, [this](kiln::Ref*) {
        // The camera button stands for the whole bar here: hideMenuList hides it and showMenuList
        // shows it. Without that test, a picture arriving while the bar is hidden would make the
        // more button appear alone.
        if (m_pBtnMore && m_pBtnCamera && m_pBtnCamera->isVisible()) m_pBtnMore->setVisible(hasCrossAd());
    });
    return true;
}

bool MenuCtrl::hasCrossAd() { return AdController::getInstance()->getCrossAd() != nullptr; }

Button* MenuCtrl::addMenuButton(const char* name, void (MenuCtrl::*callback)()) {
    Button* button = findButton(name);
    if (button) {
        // Comparing with a std::string compares the text; two bare char pointers would compare
        // addresses. In this branch the callback argument is not used.
        if (name == std::string("Button_More")) {
            // The more button also squashes when pressed.
            button->addTouchEventListener([this](kiln::Ref*, Widget::TouchEventType type) {
                if (type == Widget::TouchEventType::BEGAN) {
                    SoundManage::getInstance()->playSound(SOUND_BUTTON);
                    ButtonAction(m_pBtnMore);
                } else if (type == Widget::TouchEventType::ENDED) {
                    btnMoreCallBack();
                }
            });
        } else {
            bindButton(button, [this, callback] { (this->*callback)(); });
        }
    }
    // A missing button is stored as null and not skipped, so that the indices still match
    // m_arrBtnPos. Loops over the list have to test for null.
    m_vecMenuBtns.push_back(button);
    return button;
}

void MenuCtrl::initUI() {
    loadLayout(EWINDOW_INDEX_MENU_CTRL);
    scalePosition("Panel_Button", false, true);

    // The order of m_vecMenuBtns: music on, music off, camera, home, more, list, close.
    m_pBtnMusicOn = addMenuButton("Button_Music_On", &MenuCtrl::btnMusicOnCallBack);
    m_pBtnMusicOff = addMenuButton("Button_Music_Off", &MenuCtrl::btnMusicOffCallBack);
    m_pBtnCamera = addMenuButton("Button_Camera", &MenuCtrl::btnCameraCallBack);
    m_pBtnHome = addMenuButton("Button_Home", &MenuCtrl::btnHomeCallBack);
    m_pBtnMore = addMenuButton("Button_More", &MenuCtrl::btnMoreCallBack);
    m_pBtnMenuList = addMenuButton("Button_MenuList", &MenuCtrl::btnMenuListCallBack);
    m_pBtnClose = addMenuButton("Button_Close", &MenuCtrl::btnCloseCallBack);

    showSoundButtons(SoundManage::getInstance()->isSoundOn(), m_pBtnMusicOn, m_pBtnMusicOff);
    if (m_pBtnMore) m_pBtnMore->setVisible(hasCrossAd());
    if (m_pBtnClose) m_pBtnClose->setVisible(false);

    // Read before the loop below moves the buttons to (0, 0).
    if (m_pBtnCamera) m_posCameraInit = m_pBtnCamera->getPosition();
    if (m_pBtnHome) m_posHomeInit = m_pBtnHome->getPosition();

    // Everything but the close button remembers its unfolded place and folds
    // under the list button.
    for (size_t i = 0; i + 1 < m_vecMenuBtns.size(); ++i) {
        Button* button = m_vecMenuBtns[i];
        m_arrBtnPos.push_back(button ? button->getPosition() : kiln::Vec2());
        if (button) button->setPosition(kiln::Vec2(0, 0));
    }
    // Folded, the more button sits where the camera goes.
    if (m_pBtnMore) m_pBtnMore->setPosition(m_posCameraInit);

    m_pBtnNext = findButton("Button_Next");
    m_pBtnReturn = findButton("Button_Return");
    if (m_pBtnNext) m_pBtnNext->setVisible(false);
    if (m_pBtnReturn) m_pBtnReturn->setVisible(false);

    kiln::Size size = getContentSize();
    m_pFlashLayer = kiln::LayerColor::create(kiln::Color4B(255, 255, 255, 255), size.width, size.height);
    m_pFlashLayer->setPosition(kiln::Vec2(0, 0));
    m_pFlashLayer->setVisible(false);
    // Order 100 lays the white flash over the buttons; it stays hidden until the camera is
    // pressed.
    addChild(m_pFlashLayer, 100);
}

void MenuCtrl::hideMenuList() {
    for (Button* button : {m_pBtnMenuList, m_pBtnMusicOn, m_pBtnMusicOff, m_pBtnCamera, m_pBtnMore, m_pBtnHome,
                           m_pBtnClose, m_pBtnReturn})
        if (button) button->setVisible(false);
}

// Picks between close and list by the kept fold state, and asks for the sound switch and the
// promotion afresh, since both may have changed while the bar was hidden.
void MenuCtrl::showMenuList() {
    if (m_pBtnClose) m_pBtnClose->setVisible(m_bMenuListExpanded);
    if (m_pBtnMenuList) m_pBtnMenuList->setVisible(!m_bMenuListExpanded);
    showSoundButtons(SoundManage::getInstance()->isSoundOn(), m_pBtnMusicOn, m_pBtnMusicOff);
    if (m_pBtnCamera) m_pBtnCamera->setVisible(true);
    if (m_pBtnHome) m_pBtnHome->setVisible(true);
    if (m_pBtnReturn) m_pBtnReturn->setVisible(false);
    if (m_pBtnMore) m_pBtnMore->setVisible(hasCrossAd());
}

void MenuCtrl::setBtnEnable(bool enable) {
    for (Button* button : m_vecMenuBtns)
        if (button) button->setTouchEnabled(enable);
}

// The delayed switch is not cancelled by a later setBtnEnable call: whatever was set in the
// meantime is overwritten when the delay ends.
void MenuCtrl::setBtnEnable(float delay, bool enable) {
    runAction(kiln::Sequence::create({
        kiln::DelayTime::create(delay),
        kiln::CallFunc::create([this, enable] { setBtnEnable(enable); }),
    }));
}

void MenuCtrl::expandMenuList() {
    for (size_t i = 0; i < m_vecMenuBtns.size(); ++i) {
        Button* button = m_vecMenuBtns[i];
        if (!button) continue;
        // The close button, index 6, has no entry among the six stored places, so it goes to (0,
        // 0), where the list button sits when folded.
        kiln::Vec2 to = i < m_arrBtnPos.size() ? m_arrBtnPos[i] : kiln::Vec2(0, 0);
        button->runAction(kiln::MoveTo::create(kMoveTime, to));
    }
    // Touches return at 0.31 s, just after the 0.3 s move, so no button can be tapped on its way.
    setBtnEnable(kEnableDelay, true);
}

void MenuCtrl::shrinkMenuList() {
    for (Button* button : m_vecMenuBtns) {
        if (!button) continue;
        // The more button is told apart by its tag, not its index, and goes to the camera's
        // unfolded place, so it stays in view beside the folded list.
        kiln::Vec2 to = button->getTag() == kMoreButtonTag ? m_posCameraInit : kiln::Vec2(0, 0);
        button->runAction(kiln::MoveTo::create(kMoveTime, to));
    }
    setBtnEnable(kEnableDelay, true);
}

void MenuCtrl::gotoNextScene() { scenes().showScene(SCENE_MAIN); }

void MenuCtrl::btnMenuListCallBack() { foldMenuList(true); }

void MenuCtrl::btnCloseCallBack() { foldMenuList(false); }

void MenuCtrl::foldMenuList(bool expand) {
    // Asleep until the move is over.
    setBtnEnable(false);
    if (expand) expandMenuList();
    else shrinkMenuList();
    if (m_pBtnClose) m_pBtnClose->setVisible(expand);
    if (m_pBtnMenuList) m_pBtnMenuList->setVisible(!expand);
    m_bMenuListExpanded = expand;
}

void MenuCtrl::btnMusicOnCallBack() { switchSound(false, m_pBtnMusicOn, m_pBtnMusicOff); }

void MenuCtrl::btnMusicOffCallBack() { switchSound(true, m_pBtnMusicOn, m_pBtnMusicOff); }

void MenuCtrl::btnCameraCallBack() {
    setBtnEnable(false);
    // Drops a flash that is still running, so the new one starts from full white and the old one
    // cannot open the photo window too.
    m_pFlashLayer->stopAllActions();
    m_pFlashLayer->setVisible(true);
    m_pFlashLayer->setOpacity(255);
    m_pFlashLayer->runAction(kiln::Sequence::create({
        kiln::FadeOut::create(0.3f),
        kiln::DelayTime::create(0.1f),
        kiln::CallFunc::create([this] {
            // Reached 0.4 s after the press, once the flash has faded out; the buttons wake only
            // after the photo window has been asked for.
            WindowsManager::getInstance()->showWindow(EWINDOW_SHARE);
            setBtnEnable(true);
        }),
    }));
}

void MenuCtrl::btnHomeCallBack() {
    std::string text = MessageTbl::getInstance()->getStringByID(kHomeMessageId);
    MessageBoxWin* box = host().showMsgBox(text, EMSG_BOX_YES_NO);
    if (!box) return;
    // The box may outlive this menu bar (another window can change the scene
    // while it is open), so its yes keeps the menu bar alive.
    kiln::RefPtr<MenuCtrl> self(this);
    box->setMsgBtnYesCallBack([self] { self->gotoNextScene(); });
}

void MenuCtrl::btnMoreCallBack() {
    if (!m_pBtnMore) return;
    m_pBtnMore->setTouchEnabled(false);
    Button* more = m_pBtnMore;
    // The action runs on the button and captures just the button, so it needs nothing from the
    // menu bar when the 0.5 s are over.
    more->runAction(kiln::Sequence::create({
        kiln::DelayTime::create(0.5f),
        kiln::CallFunc::create([more] { more->setTouchEnabled(true); }),
    }));
    // Asked again at the tap, because the entry may have gone since the button was shown; then the
    // tap opens nothing.
    if (hasCrossAd()) WindowsManager::getInstance()->showWindow(EWINDOW_MORE_GAME);
}
