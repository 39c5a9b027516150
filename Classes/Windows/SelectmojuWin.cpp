#include "Windows/SelectmojuWin.h"

#include "Actors/SkHand.h"
#include "Config/Player.h"
#include "SoundManager/SoundManage.h"
#include "Windows/BakingNames.h"
#include "Windows/BakingScreen.h"
#include "Windows/MaterialScreen.h"
#include "Config/WindowsPathTbl.h"
#include "kiln/actions/actions.h"
#include "kiln/base/log.h"

namespace {

// Both are children of the layout, where the higher order draws later, so the hand passes over the
// floating copy.
const int kMoveMoldZOrder = 2;
const int kHandZOrder = 10;

}  // namespace

SelectmojuWin* SelectmojuWin::create() { return createWindow<SelectmojuWin>(); }

bool SelectmojuWin::init() {
    if (!WindowBase::init()) return false;
    initUI();
    // initUI returns nothing, so the layout pointer tells whether loading worked. The later steps
    // add children to it and must not run without it.
    if (!m_pLayout) return false;
    initCakeMold();
    initSkHand();
    return true;
}

void SelectmojuWin::initUI() {
    if (!loadLayout(EWINDOW_INDEX_SELECT_MOJU)) return;
    stretchBackground("bg");

    bindStepButtons([this] { btnReturnCallBack(); }, [this] { btnNextCallBack(); });

    // The sheet's spot, its drop zone and the hint's two ends follow the design
    // rule as the moulds do, so on a tall phone the chosen mould still lands on
    // the sheet and the hint hand starts on the first mould.
    m_pImgCakeMold = BakingScreen::findImage(this, findWidget("Image_Cake_Mold"), "Image_Cake_Mold");
    scaleDesignedPosition(m_pImgCakeMold);
    if (m_pImgCakeMold) m_pImgCakeMold->setVisible(false);

    if (kiln::ui::Widget* zone = findWidget("Panel_Collision")) {
        scaleDesignedPosition(zone);
        zone->setVisible(false);
        m_rectCollision = kiln::Rect(zone->getPosition(), zone->getContentSize());
        m_bHasCollision = true;
    }
}

void SelectmojuWin::initCakeMold() {
    m_vecImgCakeMold.clear();
    if (kiln::ui::Widget* panel = findWidget("Panel_moju")) {
        for (kiln::Node* child : panel->getChildren()) {
            auto* picture = dynamic_cast<kiln::ui::Widget*>(child);
            if (!picture) continue;
            MaterialScreen::listenTouch(picture, [this](kiln::Ref* sender, kiln::ui::Widget::TouchEventType type) {
                imgCakeMoldCallBack(sender, type);
            });
            scaleDesignedPosition(picture);
            m_vecImgCakeMold.push_back(picture);
        }
    }
    if (m_vecImgCakeMold.empty())
        kiln::logWarning("SelectmojuWin: layout \"%s\" offers no mould; only the return button leads on",
                         m_strLayoutPath.c_str());
}

void SelectmojuWin::initSkHand() {
    m_pSkHand = SkHand::create();
    if (!m_pSkHand) return;
    m_pLayout->addChild(m_pSkHand, kHandZOrder);
    m_pSkHand->setVisible(false);
    if (kiln::ui::Widget* begin = findWidget("Image_Hand_Begin")) {
        scaleDesignedPosition(begin);
        m_posHandBegin = begin->getPosition();
        begin->setVisible(false);
    }
    if (kiln::ui::Widget* end = findWidget("Image_Hand_End")) {
        scaleDesignedPosition(end);
        m_posHandEnd = end->getPosition();
        end->setVisible(false);
    }
    m_pSkHand->setPosition(m_posHandBegin);
    m_pSkHand->playFadeIn(0.5f, 0.5f, kiln::CallFunc::create([this] { playRemindMoveHandAni(); }));
}

void SelectmojuWin::playRemindMoveHandAni() {
    if (m_pSkHand) m_pSkHand->playReminderMoveAniFromBeginToEnd(m_posHandBegin, m_posHandEnd, -2, 0);
}

void SelectmojuWin::hideMenu() {
    if (m_pBtnReturn) m_pBtnReturn->setVisible(false);
}

void SelectmojuWin::showMenu() {
    if (m_pBtnReturn) m_pBtnReturn->setVisible(true);
}

void SelectmojuWin::onKeyReleased(kiln::KeyCode key, kiln::Event*) {
    if (key == kiln::KeyCode::Back) backKeyToPreviousScene();
}

void SelectmojuWin::btnReturnCallBack() {
    if (m_pBtnReturn) m_pBtnReturn->setTouchEnabled(false);
    scenes().showPreScene();
}

void SelectmojuWin::btnNextCallBack() { scenes().showNextScene(); }

// The copy is created on the first touch and reused for every later one. It takes over the tin's
// tag, from which placeChosenMold later derives all the names.
bool SelectmojuWin::takeUpMold(kiln::ui::Widget* picture) {
    m_strMoldImg = BakingNames::mouldName(picture->getTag());
    if (!m_pImgMoveMold) {
        m_pImgMoveMold = kiln::ui::ImageView::create();
        m_pLayout->addChild(m_pImgMoveMold, kMoveMoldZOrder);
        m_pImgMoveMold->setVisible(false);
    }
    if (!m_pImgMoveMold->loadTexture(m_strMoldImg)) {
        kiln::logWarning("SelectmojuWin: mould %d has no picture \"%s\"; it cannot be chosen", picture->getTag(),
                         m_strMoldImg.c_str());
        // A hidden copy makes the MOVED and ENDED cases ignore the rest of this touch.
        m_pImgMoveMold->setVisible(false);
        return false;
    }
    m_pImgMoveMold->setVisible(true);
    m_pImgMoveMold->setTag(picture->getTag());
    // The tin's position is relative to its shelf panel while the copy lives in the layout, so it
    // goes through world space. m_posRest stays in world space and is converted again for the
    // glide home.
    m_posRest = picture->getParent()->convertToWorldSpace(picture->getPosition());
    m_pImgMoveMold->setPosition(m_pLayout->convertToNodeSpace(m_posRest));
    return true;
}

void SelectmojuWin::imgCakeMoldCallBack(kiln::Ref* sender, kiln::ui::Widget::TouchEventType type) {
    auto* picture = dynamic_cast<kiln::ui::Widget*>(sender);
    if (!picture) return;
    switch (type) {
        case kiln::ui::Widget::TouchEventType::BEGAN:
            if (m_bMoving) return;
            SoundManage::getInstance()->playSound(SOUND_TAKEPROPS);
            if (!takeUpMold(picture)) return;
            hideMenu();
            if (m_pSkHand) m_pSkHand->stopReminderAniAndHide();
            m_drag.begin(m_pImgMoveMold, picture->getTouchBeganPosition());
            break;
        case kiln::ui::Widget::TouchEventType::MOVED: {
            // Once the copy glides (home or onto the sheet) the finger no longer steers it.
            if (m_bMoving || !m_pImgMoveMold || !m_pImgMoveMold->isVisible()) return;
            m_drag.move(picture->getTouchMovePosition());
            m_bCollided = checkCakeMoldCollision();
            if (m_bCollided) {
                if (m_pSkHand) m_pSkHand->setReminderMoveCompleteAndStopAni(true);
                moveImgCakeMoldToPos(m_pImgCakeMold->getPosition());
            }
            break;
        }
        case kiln::ui::Widget::TouchEventType::ENDED:
        case kiln::ui::Widget::TouchEventType::CANCELED:
            if (m_bMoving || m_bCollided || !m_pImgMoveMold || !m_pImgMoveMold->isVisible()) return;
            moveImgCakeMoldToInitPos();
            break;
    }
}

bool SelectmojuWin::checkCakeMoldCollision() const {
    if (!m_pImgMoveMold || !m_pImgCakeMold || !m_bHasCollision) return false;
    kiln::Rect copy(m_pImgMoveMold->getPosition(), m_pImgMoveMold->getContentSize());
    // For example, a copy at (100, 100) sized 50 by 40 spans x 100 to 150, so a zone starting at x
    // 150 is hit if their heights also meet.
    return copy.intersectsRect(m_rectCollision);  // touching edges count
}

void SelectmojuWin::moveImgCakeMoldToPos(kiln::Vec2 target) {
    m_bMoving = true;
    setImgCakeMoldTouchEnable(false);
    // Dividing by the speed keeps the pace equal for any distance: 600 points take 0.5 seconds.
    float time = m_pImgMoveMold->getPosition().distance(target) / kGlideSpeed;
    m_pImgMoveMold->runAction(
        kiln::Sequence::create({kiln::MoveTo::create(time, target), kiln::CallFunc::create([this] { onMoveEnd(); })}));
}

void SelectmojuWin::moveImgCakeMoldToInitPos() { moveImgCakeMoldToPos(m_pLayout->convertToNodeSpace(m_posRest)); }

// Order matters: the outcome is read before m_bCollided is cleared. Hiding the copy suits both
// endings, as the sheet now shows the tin or the shelf picture, never hidden, is back in view.
void SelectmojuWin::onMoveEnd() {
    if (m_bCollided) placeChosenMold();
    else playRemindMoveHandAni();
    m_pImgMoveMold->setVisible(false);
    m_bCollided = false;
    m_bMoving = false;
    setImgCakeMoldTouchEnable(true);
    showMenu();
}

void SelectmojuWin::placeChosenMold() {
    int tag = m_pImgMoveMold->getTag();
    std::string path = BakingNames::mouldName(tag);
    Player* player = Player::getInstance();
    player->setSelectCakeMoldName(path);
    player->setSelectCakeMoldTag(tag);
    m_pImgCakeMold->loadTexture(path);
    m_pImgCakeMold->setVisible(true);
    BakingScreen::addBurst(m_pImgCakeMold, kBurstFile);
    player->setSelectCakePourName(BakingNames::pourName(tag));
    player->setSelectCakeName(BakingNames::cakeName(tag));
    player->setSelectCakeShadowName(BakingNames::cakeShadowName(tag));
    player->markChosen(ECAKE_CHOICE_MOULD);
    // The oven shows this mould's pictures: decoded while the player admires it.
    scenes().preloadAhead();
    addPartOnMenuNext();
}

void SelectmojuWin::setImgCakeMoldTouchEnable(bool on) {
    for (kiln::ui::Widget* picture : m_vecImgCakeMold) picture->setTouchEnabled(on);
}
