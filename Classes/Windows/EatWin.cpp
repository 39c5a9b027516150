#include "Windows/EatWin.h"

#include "Actors/SkGirl.h"
#include "Actors/SkHand.h"
#include "Component/GraphicsBoard.h"
#include "Config/Player.h"
#include "SoundManager/SoundManage.h"
#include "Windows/FinishedCake.h"
#include "kiln/actions/actions.h"
#include "kiln/base/log.h"
#include "kiln/core/director.h"
#include "kiln/particles/particle_system.h"
#include "kiln/ui/image_view.h"

namespace {

const int kLayoutIndex = 13;
const int kBoardZOrder = 5;
const int kCrumbsZOrder = 10;
const int kHandZOrder = 10;
const kiln::Vec2 kGirlPos(320, 130);
const kiln::Color4B kStampColour(255, 255, 255, 255);
// A bite is a segment this long (so still a disc).
const kiln::Vec2 kBiteStroke(1, 1);
// The baseline's tenth: fewer opaque points than this on the screen and the cake is eaten.
const double kEatenShare = 0.1;

}  // namespace

EatWin* EatWin::create() { return createWindow<EatWin>(); }

bool EatWin::init() {
    if (!WindowBase::init()) return false;
    initUI();
    if (!m_pLayout) return false;
    // The board's two screen-sized canvases are lent by the pool (made once).
    initGraphicsBoard();
    initCake();
    // The copy the counts are made on is read in the next frame, the screen's
    // first, when the stamping is drawn: the read does not wait for it.
    scheduleOnce([this](float) { takeCakeMask(); }, 0, "EatWin::mask");
    playTipAction();
    initSkGirl();
    initSkHand();
    addPart();
    return true;
}

void EatWin::initUI() {
    if (!loadLayout(kLayoutIndex)) return;
    Player* player = Player::getInstance();
    // The chosen backdrop first: it is the picture that is fitted to the screen.
    FinishedCake::loadImage(findWidget("bg"), player->getSelectBgName());
    stretchBackground("bg");

    m_pBtnReturn = findButton("Button_Return");
    bindButton(m_pBtnReturn, [this] { btnReturnCallBack(); });
    m_pBtnRefresh = findButton("Button_Refresh");
    bindButton(m_pBtnRefresh, [this] { btnRefreshCallBack(); });
    if (m_pBtnRefresh) m_pBtnRefresh->setVisible(false);
    m_pImgTips = findWidget("Image_Tips");
    if (m_pImgTips) m_pImgTips->setVisible(false);

    kiln::ui::Widget* saucer = findWidget("Image_Saucer");
    FinishedCake::loadImage(saucer, player->getSelectSaucerName());
    m_pImgCake = findWidget("Image_Cake");
    FinishedCake::loadImage(m_pImgCake, player->getSelectCakeName());
    m_pImgCandle = findWidget("Image_Candle");
    // The cake keeps its height on the table the backdrop's bands put where it
    // was drawn, and moves to the middle of a wider screen; the corner buttons
    // stay in their corners instead of floating over the wall of a tall phone.
    for (kiln::ui::Widget* part : {saucer, m_pImgCake, m_pImgCandle, m_pImgTips}) scaleDesignedPosition(part, true, false);
    for (kiln::ui::Widget* corner :
         {static_cast<kiln::ui::Widget*>(m_pBtnReturn), static_cast<kiln::ui::Widget*>(m_pBtnRefresh)})
        scaleDesignedPosition(corner);
    if (m_pImgCandle) {
        FinishedCake::loadImage(m_pImgCandle, player->getSelectCandleName());
        m_pImgCandle->setTag(player->getSelectCandleTag());
        m_posCandleInit = m_pImgCandle->getPosition();
    }
}

void EatWin::initGraphicsBoard() {
    m_pPanelDrawSth = findWidget("Panel_draw_sth");
    if (!m_pPanelDrawSth) return;
    m_pPanelDrawSth->setTouchEnabled(true);
    m_pPanelDrawSth->addTouchEventListener(
        [this](kiln::Ref* sender, kiln::ui::Widget::TouchEventType type) { onDrawSthListener(sender, type); });
    kiln::Size visible = kiln::Director::instance().getVisibleSize();
    m_pGraphicsBoard = GraphicsBoard::Create(kiln::Rect(kiln::Vec2(0, 0), visible), kBrushFile, kBoardPen);
    if (!m_pGraphicsBoard) return;
    m_pGraphicsBoard->setAnchorPoint(kiln::Vec2(0, 0));
    m_pPanelDrawSth->addChild(m_pGraphicsBoard, kBoardZOrder);
    m_pGraphicsBoard->setIsClear(false);
}

void EatWin::initCake() {
    if (!m_pImgCake) return;
    m_pImgCake->setVisible(false);
    Player* player = Player::getInstance();
    if (kiln::Sprite* cake = kiln::Sprite::create(player->getSelectCakeName())) {
        cake->setPosition(m_pImgCake->getPosition());
        cake->setScale(m_pImgCake->getScaleX());
        m_vecCakeSprites.emplace_back(cake);
    }
    for (const auto& info : player->getVecDecInfo()) {
        kiln::Sprite* piece = kiln::Sprite::create(info->getImgName());
        if (!piece) continue;
        piece->setScale(info->getfScale() * m_pImgCake->getScaleX());
        piece->setRotation(info->getfRotate());
        piece->setPosition(m_pImgCake->convertToWorldSpace(info->getPos()));
        m_vecCakeSprites.emplace_back(piece);
    }
    if (m_pGraphicsBoard) {
        // In order, so the cake lies under its decorations; one pass on the canvas for all of them.
        std::vector<GraphicsBoard::Stamp> stamps;
        for (const auto& sprite : m_vecCakeSprites)
            stamps.push_back({sprite.get(), sprite->getPosition(), sprite->getScaleX(), sprite->getRotation()});
        m_pGraphicsBoard->BrushPictures(stamps, kStampColour);
    }
    m_vecCakeSprites.clear();
    // Stamped again over what is left (a refresh), the whole cake is back and nothing of the rest goes.
    if (!m_maskCake.empty()) m_maskLeft.add(m_maskCake);
}

void EatWin::takeCakeMask() {
    unschedule("EatWin::mask");
    // Once: a canvas that cannot be read (logged) leaves nothing counted, and the cake counts as eaten.
    if (m_bCakeMaskTaken || !m_pGraphicsBoard) return;
    m_bCakeMaskTaken = true;
    if (m_maskCake.takeFrom(m_pGraphicsBoard->render_texture())) m_maskLeft = m_maskCake;
}

void EatWin::playTipAction() {
    if (!m_pImgTips) return;
    // The three moves add up to 20 - 40 + 20 = 0, so each round of 1.2 seconds ends where it began
    // and the tip doesn't wander.
    m_pImgTips->runAction(kiln::RepeatForever::create(kiln::Sequence::create(
        {kiln::MoveBy::create(0.3f, kiln::Vec2(0, 20)), kiln::MoveBy::create(0.6f, kiln::Vec2(0, -40)),
         kiln::MoveBy::create(0.3f, kiln::Vec2(0, 20))})));
}

void EatWin::initSkGirl() {
    m_pSkGirl = SkGirl::create();
    if (!m_pSkGirl) return;
    m_pLayout->addChild(m_pSkGirl);
    m_pSkGirl->setPosition(kGirlPos.x * SCALE_W, kGirlPos.y);
    m_pSkGirl->setSkGirlAniYawnCompleteListener([this] {
        BlowTheCandle();
        playStartAction();
    });
    m_pSkGirl->setSkGirlAniYawnEventListener([] {});
    m_pSkGirl->playGirlAniByType(ESKGIRL_ANI_DROOL);
}

void EatWin::initSkHand() {
    // Without the cake's picture (a damaged layout) there is nothing to tap: no hand,
    // rather than one kept by pointer that nothing holds.
    if (!m_pImgCake) return;
    m_pSkHand = SkHand::create();
    if (!m_pSkHand) return;
    m_pLayout->addChild(m_pSkHand, kHandZOrder);
    m_pSkHand->playReminderClickAniWithFadeIn(m_pImgCake->getPosition(), 1.0f, 1.0f);
}

void EatWin::playReminderTapCake() {
    if (m_pSkHand && m_pImgCake) m_pSkHand->playReminderClickAni(m_pImgCake->getPosition());
}

void EatWin::addPart() { FinishedCake::addCandleFlame(m_pImgCandle); }

void EatWin::onDrawSthListener(kiln::Ref*, kiln::ui::Widget::TouchEventType type) {
    if (type != kiln::ui::Widget::TouchEventType::BEGAN || !m_pPanelDrawSth) return;
    if (!m_bStarted) {
        // Out of the way while she blows: more taps would only start the blow again.
        if (m_pSkHand) m_pSkHand->stopReminderAniAndHide();
        playGirlYawnAni();
        return;
    }
    if (m_bBitesRefused) return;
    if (!m_bEatAniPlaying && m_pSkGirl) {
        m_pSkGirl->playGirlAniByType(ESKGIRL_ANI_EAT);
        m_bEatAniPlaying = true;
    }
    takeBite(m_pPanelDrawSth->getTouchBeganPosition());
}

void EatWin::takeBite(kiln::Vec2 world) {
    kiln::Vec2 p = m_pPanelDrawSth->convertToNodeSpace(world);
    if (m_pGraphicsBoard && m_pGraphicsBoard->render_texture()) {
        kiln::Vec2 end = p + kBiteStroke;
        takeCakeMask();
        m_nCurCount -= m_maskLeft.eraseTriangles(m_pGraphicsBoard->segmentTriangles(p, end), kWholeBand);
        m_pGraphicsBoard->BrushMoveByDrawnode(p, end);
    }
    SoundManage::getInstance()->playSound(SOUND_EAT);
    if (kiln::Node* old = m_pLayout->getChildByTag(kCrumbsTag)) m_pLayout->removeChild(old);
    if (kiln::ParticleSystem* crumbs = kiln::ParticleSystem::create(kCrumbsFile)) {
        crumbs->setTag(kCrumbsTag);
        m_pLayout->addChild(crumbs, kCrumbsZOrder);
        crumbs->setPosition(m_pLayout->convertToNodeSpace(world));
    }
    if (m_pSkHand) m_pSkHand->setReminderClickCompleteAndStopAni(true);
    Player* player = Player::getInstance();
    player->setBitesTaken(++m_nBites);
    player->markChosen(ECAKE_CHOICE_BITES);
}

void EatWin::playGirlYawnAni() {
    if (m_pSkGirl) m_pSkGirl->playGirlAniByType(ESKGIRL_ANI_BLOW);
}

void EatWin::BlowTheCandle() {
    if (!m_pImgCandle) return;
    // The flame is a child of the candle and goes at once, while the candle itself slides 400
    // points to the right.
    m_pImgCandle->removeAllChildren(true);
    m_pImgCandle->runAction(kiln::MoveBy::create(0.5f, kiln::Vec2(400, 0)));
}

void EatWin::playStartAction() {
    m_bStarted = true;
    if (m_pPanelDrawSth) m_pPanelDrawSth->setTouchEnabled(false);
    if (m_pBtnRefresh) m_pBtnRefresh->setVisible(false);
    if (m_pBtnReturn) m_pBtnReturn->setVisible(false);
    auto go = kiln::CallFunc::create([this] {
        initOpacityIsNotEqualZeroPointCount();
        FinishedCake::loadImage(m_pImgTips, kGoFile);
        SoundManage::getInstance()->playSound(SOUND_GO);
        if (m_pSkGirl) m_pSkGirl->playGirlAniByType(ESKGIRL_ANI_DROOL);
    });
    auto start = kiln::CallFunc::create([this] {
        if (m_pImgTips) m_pImgTips->setVisible(false);
        if (m_pPanelDrawSth) m_pPanelDrawSth->setTouchEnabled(true);
        if (m_pGraphicsBoard) {
            m_pGraphicsBoard->SetEraser(kiln::Sprite::create(kBrushFile), false);
            m_pGraphicsBoard->setIsClear(true);
        }
        // The way back stays with the player while eating: a cake that cannot be
        // finished (or a player who has had enough) must not leave them stuck here.
        if (m_pBtnReturn) m_pBtnReturn->setVisible(true);
        m_bBitesRefused = false;
        // Now a tap bites: the hand shows it (until the first bite, then never again).
        playReminderTapCake();
        m_nCurCount = gettOpacityIsNotEqualZeroPointCount();
        scheduleUpdate();
    });
    if (!m_pImgTips) {
        // Without the tip picture the count-in still takes place, unseen.
        runAction(kiln::Sequence::create({kiln::DelayTime::create(0.6f), go, kiln::DelayTime::create(0.6f), start}));
        return;
    }
    m_pImgTips->stopAllActions();
    m_pImgTips->setVisible(true);
    FinishedCake::loadImage(m_pImgTips, kReadyFile);
    SoundManage::getInstance()->playSound(SOUND_READY);
    m_pImgTips->runAction(
        kiln::Sequence::create({kiln::ScaleTo::create(0.3f, 1.2f), kiln::ScaleTo::create(0.3f, 1.0f), go,
                                kiln::ScaleTo::create(0.3f, 1.2f), kiln::ScaleTo::create(0.3f, 1.0f), start}));
}

void EatWin::initOpacityIsNotEqualZeroPointCount() {
    takeCakeMask();
    m_nTargetCount = static_cast<int>(m_maskLeft.count(kBaselineBand) * kEatenShare);
}

int EatWin::gettOpacityIsNotEqualZeroPointCount() {
    takeCakeMask();
    return m_maskLeft.count(kWholeBand);
}

void EatWin::update(float) { checkComplete(); }

void EatWin::checkComplete() {
    // A band with hardly anything opaque (a threshold of 0) can never be beaten:
    // that cake counts as eaten at once, so the player is not stuck without buttons.
    if (m_nCurCount >= m_nTargetCount && m_nTargetCount > 0) return;
    if (m_nTargetCount == 0)
        kiln::logWarning("EatWin: nothing of the cake was opaque at \"go\"; it counts as eaten at once");
    if (m_pImgTips) m_pImgTips->setVisible(false);
    if (m_pSkGirl) m_pSkGirl->playGirlAniByType(ESKGIRL_ANI_LAUGH);
    if (m_pBtnRefresh) m_pBtnRefresh->setVisible(true);
    if (m_pBtnReturn) m_pBtnReturn->setVisible(true);
    m_bEaten = true;
    // Stops the check so that the laugh and the buttons come once per cake; `start` schedules it
    // again after a refresh.
    unscheduleUpdate();
}

void EatWin::btnRefreshCallBack() {
    initCake();
    if (m_pImgCandle) {
        m_pImgCandle->stopAllActions();
        m_pImgCandle->setPosition(m_posCandleInit);
    }
    addPart();
    m_bEatAniPlaying = false;
    m_bEaten = false;
    // The pen that stamped the cake is the board's brush until "start": no bites till then.
    m_bBitesRefused = true;
    if (m_pSkGirl) m_pSkGirl->playGirlAniByType(ESKGIRL_ANI_BLOW);
}

void EatWin::btnReturnCallBack() { scenes().showScene(SCENE_PHOTO); }

void EatWin::onKeyReleased(kiln::KeyCode key, kiln::Event*) {
    if (key != kiln::KeyCode::Back) return;
    backKeyReturn([this] { scenes().showScene(SCENE_PHOTO); }, true);
}

kiln::RenderTexture* EatWin::getPictureRender() { return renderLayoutPicture(); }
