#include "Windows/CutFruit.h"

#include <string>
#include <utility>

#include "Actors/SkHand.h"
#include "Config/Player.h"
#include "SoundManager/SoundManage.h"
#include "Windows/MaterialScreen.h"
#include "kiln/actions/actions.h"
#include "kiln/base/log.h"
#include "kiln/render/texture_cache.h"

namespace {

const int kLayoutIndex = 5;
const int kHandZOrder = 5;
const int kMaxFruitTag = 1000;
const int kExpectedFruits = 6;
const int kKnifePulseTag = 501;
const char* const kPages[] = {"Panel_Page_1", "Panel_Page_2"};

using TouchType = kiln::ui::Widget::TouchEventType;

// The rectangle of `node`'s content size centred on `centre`.
kiln::Rect centredRect(kiln::Vec2 centre, const kiln::Size& size) {
    return kiln::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
}

// Seconds for a slide at constant speed, so a longer way takes longer: at a speed of 600, say, 300
// units would take 0.5 s.
float slideTime(const kiln::Node* node, kiln::Vec2 to) { return node->getPosition().distance(to) / CutFruit::kSlideSpeed; }

kiln::Action* blink() {
    return kiln::RepeatForever::create(kiln::Sequence::create(
        {kiln::FadeTo::create(0.3f, 255), kiln::FadeTo::create(0.3f, CutFruit::kLineFaintOpacity)}));
}

const char* stepName(ECUT_STEP step) {
    static const char* const kNames[] = {"choosing", "placing the first fruit", "placing", "ready",
                                         "holding the knife", "stroke", "done"};
    return step >= ECUT_STEP_CHOOSING && step <= ECUT_STEP_DONE ? kNames[step] : "?";
}

}  // namespace

CutFruit* CutFruit::create() { return createWindow<CutFruit>(); }

// initUI reports failure only through a null m_pLayout, hence the test after it. The fruits must
// be collected before playStartAction, which switches their touches off and later on again.
bool CutFruit::init() {
    if (!WindowBase::init()) return false;
    initUI();
    if (!m_pLayout) return false;
    initFruit();
    playStartAction();
    return true;
}

// A name the layout lacks gives null without a message from here; a widget of another kind is
// logged and also gives null. Callers therefore test the result before using it.
kiln::ui::ImageView* CutFruit::image(const char* name) const {
    kiln::ui::Widget* widget = findWidget(name);
    auto* view = dynamic_cast<kiln::ui::ImageView*>(widget);
    if (widget && !view)
        kiln::logWarning("Layout \"%s\": widget \"%s\" is not an Image; skipped", m_strLayoutPath.c_str(), name);
    return view;
}

// A missing widget gives a default Vec2 instead of an error, so callers need no null test.
kiln::Vec2 CutFruit::positionOf(const char* name) const {
    kiln::ui::Widget* widget = findWidget(name);
    return widget ? widget->getPosition() : kiln::Vec2();
}

float CutFruit::shelfShift() {
    // The fruit pages are as wide as the designed screen: on a wider one they
    // stand in the middle of the shelf, their arrows beside them.
    return (DEFAULT_W - 640) / 2;
}

void CutFruit::initUI() {
    if (!loadLayout(kLayoutIndex)) return;
    stretchBackground("bg");

    bindStepButtons([this] { btnReturnCallBack(); }, [this] { btnNextCallBack(); });

    m_pBtnLeft = findButton("Button_Left");
    m_pBtnRight = findButton("Button_Right");
    MaterialScreen::listenTouch(m_pBtnLeft, [this](kiln::Ref* s, TouchType t) { btnLeftCallBack(s, t); });
    MaterialScreen::listenTouch(m_pBtnRight, [this](kiln::Ref* s, TouchType t) { btnRightCallBack(s, t); });
    for (kiln::ui::Button* arrow : {m_pBtnLeft, m_pBtnRight}) {
        if (!arrow) continue;
        scaleDesignedPosition(arrow, false, true);
        arrow->setPositionX(arrow->getPositionX() + shelfShift());
        arrow->setTouchEnabled(false);
    }

    // The board lies on the counter's front edge, and the fruit, its cut lines and
    // the knife's places go with it: the counter climbs the screen of a tall phone,
    // and the board stands in the middle of a wide one.
    kiln::Vec2 onCounter;
    if (kiln::ui::Widget* board = findWidget("Image_Board")) {
        float top = board->getPositionY() + (1 - board->getAnchorPoint().y) * board->getContentSize().height * board->getScaleY();
        onCounter = kiln::Vec2(board->getPositionX() * (SCALE_W - 1), backdropY(top) - top);
        board->setPosition(board->getPosition() + onCounter);
    }

    m_pImgKnife = image("Image_Knife");
    if (m_pImgKnife) {
        m_pImgKnife->setPosition(m_pImgKnife->getPosition() + onCounter);
        m_posKnifeHome = m_pImgKnife->getPosition();
    }
    MaterialScreen::listenTouch(m_pImgKnife, [this](kiln::Ref* s, TouchType t) { ImgKnifCallBack(s, t); });

    kiln::ui::Widget* pages = findWidget("PageView");
    m_pPageView = dynamic_cast<kiln::ui::PageView*>(pages);
    if (pages && !m_pPageView)
        kiln::logWarning("Layout \"%s\": widget \"PageView\" is not a PageView; skipped", m_strLayoutPath.c_str());
    if (m_pPageView) {
        m_pPageView->setPosition(-m_pPageView->getContentSize().width, m_pPageView->getPositionY() * SCALE_H);
        m_pPageView->addEventListener([this](kiln::Ref* s, kiln::ui::PageView::EventType t) { pageViewCallBack(s, t); });
        m_pPageView->setSwipeEnabled(false);
        m_pPageView->setTouchEnabled(false);
    }

    m_pImgFruit = image("Image_Fruit");
    m_pImgFruitLeft = image("Image_Fruit_Left");
    m_pImgFruitMiddle = image("Image_Fruit_Middle");
    m_pImgFruitRight = image("Image_Fruit_Right");
    m_pImgLineLeft = findWidget("Image_Line_Left");
    m_pImgLineRight = findWidget("Image_Line_Right");
    if (m_pImgFruit) m_pImgFruit->setOpacity(0);
    for (kiln::ui::ImageView* piece : {m_pImgFruitLeft, m_pImgFruitMiddle, m_pImgFruitRight})
        if (piece) piece->setVisible(false);
    for (kiln::ui::Widget* line : {m_pImgLineLeft, m_pImgLineRight})
        if (line) line->setOpacity(0);

    m_pPanelBoard = findWidget("Panel_Select_Fruit");
    if (m_pPanelBoard) {
        m_pPanelBoard->setPosition(m_pPanelBoard->getPosition() + onCounter);
        m_rectDropZone = kiln::Rect(m_pPanelBoard->getPosition(), m_pPanelBoard->getContentSize());
    }
    if (m_pImgLineLeft) m_rectLeftTopPoint = centredRect(m_pImgLineLeft->getPosition(), m_pImgLineLeft->getContentSize());
    if (m_pImgLineRight)
        m_rectRightTopPoint = centredRect(m_pImgLineRight->getPosition(), m_pImgLineRight->getContentSize());
    m_posLeftKnife = positionOf("Panel_Left_Knife_Pos") + onCounter;
    m_posRightKnife = positionOf("Panel_Right_Knife_Pos") + onCounter;

    m_posHandBegin = kiln::Vec2(162 + shelfShift(), 750 * SCALE_H - 10);
    if (m_pImgFruitMiddle) m_posHandEnd = m_pImgFruitMiddle->convertToWorldSpaceAR(kiln::Vec2()) + kiln::Vec2(50, -50);

    m_pSkHand = SkHand::create();
    if (m_pSkHand) {
        m_pLayout->addChild(m_pSkHand, kHandZOrder);
        m_pSkHand->setVisible(false);
        m_pSkHand->setPosition(m_posHandBegin);
    }

    if (m_pImgKnife)
        for (kiln::Node* point : m_pImgKnife->getChildren()) point->setVisible(false);
    setArrow(m_pBtnLeft, false);
}

void CutFruit::initFruit() {
    kiln::ui::Widget* firstPage = nullptr;
    for (const char* pageName : kPages) {
        kiln::ui::Widget* page = findWidget(pageName);
        if (!page) continue;
        if (!firstPage) firstPage = page;
        // The fruits are the image children of both pages, filtered by tag. They are gathered in
        // one list so that setImgFruitTouchEnable reaches the page out of view too.
        for (kiln::Node* child : page->getChildren()) {
            auto* fruit = dynamic_cast<kiln::ui::ImageView*>(child);
            if (!fruit || fruit->getTag() > kMaxFruitTag) continue;
            MaterialScreen::listenTouch(fruit, [this](kiln::Ref* s, TouchType t) { ImgFruitCallBack(s, t); });
            m_vecImgFruit.push_back(fruit);
        }
    }
    if (static_cast<int>(m_vecImgFruit.size()) != kExpectedFruits)
        kiln::logWarning("CutFruit: %d fruit pictures in \"%s\" (%d expected)", static_cast<int>(m_vecImgFruit.size()),
                         m_strLayoutPath.c_str(), kExpectedFruits);
}

// Gives 0 without a page view, which makes the last index -1 and so keeps the right arrow from
// turning.
int CutFruit::getPageCount() const { return m_pPageView ? static_cast<int>(m_pPageView->getPageCount()) : 0; }

void CutFruit::playStartAction() {
    if (m_pImgKnife) m_pImgKnife->setTouchEnabled(false);
    if (m_pPageView)
        for (kiln::ui::Layout* page : m_pPageView->getPages()) page->setTouchEnabled(false);
    setImgFruitTouchEnable(false);

    float t = 0;
    auto ready = [this] {
        if (m_pImgKnife) m_pImgKnife->setTouchEnabled(true);
        if (m_pPageView)
            for (kiln::ui::Layout* page : m_pPageView->getPages()) page->setTouchEnabled(true);
        setImgFruitTouchEnable(true);
        playReminderMoveFruit();
        showArrowsForPage(m_nCurPage);
    };
    if (m_pPageView) {
        kiln::Vec2 home(shelfShift(), m_pPageView->getPositionY());
        t = slideTime(m_pPageView, home);
        m_pPageView->runAction(kiln::Sequence::create(
            {kiln::MoveTo::create(t, home), kiln::DelayTime::create(1.0f), kiln::CallFunc::create(ready)}));
    } else {
        ready();
    }
    if (m_pSkHand) m_pSkHand->playFadeIn(t, 1.0f, m_posHandBegin, nullptr);
}

// ---------------------------------------------------------------- steps

bool CutFruit::getCutBusy() const {
    return m_eStep == ECUT_STEP_PLACING_FIRST || m_eStep == ECUT_STEP_PLACING || m_eStep == ECUT_STEP_STROKE;
}

void CutFruit::goToStep(ECUT_STEP step) {
    kiln::logDebug("CutFruit: %s -> %s", stepName(m_eStep), stepName(step));
    m_eStep = step;
    switch (step) {
    case ECUT_STEP_CHOOSING:
        break;
    case ECUT_STEP_PLACING_FIRST:
    case ECUT_STEP_PLACING:
        if (m_pImgKnife) m_pImgKnife->setTouchEnabled(false);
        setImgFruitTouchEnable(false);
        m_bLeftFaceCut = m_bRightFaceCut = false;
        for (kiln::ui::Widget* line : {m_pImgLineLeft, m_pImgLineRight})
            if (line) line->setOpacity(0);  // until the new fruit lies there
        break;
    case ECUT_STEP_READY:
        setImgFruitTouchEnable(true);
        showLinesAtRest();
        // A knife still gliding home after a miss takes touches when it lands.
        if (m_pImgKnife && m_pImgKnife->getPosition() == m_posKnifeHome) {
            m_pImgKnife->setTouchEnabled(true);
            playTipAction();
        }
        playReminderCutFruit();
        break;
    case ECUT_STEP_HOLDING:
        setImgFruitTouchEnable(false);
        if (m_pSkHand && m_nStrokes == 0) m_pSkHand->stopReminderAniAndHide();
        playLineTipAction();
        break;
    case ECUT_STEP_STROKE:
        ++m_nStrokes;
        if (m_pSkHand && m_nStrokes == 1) m_pSkHand->setReminderMoveCompleteAndStopAni(true);
        if (m_pImgKnife) m_pImgKnife->setTouchEnabled(false);
        break;
    case ECUT_STEP_DONE:
        setImgFruitTouchEnable(false);
        showLinesAtRest();
        if (m_pImgKnife) {
            m_pImgKnife->setTouchEnabled(false);
            m_pImgKnife->stopAllActions();
            m_pImgKnife->setScale(0.9f);
        }
        playFireworksPartActionAndGoToNextScene();
        addPartOnMenuNext();
        break;
    }
}

// ---------------------------------------------------------------- hints

kiln::Vec2 CutFruit::knifePositionOnLine(const kiln::Rect& line) const {
    if (!m_pImgKnife || !m_pPanelBoard || m_pImgKnife->getChildren().empty()) return kiln::Vec2();
    kiln::Node* parent = m_pImgKnife->getParent();
    kiln::Vec2 blade = parent->convertToNodeSpace(m_pImgKnife->getChildren().front()->convertToWorldSpaceAR(kiln::Vec2()));
    kiln::Vec2 target = parent->convertToNodeSpace(m_pPanelBoard->convertToWorldSpaceAR(line.center()));
    return m_pImgKnife->getPosition() + (target - blade);  // measured where the knife is now
}

void CutFruit::playReminderCutFruit() {
    if (!m_pSkHand || !m_pImgKnife || !m_pImgLineLeft || m_nStrokes > 0) return;
    kiln::Node* parent = m_pImgKnife->getParent();
    kiln::Vec2 onLine = knifePositionOnLine(m_rectLeftTopPoint);
    kiln::Vec2 from = m_pLayout->convertToNodeSpace(parent->convertToWorldSpace(m_posKnifeHome));
    kiln::Vec2 to = m_pLayout->convertToNodeSpace(parent->convertToWorldSpace(onLine));
    m_pSkHand->setReminderMoveComplete(false);
    m_pSkHand->stopHandAni();
    m_pSkHand->playReminderMoveAniFromBeginToEnd(from, to, -2, 0);
}

void CutFruit::showLinesAtRest() {
    for (auto [line, cut] : {std::pair{m_pImgLineLeft, m_bLeftFaceCut}, std::pair{m_pImgLineRight, m_bRightFaceCut}}) {
        if (!line) continue;
        line->stopAllActions();
        line->setOpacity(cut ? 0 : kLineFaintOpacity);
    }
}

void CutFruit::playReminderMoveFruit() {
    if (!m_pSkHand) return;
    m_pSkHand->stopHandAni();
    m_pSkHand->playReminderMoveAniFromBeginToEnd(m_posHandBegin, m_posHandEnd, -2, 0);
}

void CutFruit::stopReminderMoveFruit() {
    if (!getNoFruitYet()) return;
    if (m_pSkHand) m_pSkHand->stopReminderAniAndHide();
    setAllObjTouchEnable(true);
}

void CutFruit::setAllObjTouchEnable(bool on) {
    if (m_pBtnReturn) m_pBtnReturn->setTouchEnabled(on);
    if (m_pBtnNext) m_pBtnNext->setTouchEnabled(on);
    setImgFruitTouchEnable(on);
}

void CutFruit::playTipAction() {
    if (!m_pImgKnife || m_pImgKnife->getActionByTag(kKnifePulseTag)) return;
    kiln::Action* pulse =
        kiln::RepeatForever::create(kiln::Sequence::create({kiln::ScaleTo::create(0.3f, 1.1f), kiln::ScaleTo::create(0.3f, 0.9f)}));
    pulse->setTag(kKnifePulseTag);
    m_pImgKnife->runAction(pulse);
}

void CutFruit::setImgFruitTouchEnable(bool on) {
    for (kiln::ui::ImageView* fruit : m_vecImgFruit) fruit->setTouchEnabled(on);
}

// ---------------------------------------------------------------- dragging a fruit

void CutFruit::ImgFruitCallBack(kiln::Ref* sender, TouchType type) {
    auto* fruit = dynamic_cast<kiln::ui::ImageView*>(sender);
    if (!fruit || fruit->getNumberOfRunningActions() > 0 || m_bPageTurning) return;
    switch (type) {
    case TouchType::BEGAN:
        SoundManage::getInstance()->playSound(SOUND_BUTTON);
        SoundManage::getInstance()->playSound(SOUND_TAKEPROPS);
        stopReminderMoveFruit();
        m_bReminderPending = false;
        m_pImgCurFruit = fruit;
        m_posRest = fruit->getPosition();
        m_dragFruit.begin(fruit, fruit->getTouchBeganPosition());
        break;
    case TouchType::MOVED:
        if (fruit != m_pImgCurFruit) return;
        m_dragFruit.move(fruit->getTouchMovePosition());
        checkCollisionFruit();
        break;
    case TouchType::ENDED:
    case TouchType::CANCELED:
        if (fruit == m_pImgCurFruit && !getCutBusy()) moveFruitToInitPos();
        break;
    }
}

void CutFruit::moveFruitToInitPos() {
    kiln::ui::ImageView* fruit = m_pImgCurFruit;
    if (!fruit) return;
    fruit->runAction(kiln::Sequence::create(
        {kiln::MoveTo::create(slideTime(fruit, m_posRest), m_posRest), kiln::CallFunc::create([this] {
             m_bReminderPending = true;
             if (m_pSkHand && !m_pSkHand->isVisible() && m_eStep == ECUT_STEP_CHOOSING)
                 m_pSkHand->playReminderMoveAniFromBeginToEnd(m_posHandBegin, m_posHandEnd, -2, 0);
         })}));
}

void CutFruit::checkCollisionFruit() {
    kiln::ui::ImageView* fruit = m_pImgCurFruit;
    if (!fruit || !m_pPanelBoard) return;
    kiln::Rect test = centredRect(fruit->convertToWorldSpaceAR(kiln::Vec2()), fruit->getContentSize());
    if (!test.intersectsRect(m_rectDropZone)) return;

    m_bReminderPending = true;
    if (m_pSkHand) m_pSkHand->setReminderMoveCompleteAndStopAni(true);
    bool first = m_eStep == ECUT_STEP_CHOOSING;
    goToStep(first ? ECUT_STEP_PLACING_FIRST : ECUT_STEP_PLACING);
    m_pImgFruitOnBoard = fruit;
    int kind = fruit->getTag() % 100;
    if (kind < EFRUIT_PINEAPPLE || kind > EFRUIT_GREEN_GRAPE)
        kiln::logWarning("CutFruit: fruit picture tag %d is not a fruit kind; the board keeps its pictures", fruit->getTag());
    Player::getInstance()->refreshFruitInfoByIndex(kind);
    Player::getInstance()->markChosen(ECAKE_CHOICE_FRUIT);
    // Its cut pieces are decoded while it glides onto the board.
    kiln::TextureCache::instance().preload(Player::getInstance()->getFruitInfo()->cutPictures());
    fadeOutSelectedFruitAndFadeInToInitPos();
    fadeInSelectedFruitOnChoppingBoard(!first);
}

void CutFruit::fadeOutSelectedFruitAndFadeInToInitPos() {
    // The board's own fade (as long as this one) ends the placement.
    kiln::ui::ImageView* fruit = m_pImgFruitOnBoard;
    fruit->runAction(kiln::Sequence::create(
        {kiln::FadeOut::create(0.5f), kiln::Place::create(m_posRest), kiln::FadeIn::create(0.5f)}));
}

void CutFruit::fadeInSelectedFruitOnChoppingBoard(bool replacing) {
    if (!m_pImgFruit) {
        goToStep(ECUT_STEP_READY);
        return;
    }
    if (replacing) m_pImgFruit->setOpacity(255);
    for (kiln::ui::ImageView* piece : {m_pImgFruitLeft, m_pImgFruitMiddle, m_pImgFruitRight})
        if (piece) piece->setVisible(false);
    auto load = [this] {
        FruitInfo* info = Player::getInstance()->getFruitInfo();
        kiln::Vec2 middle = m_pImgFruitMiddle ? m_pImgFruitMiddle->getPosition() : m_pImgFruit->getPosition();
        m_pImgFruit->loadTexture(info->getFruitImgName());
        if (m_pImgFruitLeft) {
            m_pImgFruitLeft->loadTexture(info->getFruitLeftImgName());
            m_pImgFruitLeft->setRotation(0);
            m_pImgFruitLeft->setPosition(middle);
        }
        if (m_pImgFruitMiddle) m_pImgFruitMiddle->loadTexture(info->getFruitMiddleImgName());
        if (m_pImgFruitRight) {
            m_pImgFruitRight->loadTexture(info->getFruitRightImgName());
            m_pImgFruitRight->setRotation(0);
            m_pImgFruitRight->setPosition(middle);
        }
    };
    m_pImgFruit->runAction(kiln::Sequence::create(
        {kiln::FadeOut::create(0.5f), kiln::CallFunc::create(load), kiln::FadeIn::create(0.5f),
         kiln::CallFunc::create([this] {
             m_pImgFruit->setOpacity(0);
             for (kiln::ui::ImageView* piece : {m_pImgFruitLeft, m_pImgFruitMiddle, m_pImgFruitRight})
                 if (piece) piece->setVisible(true);
             goToStep(ECUT_STEP_READY);
         })}));
}

// ---------------------------------------------------------------- the knife

void CutFruit::ImgKnifCallBack(kiln::Ref*, TouchType type) {
    // Picked up only from rest; nothing before the first fruit, during a stroke
    // or a placement, or once both faces are cut.
    if (!m_pImgKnife) return;
    if (type == TouchType::BEGAN ? m_eStep != ECUT_STEP_READY : m_eStep != ECUT_STEP_HOLDING) return;
    switch (type) {
    case TouchType::BEGAN:
        SoundManage::getInstance()->playSound(SOUND_BUTTON);
        m_posRest = m_pImgKnife->getPosition();
        m_dragKnife.begin(m_pImgKnife, m_pImgKnife->getTouchBeganPosition());
        m_pImgKnife->stopAllActions();
        m_pImgKnife->loadTexture(kKnifeHeld);
        goToStep(ECUT_STEP_HOLDING);
        break;
    case TouchType::MOVED:
        m_dragKnife.move(m_pImgKnife->getTouchMovePosition());
        checkCollisionKnife();
        break;
    case TouchType::ENDED:
    case TouchType::CANCELED:
        moveKnifeToInitPos();
        goToStep(ECUT_STEP_READY);
        break;
    }
}

void CutFruit::moveKnifeToInitPos() {
    m_pImgKnife->setTouchEnabled(false);
    m_pImgKnife->runAction(kiln::Sequence::create({kiln::MoveTo::create(slideTime(m_pImgKnife, m_posRest), m_posRest),
                                                   kiln::CallFunc::create([this] {
                                                       m_pImgKnife->loadTexture(kKnifeLying);
                                                       if (m_eStep != ECUT_STEP_READY) return;
                                                       m_pImgKnife->setTouchEnabled(true);
                                                       playTipAction();
                                                   })}));
}

void CutFruit::playLineTipAction() {
    if (!m_bLeftFaceCut && m_pImgLineLeft) m_pImgLineLeft->runAction(blink());
    if (!m_bRightFaceCut && m_pImgLineRight) m_pImgLineRight->runAction(blink());
}

void CutFruit::stopOneLineTipAction() {
    // The face just cut keeps blinking through its stroke; the other goes faint.
    for (auto [line, cut] : {std::pair{m_pImgLineLeft, m_bLeftFaceCut}, std::pair{m_pImgLineRight, m_bRightFaceCut}}) {
        if (!line || cut) continue;
        line->stopAllActions();
        line->setOpacity(kLineFaintOpacity);
    }
}

void CutFruit::stopLineTipAction() { showLinesAtRest(); }

void CutFruit::checkCollisionKnife() {
    if (!m_pPanelBoard) return;
    for (kiln::Node* point : m_pImgKnife->getChildren()) {
        // The blade's hit points are measured in the board's space, where the cut lines are.
        kiln::Vec2 p = m_pPanelBoard->convertToNodeSpaceAR(point->convertToWorldSpaceAR(kiln::Vec2()));
        kiln::Rect r(p, point->getContentSize());
        if (m_pImgLineLeft && r.intersectsRect(m_rectLeftTopPoint) && !m_bLeftFaceCut) {
            m_pImgKnife->setLocalZOrder(kKnifeLeftZ);
            m_bLeftFaceCut = true;
            goToStep(ECUT_STEP_STROKE);
            stopOneLineTipAction();
            playCutDownAction(positionOf("Panel_Left_Top_Point"), positionOf("Panel_Left_Bottom_Point"), m_posLeftKnife);
            return;
        }
        if (m_pImgLineRight && r.intersectsRect(m_rectRightTopPoint) && !m_bRightFaceCut) {
            m_pImgKnife->setLocalZOrder(kKnifeRightZ);
            m_bRightFaceCut = true;
            goToStep(ECUT_STEP_STROKE);
            stopOneLineTipAction();
            playCutDownAction(positionOf("Panel_Rigth_Top_Point"), positionOf("Panel_Rigth_Bottom_Point"),
                              m_posRightKnife);
            return;
        }
    }
}

void CutFruit::playCutDownAction(kiln::Vec2 top, kiln::Vec2 bottom, kiln::Vec2 start) {
    SoundManage::getInstance()->playSound(SOUND_CUTFRUIT, true, true);
    float stroke = bottom.distance(top) / kStrokeSpeed;
    auto strokeEnd = kiln::CallFunc::create([this] {
        SoundManage::getInstance()->stopSound();
        stopLineTipAction();
        m_pImgKnife->runAction(kiln::Sequence::create(
            {kiln::MoveTo::create(slideTime(m_pImgKnife, m_posRest), m_posRest), kiln::RotateBy::create(0.3f, -45),
             kiln::CallFunc::create([this] {
                 if (m_pImgKnife->getLocalZOrder() == kKnifeLeftZ) playRotatLeftFruitAction();
                 else if (m_pImgKnife->getLocalZOrder() == kKnifeRightZ) playRotatRightFruitAction();
                 m_pImgKnife->setLocalZOrder(kKnifeRestZ);
                 m_pImgKnife->loadTexture(kKnifeLying);
                 checkSecondKnifeFace();
             })}));
    });
    m_pImgKnife->runAction(kiln::Sequence::create(
        {kiln::MoveTo::create(slideTime(m_pImgKnife, start), start), kiln::DelayTime::create(0.5f),
         kiln::Spawn::create({kiln::MoveBy::create(stroke, bottom - top), kiln::RotateBy::create(stroke, 45)}),
         strokeEnd}));
}

void CutFruit::playRotatLeftFruitAction() {
    if (!m_pImgFruitLeft) return;
    // The turn is absolute but the shift is relative, so it counts on the piece lying on the
    // middle one: from (400, 300) it ends at (330, 321).
    m_pImgFruitLeft->runAction(
        kiln::Spawn::create({kiln::RotateTo::create(0.2f, -24), kiln::MoveBy::create(0.2f, kiln::Vec2(-70, 21))}));
}

void CutFruit::playRotatRightFruitAction() {
    if (!m_pImgFruitRight) return;
    m_pImgFruitRight->runAction(
        kiln::Spawn::create({kiln::RotateTo::create(0.2f, 24), kiln::MoveBy::create(0.2f, kiln::Vec2(70, 20))}));
}

void CutFruit::checkSecondKnifeFace() { goToStep(m_bLeftFaceCut && m_bRightFaceCut ? ECUT_STEP_DONE : ECUT_STEP_READY); }

// ---------------------------------------------------------------- pages

void CutFruit::setArrow(kiln::ui::Widget* arrow, bool on) {
    if (!arrow) return;
    // Brightness doubles as the arrow's state: the arrow callbacks test it before they play the
    // click.
    arrow->setBright(on);
    arrow->setTouchEnabled(on);
}

// With two pages, index 0 lights only the right arrow and index 1 only the left. Without pages,
// index 0 lights neither.
void CutFruit::showArrowsForPage(int index) {
    int last = getPageCount() - 1;
    setArrow(m_pBtnLeft, index > 0);
    setArrow(m_pBtnRight, index < last);
}

void CutFruit::btnLeftCallBack(kiln::Ref*, TouchType type) {
    if (type == TouchType::BEGAN) {
        if (!m_pBtnLeft || !m_pBtnLeft->isBright()) return;
        SoundManage::getInstance()->playSound(SOUND_BUTTON);
        if (m_pSkHand) m_pSkHand->setReminderMoveCompleteAndStopAni(true);
    } else if (type == TouchType::ENDED && m_nCurPage > 0 && m_pPageView) {
        m_nPrePage = m_nCurPage;
        // Fruits refuse touches from here until pageViewCallBack reports the turn and clears the
        // flag.
        m_bPageTurning = true;
        m_pPageView->scrollToPage(--m_nCurPage);
    }
}

// The press clicks and ends the hand's hint; the release turns the page. The page limit also
// covers a missing page view, whose count of 0 fails the test before the pointer is used.
void CutFruit::btnRightCallBack(kiln::Ref*, TouchType type) {
    if (type == TouchType::BEGAN) {
        if (!m_pBtnRight || !m_pBtnRight->isBright()) return;
        SoundManage::getInstance()->playSound(SOUND_BUTTON);
        if (m_pSkHand) m_pSkHand->setReminderMoveCompleteAndStopAni(true);
    } else if (type == TouchType::ENDED && m_nCurPage < getPageCount() - 1) {
        // Only towards a page that exists: a turn that never ends would leave
        // the turning flag set and refuse every fruit from then on.
        m_nPrePage = m_nCurPage;
        m_bPageTurning = true;
        m_pPageView->scrollToPage(++m_nCurPage);
    }
}

void CutFruit::pageViewCallBack(kiln::Ref*, kiln::ui::PageView::EventType type) {
    if (type != kiln::ui::PageView::EventType::TURNING || !m_pPageView) return;
    int index = m_pPageView->getCurrentPageIndex();
    m_bPageTurning = false;
    // The hint returns only after a real change of page and while no fruit is being held. Making
    // both indices equal afterwards keeps a repeated event for the same page from starting it
    // again.
    if (m_bReminderPending && m_nPrePage != m_nCurPage) playReminderMoveFruit();
    m_nPrePage = m_nCurPage;
    showArrowsForPage(index);
}

// ---------------------------------------------------------------- buttons, back key, picture

void CutFruit::btnReturnCallBack() { scenes().showPreScene(); }

void CutFruit::btnNextCallBack() { scenes().showNextScene(); }

void CutFruit::onKeyReleased(kiln::KeyCode key, kiln::Event*) {
    if (key == kiln::KeyCode::Back) backKeyToPreviousScene();
}

// Touches the return button alone; arrows, knife and hand keep their state.
void CutFruit::photoSetting(bool show) {
    if (m_pBtnReturn) m_pBtnReturn->setVisible(show);
}

kiln::RenderTexture* CutFruit::getPictureRender() { return renderLayoutPicture(); }
