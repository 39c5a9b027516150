#include "Windows/SelectPanziWin.h"

#include <string>

#include "Actors/SkHand.h"
#include "Config/Player.h"
#include "SoundManager/SoundManage.h"
#include "Windows/BakingNames.h"
#include "Windows/BakingScreen.h"
#include "Windows/MaterialScreen.h"
#include "Config/WindowsPathTbl.h"
#include "kiln/actions/actions.h"
#include "kiln/base/log.h"
#include "kiln/files/file_utils.h"

namespace {

const int kHandZOrder = 5;
const float kFadeTime = 0.5f;

}  // namespace

SelectPanziWin* SelectPanziWin::create() { return createWindow<SelectPanziWin>(); }

bool SelectPanziWin::init() {
    if (!WindowBase::init()) return false;
    initUI();
    if (!m_pLayout) return false;
    initSaucer();
    initSkHand();
    playStartAction();
    return true;
}

void SelectPanziWin::initUI() {
    if (!loadLayout(EWINDOW_INDEX_SELECT_PANZI)) return;
    stretchBackground("bg");

    bindStepButtons([this] { btnReturnCallBack(); }, [this] { btnNextCallBack(); });

    m_pPanelTuopan = findWidget("Panel_tuopan");
    scaleDesignedPosition(m_pPanelTuopan);

    if (kiln::ui::Widget* zone = findWidget("Panel_Saucer")) {
        m_rectSaucer = kiln::Rect(zone->getPosition(), zone->getContentSize());
        // Remembered separately, because an absent zone leaves m_rectSaucer unset and
        // checkCollisionSaucer must then refuse every plate.
        m_bHasSaucerZone = true;
    }
    m_pImgSaucer = BakingScreen::findImage(this, findWidget("Image_Saucer"), "Image_Saucer");

    Player* player = Player::getInstance();
    std::string cake = BakingNames::cakeName(player->getSelectCakeMoldTag());
    // Stored even if the layout has no cake image, as the candle screen loads the cake by this
    // name.
    player->setSelectCakeName(cake);
    if (auto* image = BakingScreen::findImage(this, findWidget("Image_Cake"), "Image_Cake")) image->loadTexture(cake);
    if (auto* shadow = BakingScreen::findImage(this, findWidget("Image_Cake_Shadow"), "Image_Cake_Shadow"))
        shadow->loadTexture(player->getSelectCakeShadowName());
}

void SelectPanziWin::initSaucer() {
    m_vecImgSaucer.clear();
    if (m_pPanelTuopan) initSaucersCallBack(m_pPanelTuopan);
    if (m_vecImgSaucer.empty())
        kiln::logWarning("SelectPanziWin: layout \"%s\" offers no plate; only the return button leads on",
                         m_strLayoutPath.c_str());
}

void SelectPanziWin::initSaucersCallBack(kiln::ui::Widget* panel) {
    for (kiln::Node* child : panel->getChildren()) {
        auto* picture = dynamic_cast<kiln::ui::Widget*>(child);
        if (!picture) continue;
        MaterialScreen::listenTouch(picture, [this](kiln::Ref* sender, kiln::ui::Widget::TouchEventType type) {
            ImgSaucerCallBack(sender, type);
        });
        scaleDesignedPosition(picture);
        m_vecImgSaucer.push_back(picture);
    }
}

void SelectPanziWin::initSkHand() {
    m_posHandBegin = kiln::Vec2(162, 750 * SCALE_H - 10);
    if (m_pImgSaucer) m_posHandEnd = m_pImgSaucer->getPosition();
    m_pSkHand = SkHand::create();
    if (!m_pSkHand) return;
    m_pLayout->addChild(m_pSkHand, kHandZOrder);
    m_pSkHand->setVisible(false);
}

void SelectPanziWin::playStartAction() {
    setImgSaucersTouchEnable(true);
    playReminderMoveSaucer();
}

void SelectPanziWin::playReminderMoveSaucer() {
    // Without the target picture m_posHandEnd was not set, so there is no path for the hint to
    // show.
    if (!m_pSkHand || !m_pImgSaucer) return;
    m_pSkHand->stopHandAni();
    m_pSkHand->playReminderMoveAniFromBeginToEnd(m_posHandBegin, m_posHandEnd, -2, 0);
}

void SelectPanziWin::stopReminderMoveSaucer() {
    if (!m_pSkHand) return;
    if (kiln::Node* skeleton = m_pSkHand->getSkHandAniNode()) {
        // Clears whatever fade the hint left behind, so the hand is fully opaque the next time it
        // is shown.
        skeleton->stopAllActions();
        skeleton->setOpacity(255);
    }
    m_pSkHand->stopReminderAniAndHide();
}

void SelectPanziWin::setImgSaucersTouchEnable(bool on) {
    for (kiln::ui::Widget* picture : m_vecImgSaucer) picture->setTouchEnabled(on);
}

void SelectPanziWin::onKeyReleased(kiln::KeyCode key, kiln::Event*) {
    if (key == kiln::KeyCode::Back) backKeyToPreviousScene();
}

void SelectPanziWin::btnReturnCallBack() {
    if (m_pBtnReturn) m_pBtnReturn->setTouchEnabled(false);
    scenes().showPreScene();
}

void SelectPanziWin::btnNextCallBack() { scenes().showNextScene(); }

void SelectPanziWin::ImgSaucerCallBack(kiln::Ref* sender, kiln::ui::Widget::TouchEventType type) {
    auto* picture = dynamic_cast<kiln::ui::Widget*>(sender);
    // A plate still sliding or fading takes no touches, not even the click.
    if (!picture || picture->getNumberOfRunningActions() > 0) return;
    switch (type) {
        case kiln::ui::Widget::TouchEventType::BEGAN:
            SoundManage::getInstance()->playSound(SOUND_BUTTON);
            stopReminderMoveSaucer();
            m_pImgCurSaucer = picture;
            m_posRest = picture->getPosition();
            m_drag.begin(picture, picture->getTouchBeganPosition());
            break;
        case kiln::ui::Widget::TouchEventType::MOVED:
            if (picture != m_pImgCurSaucer || m_bPlaced) return;
            m_drag.move(picture->getTouchMovePosition());
            checkCollisionSaucer();
            break;
        case kiln::ui::Widget::TouchEventType::ENDED:
        case kiln::ui::Widget::TouchEventType::CANCELED:
            if (picture == m_pImgCurSaucer && !m_bPlaced) moveSaucerToInitPos();
            break;
    }
}

void SelectPanziWin::checkCollisionSaucer() {
    // Without a target picture or zone nothing can be accepted, and the plate simply glides home
    // on release.
    if (!m_pImgCurSaucer || !m_pImgSaucer || !m_bHasSaucerZone) return;
    kiln::Vec2 c = m_pImgCurSaucer->getParent()->convertToWorldSpace(m_pImgCurSaucer->getPosition());
    const kiln::Size& size = m_pImgCurSaucer->getContentSize();
    // Only the middle part counts. If kDropShare were 0.5, a plate 100 wide centred at x 300 would
    // be tested from 275 to 325.
    kiln::Rect middle(c.x - (size.width / 2) * kDropShare, c.y - (size.height / 2) * kDropShare,
                      size.width * kDropShare, size.height * kDropShare);
    if (!middle.intersectsRect(m_rectSaucer)) return;  // touching edges count
    // Must be set before the fades: it stops further moves and keeps the release from starting a
    // glide as well.
    m_bPlaced = true;
    fadeOutSelectedSaucerAndFadeInToInitPos();
    fadeInSelectedSaucerOnCookingBench();
}

void SelectPanziWin::moveSaucerToInitPos() {
    kiln::ui::Widget* picture = m_pImgCurSaucer;
    // Dividing by a fixed speed makes a short glide quick, and a plain tap gives a time of zero.
    float time = picture->getPosition().distance(m_posRest) / kGlideSpeed;
    picture->runAction(kiln::Sequence::create({kiln::MoveTo::create(time, m_posRest), kiln::CallFunc::create([this] {
                                                   // The press hid the hand. It comes back after a
                                                   // miss, unless it is already showing or the next
                                                   // button is there to press.
                                                   bool handShown = m_pSkHand && m_pSkHand->isVisible();
                                                   bool nextShown = m_pBtnNext && m_pBtnNext->isVisible();
                                                   if (!handShown && !nextShown) playReminderMoveSaucer();
                                               })}));
}

void SelectPanziWin::fadeOutSelectedSaucerAndFadeInToInitPos() {
    // Locks all listed plates, so the selection cannot change until the last callback unlocks
    // them.
    setImgSaucersTouchEnable(false);
    m_pImgCurSaucer->runAction(kiln::Sequence::create({
        kiln::FadeOut::create(kFadeTime),
        kiln::Place::create(m_posRest),
        kiln::FadeIn::create(kFadeTime),
        kiln::CallFunc::create([this] {
            m_bPlaced = false;
            setImgSaucersTouchEnable(true);
        }),
    }));
}

void SelectPanziWin::fadeInSelectedSaucerOnCookingBench() {
    int tag = m_pImgCurSaucer->getTag();
    m_pImgSaucer->runAction(kiln::Sequence::create({
        kiln::CallFunc::create([this, tag] { placeSaucer(tag); }),
        kiln::CallFunc::create([this] {
            // Depends on placeSaucer having run first. A plate without a picture does not bring up
            // the button unless an earlier one was accepted.
            if (m_bSaucerChosen) addPartOnMenuNext();
        }),
    }));
}

void SelectPanziWin::placeSaucer(int tag) {
    std::string path = BakingNames::saucerName(tag);
    // Checked before anything is changed, so a missing picture leaves an earlier choice intact on
    // the bench and in Player.
    if (!kiln::FileUtils::instance().isFileExist(path)) {
        kiln::logWarning("SelectPanziWin: plate %d has no picture \"%s\"; it cannot be chosen", tag, path.c_str());
        return;
    }
    m_pImgSaucer->loadTexture(path);
    BakingScreen::addBurst(m_pImgSaucer, kBurstFile);
    Player::getInstance()->setSelectSaucerName(path);
    Player::getInstance()->markChosen(ECAKE_CHOICE_PLATE);
    m_bSaucerChosen = true;
}
