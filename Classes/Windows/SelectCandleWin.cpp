#include "Windows/SelectCandleWin.h"

#include <cmath>
#include <string>

#include "Actors/SkHand.h"
#include "Config/Player.h"
#include "SoundManager/SoundManage.h"
#include "Windows/DecorNames.h"
#include "kiln/actions/actions.h"
#include "kiln/base/log.h"

namespace {

const int kLayoutIndex = 11;
const int kHandZOrder = 5;
const int kDecorationZOrder = 1;

bool isCandleTag(int tag) { return tag >= 900 && tag <= 999; }

kiln::ui::ImageView* asImage(kiln::ui::Widget* w) { return dynamic_cast<kiln::ui::ImageView*>(w); }

}  // namespace

SelectCandleWin* SelectCandleWin::create() { return createWindow<SelectCandleWin>(); }

bool SelectCandleWin::init() {
    if (!WindowBase::init()) return false;
    initUI();
    // initUI returns nothing, so a null m_pLayout is how a failed layout load shows up. initSkHand
    // uses the layout without checking it and must not run then.
    if (!m_pLayout) return false;
    initCandle();
    initDecorative();
    initSkHand();
    playStartAction();
    return true;
}

void SelectCandleWin::initUI() {
    if (!loadLayout(kLayoutIndex)) return;
    stretchBackground("bg");

    bindStepButtons([this] { btnReturnCallBack(); }, [this] { btnNextCallBack(); });

    // The shelf, the plate and the cake stand on the wall's ledge and the counter:
    // kept on that furniture, which a tall phone moves up the screen, and the
    // candle on the cake and the drop place go with the cake.
    if (kiln::ui::Widget* shelf = findWidget("Image_Shelf")) {
        float designedX = shelf->getPositionX();
        placeOnBackdrop(shelf);
        m_fShelfShiftX = shelf->getPositionX() - designedX;
    }
    kiln::ui::Widget* cake = findWidget("Image_Cake");
    const kiln::Vec2 cakeDesigned = cake ? cake->getPosition() : kiln::Vec2(DEFAULT_W / 2, 0);
    placeOnBackdrop(cake);
    placeOnBackdrop(findWidget("Image_Saucer"));
    placeOnBackdrop(findWidget("Image_Cake_Shadow"));
    const kiln::Vec2 cakePlaced = cake ? cake->getPosition() : cakeDesigned;
    // The cake's picture is drawn at its own size on every screen, so what sits on it keeps its designed offset.
    auto keepOffCake = [&](kiln::Vec2 at) { return cakePlaced + (at - cakeDesigned); };

    if (kiln::ui::Widget* panel = findWidget("Panel_Candle")) {
        kiln::Vec2 origin = panel->convertToWorldSpace(panel->getAnchorPointInPoints());
        const kiln::Size& size = panel->getContentSize();
        kiln::Vec2 centre = keepOffCake(origin + kiln::Vec2(size.width / 2, size.height / 2));
        m_rectDrop = kiln::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
        panel->setVisible(false);
    } else {
        // Without a drop place no candle can be put on: the player can still go back.
        kiln::logError("SelectCandleWin: no \"Panel_Candle\" in %s; no candle can be placed", m_strLayoutPath.c_str());
        m_rectDrop = kiln::Rect(-1e6f, -1e6f, 0, 0);
    }

    m_pImgCandle = asImage(findWidget("Image_Candle"));
    if (m_pImgCandle) {
        m_pImgCandle->setPosition(keepOffCake(m_pImgCandle->getPosition()));
        m_pImgCandle->setVisible(false);
    }

    Player* player = Player::getInstance();
    if (auto* saucer = asImage(findWidget("Image_Saucer"))) saucer->loadTexture(player->getSelectSaucerName());
    m_pImgCake = asImage(findWidget("Image_Cake"));
    if (m_pImgCake) m_pImgCake->loadTexture(player->getSelectCakeName());
    if (auto* shadow = asImage(findWidget("Image_Cake_Shadow"))) shadow->loadTexture(player->getSelectCakeShadowName());
}

void SelectCandleWin::initCandle() {
    m_vecCandles.clear();
    kiln::ui::Widget* panel = findWidget("Panel_lazhu");
    if (panel) initCandleCallBack(panel);
}

void SelectCandleWin::initCandleCallBack(kiln::ui::Widget* panel) {
    for (kiln::Node* child : panel->getChildren()) {
        // The row stands on the shelf, whose picture keeps its size: the candles keep their places along it.
        child->setPositionX(child->getPositionX() + m_fShelfShiftX);
        child->setPositionY(backdropY(child->getPositionY()));
        auto* candle = dynamic_cast<kiln::ui::Widget*>(child);
        if (!candle) continue;
        if (!isCandleTag(candle->getTag())) {
            if (candle->isTouchEnabled())
                kiln::logWarning("SelectCandleWin: \"%s\" has tag %d, not a candle tag (900..999); it cannot be dragged",
                                 candle->getName().c_str(), candle->getTag());
            candle->setTouchEnabled(false);
            continue;
        }
        candle->addTouchEventListener([this](kiln::Ref* s, kiln::ui::Widget::TouchEventType t) {
            ImgCandleCallBack(s, t);
        });
        m_vecCandles.push_back(candle);
    }
}

void SelectCandleWin::initDecorative() {
    if (!m_pImgCake) return;
    for (const auto& info : Player::getInstance()->getVecDecInfo()) {
        kiln::ui::ImageView* img = kiln::ui::ImageView::create(info->getImgName());
        img->setScale(info->getfScale());
        img->setRotation(info->getfRotate());
        img->setPosition(info->getPos());
        // The decoration becomes a child of the cake, so its stored position is read in the cake's
        // own space.
        m_pImgCake->addChild(img, kDecorationZOrder);
    }
}

void SelectCandleWin::initSkHand() {
    // The hint starts just under the second candle on the shelf and ends on the cake.
    m_posHandStart = kiln::Vec2(162 + m_fShelfShiftX, backdropY(750) - 10);
    if (m_pImgCandle)
        m_posHandEnd = m_pLayout->convertToNodeSpace(
            m_pImgCandle->convertToWorldSpace(m_pImgCandle->getAnchorPointInPoints()));
    m_pSkHand = SkHand::create();
    if (!m_pSkHand) return;
    m_pLayout->addChild(m_pSkHand, kHandZOrder);
    m_pSkHand->setVisible(false);
}

void SelectCandleWin::playStartAction() {
    setImgCandleTouchEnable(true);
    playReminderMoveSaucer();
}

void SelectCandleWin::playReminderMoveSaucer() {
    if (!m_pSkHand) return;
    m_pSkHand->stopHandAni();
    // One pass, and the hand stays at the cake: this screen shows its drag
    // once, unlike the other screens, whose hints repeat until the player acts.
    m_pSkHand->playReminderMoveAniFromBeginToEnd(m_posHandStart, m_posHandEnd);
}

void SelectCandleWin::stopReminderMoveSaucer() {
    if (!m_pSkHand) return;
    // The hint may be cut off halfway through a fade, so its actions are stopped and full opacity
    // is restored before the hand is hidden.
    if (kiln::Node* ani = m_pSkHand->getSkHandAniNode()) {
        ani->stopAllActions();
        ani->setOpacity(255);
    }
    m_pSkHand->stopReminderAniAndHide();
}

void SelectCandleWin::setImgCandleTouchEnable(bool on) {
    for (kiln::ui::Widget* candle : m_vecCandles) candle->setTouchEnabled(on);
}

void SelectCandleWin::ImgCandleCallBack(kiln::Ref* sender, kiln::ui::Widget::TouchEventType type) {
    auto* candle = dynamic_cast<kiln::ui::Widget*>(sender);
    if (!candle || candle->getNumberOfRunningActions() > 0) return;
    using T = kiln::ui::Widget::TouchEventType;
    switch (type) {
    case T::BEGAN:
        SoundManage::getInstance()->playSound(SOUND_TAKEPROPS);
        stopReminderMoveSaucer();
        m_pSelectedCandle = candle;
        m_posStart = candle->getPosition();
        m_drag.begin(candle, candle->getTouchBeganPosition());
        break;
    case T::MOVED: {
        if (candle != m_pSelectedCandle) return;
        m_drag.move(candle->getTouchMovePosition());
        checkCollisionCandle();
        break;
    }
    case T::ENDED:
    case T::CANCELED:
        if (candle == m_pSelectedCandle && !m_bPlaced) moveCandleToInitPos();
        break;
    }
}

// A 100 by 200 candle centred at (300, 400) gives a box 28 wide and 56 high, from (286, 372) to
// (314, 428).
bool SelectCandleWin::dropBoxHits(kiln::Vec2 c, kiln::Size size) const {
    float w = size.width * kDropBoxShare;
    float h = size.height * kDropBoxShare;
    return kiln::Rect(c.x - w / 2, c.y - h / 2, w, h).intersectsRect(m_rectDrop);
}

void SelectCandleWin::checkCollisionCandle() {
    kiln::ui::Widget* candle = m_pSelectedCandle;
    if (!candle || m_bPlaced) return;
    kiln::Vec2 c = candle->convertToWorldSpace(candle->getAnchorPointInPoints());
    if (!dropBoxHits(c, candle->getContentSize())) return;
    // Set before the fades start, so further moves cannot place the same candle twice.
    m_bPlaced = true;
    fadeOutSelectedCandleAndFadeInToInitPos();
    fadeInSelectedCandleOnCookingBench();
}

void SelectCandleWin::moveCandleToInitPos() {
    kiln::ui::Widget* candle = m_pSelectedCandle;
    if (!candle) return;
    kiln::Vec2 d = m_posStart - candle->getPosition();
    // The speed is constant, so the time follows the distance: 600 units take 0.5 s, and a tap
    // without a drag takes none.
    float time = std::sqrt(d.x * d.x + d.y * d.y) / kSlideSpeed;
    candle->runAction(kiln::Sequence::create({kiln::MoveTo::create(time, m_posStart), kiln::CallFunc::create([this] {
                                                  // BEGAN hid the hand, so the hint is resumed here,
                                                  // but not once the next button shows that a candle
                                                  // has been chosen.
                                                  bool handShown = m_pSkHand && m_pSkHand->isVisible();
                                                  bool nextShown = m_pBtnNext && m_pBtnNext->isVisible();
                                                  if (!handShown && !nextShown) playReminderMoveSaucer();
                                              })}));
}

void SelectCandleWin::fadeOutSelectedCandleAndFadeInToInitPos() {
    kiln::ui::Widget* candle = m_pSelectedCandle;
    // The whole row is locked, so no other candle can become m_pSelectedCandle during the second
    // this chain takes.
    setImgCandleTouchEnable(false);
    candle->runAction(kiln::Sequence::create({kiln::FadeOut::create(kFadeSeconds), kiln::Place::create(m_posStart),
                                              kiln::FadeIn::create(kFadeSeconds), kiln::CallFunc::create([this] {
                                                  m_bPlaced = false;
                                                  setImgCandleTouchEnable(true);
                                              })}));
}

void SelectCandleWin::fadeInSelectedCandleOnCookingBench() {
    if (!m_pImgCandle) return;
    // Copied now, so the callbacks do not depend on which candle is selected when they run.
    int tag = m_pSelectedCandle->getTag();
    // The two callbacks run in order, so Player has the candle before the next button is offered.
    m_pImgCandle->runAction(kiln::Sequence::create(
        {kiln::CallFunc::create([this, tag] {
             std::string path = DecorNames::candleImage(tag);
             if (!m_pImgCandle->loadTexture(path))
                 kiln::logError("SelectCandleWin: no candle picture \"%s\"; the candle is kept all the same", path.c_str());
             m_pImgCandle->setVisible(true);
             Player* player = Player::getInstance();
             player->setSelectCandleTag(tag);
             player->setSelectCandleName(path);
             player->markChosen(ECAKE_CHOICE_CANDLE);
         }),
         kiln::CallFunc::create([this] { addPartOnMenuNext(); })}));
}

void SelectCandleWin::btnReturnCallBack() {
    if (m_pBtnReturn) m_pBtnReturn->setTouchEnabled(false);
    scenes().showPreScene();
}

void SelectCandleWin::btnNextCallBack() {
    scenes().showNextScene();
    if (m_pBtnNext) m_pBtnNext->setTouchEnabled(false);
}

void SelectCandleWin::onKeyReleased(kiln::KeyCode key, kiln::Event*) {
    if (key != kiln::KeyCode::Back) return;
    backKeyReturn([this] { scenes().showPreScene(); }, true);
}
