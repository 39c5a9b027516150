#include "Windows/DeskWin.h"

#include "Actors/SkHand.h"
#include "SkMaterial/SktMaterialManager.h"
#include "SoundManager/SoundManage.h"
#include "Windows/MaterialScreen.h"
#include "kiln/actions/actions.h"
#include "kiln/base/log.h"

namespace {

const int kLayoutIndex = 3;
const int kHeldZOrder = 5;
const int kRestZOrder = 1;
const int kHandZOrder = 10;
const kiln::Vec2 kDoorTapOffset(140, -50);

}  // namespace

DeskWin* DeskWin::create() { return createWindow<DeskWin>(); }

bool DeskWin::init() {
    if (!WindowBase::init()) return false;
    initUI();
    if (!m_pLayout) return false;
    initSkMaterial();
    initSkHand();
    addTouchListenerWithSelf();
    initLoadingBar();
    SoundManage::getInstance()->stopMusic();
    SoundManage::getInstance()->playMusic(MUSIC_PLAY);
    return true;
}

void DeskWin::initUI() {
    if (!loadLayout(kLayoutIndex)) return;
    stretchBackground("bg");

    m_pImgGateOpen = findWidget("Image_Gate_Open");
    m_pImgGateClose = findWidget("Image_Gate_Close");
    fitLikeBackground(m_pImgGateOpen);
    fitLikeBackground(m_pImgGateClose);
    MaterialScreen::listenTouch(m_pImgGateClose, [this](kiln::Ref* sender, kiln::ui::Widget::TouchEventType type) {
        imgGateRightCallBack(sender, type);
    });
    if (m_pImgGateClose) m_pImgGateClose->setVisible(true);
    if (m_pImgGateOpen) m_pImgGateOpen->setVisible(false);

    bindStepButtons([this] { btnReturnCallBack(); }, [this] { btnNextCallBack(); });
    if (m_pBtnReturn) m_pBtnReturn->setVisible(false);

    if (kiln::ui::Widget* shadows = findWidget("Panel_Material_Shadow")) {
        shadows->setPositionY(shadows->getPositionY() * SCALE_H);
        for (kiln::Node* child : shadows->getChildren()) {
            if (auto* spot = dynamic_cast<kiln::ui::Widget*>(child)) m_vecShadows.push_back(spot);
        }
    }
}

void DeskWin::initSkMaterial() {
    kiln::ui::Widget* panel = findWidget("Panel_Material");
    if (!panel) return;
    // A copy: the placeholders stay where they are, but the list must not change under us.
    std::vector<kiln::Node*> placeholders = panel->getChildren();
    bool unusable = false;
    for (kiln::Node* placeholder : placeholders) {
        SktMaterialBase* material = MaterialScreen::placeMaterial(placeholder, m_pLayout);
        // An ingredient that could not be made, or has no touch shape, can never be placed.
        if (!material || !material->getSkTouchPoly()) unusable = true;
        if (!material) continue;
        // Hidden only once a real ingredient stands in its place, so a placeholder whose
        // ingredient failed stays in view.
        placeholder->setVisible(false);
    }
    // Without all its ingredients the desk may never be finished: let the player leave at once.
    if (unusable && m_pBtnReturn) {
        kiln::logWarning("DeskWin: an ingredient could not be made or cannot be touched; the return button is shown "
                         "from the start");
        m_pBtnReturn->setVisible(true);
    }
}

void DeskWin::initSkHand() {
    m_pSkHand = SkHand::create();
    if (!m_pSkHand) return;
    m_pLayout->addChild(m_pSkHand, kHandZOrder);
    kiln::Vec2 at;
    if (kiln::ui::Widget* marker = findWidget("Image_Hand_Material")) {
        // The marker is scaled once, here. playReminderMoveMaterial later uses the same marker as
        // one end of the drag hint, so scaling it again would shift that hint.
        marker->setPositionY(marker->getPositionY() * SCALE_H);
        marker->setVisible(false);
        at = marker->getPosition();
    }
    // Without a marker `at` stays at (0, 0) and the hand stands at the bare offset. With a marker
    // at (300, 400) after scaling, it stands at (440, 350).
    m_pSkHand->setPosition(at + kDoorTapOffset);
    m_pSkHand->setVisible(false);
    SkHand* hand = m_pSkHand;
    // The callback reads the hand's position when it runs, not now, so the tapping starts from
    // wherever the hand stands then.
    m_pSkHand->playFadeIn(1, 1, kiln::CallFunc::create([hand] { hand->playReminderClickAni(hand->getPosition()); }));
}

void DeskWin::initLoadingBar() {
    m_pProgressBarBack = findWidget("ProgressBar_Back");
    if (!m_pProgressBarBack) return;
    // The backing is moved on both axes and takes the bar along as its child. It stays hidden
    // until the door is opened.
    m_pProgressBarBack->setPosition(m_pProgressBarBack->getPositionX() * SCALE_W,
                                    m_pProgressBarBack->getPositionY() * SCALE_H);
    m_pProgressBarBack->setVisible(false);
    m_pProgressBar = dynamic_cast<kiln::ui::LoadingBar*>(m_pProgressBarBack->getChildByName("ProgressBar"));
    if (m_pProgressBar) m_pProgressBar->setPercent(0);
    else kiln::logError("DeskWin: \"ProgressBar_Back\" has no loading bar \"ProgressBar\"");
}

void DeskWin::addTouchListenerWithSelf() { MaterialScreen::addOneTouchListener(this, m_pLayout); }

void DeskWin::hideMenu() { MaterialScreen::showReturnAndMenuList(m_pBtnReturn, false); }

void DeskWin::showMenu() { MaterialScreen::showReturnAndMenuList(m_pBtnReturn, true); }

void DeskWin::photoSetting(bool show) { m_photoReturn.photoSetting(m_pBtnReturn, show); }

kiln::RenderTexture* DeskWin::getPictureRender() { return renderLayoutPicture(); }

void DeskWin::onKeyReleased(kiln::KeyCode key, kiln::Event*) {
    if (key != kiln::KeyCode::Back) return;
    backKeyReturn([this] { scenes().showScene(SCENE_MAIN); }, true);
}

// The press only makes the sound; the door opens on release, so a press that is cancelled leaves
// it closed.
void DeskWin::imgGateRightCallBack(kiln::Ref*, kiln::ui::Widget::TouchEventType type) {
    if (type == kiln::ui::Widget::TouchEventType::BEGAN) {
        SoundManage::getInstance()->playSound(SOUND_OPENFRIDGE);
    } else if (type == kiln::ui::Widget::TouchEventType::ENDED) {
        // The tap hint is finished first because the drag hint started next uses the same hand.
        if (m_pSkHand) m_pSkHand->setReminderClickCompleteAndStopAni(true);
        playReminderMoveMaterial();
        if (m_pImgGateOpen) m_pImgGateOpen->setVisible(true);
        if (m_pImgGateClose) m_pImgGateClose->setVisible(false);
        if (m_pProgressBarBack) m_pProgressBarBack->setVisible(true);
    }
}

void DeskWin::playReminderMoveMaterial() {
    if (!m_pSkHand) return;
    MaterialScreen::playEndlessDragHint(m_pSkHand, findWidget("Image_Hand_Material"), findWidget("Image_Hand_Shadow"));
}

void DeskWin::btnReturnCallBack() { scenes().showScene(SCENE_MAIN); }

void DeskWin::btnNextCallBack() {
    runAction(kiln::Sequence::create(
        {kiln::DelayTime::create(0.02f), kiln::CallFunc::create([this] { scenes().showNextScene(); })}));
}

bool DeskWin::onTouchBegan(kiln::Touch* touch, kiln::Event*) {
    if (m_bIsMoving || m_pCurMaterial) return false;
    SktMaterialBase* material = SktMaterialManager::getInstance()->checkTouchSkMaterial(touch->getLocation());
    // The desk hears touches for a frame after the next screen took over the
    // ingredients: one not on the desk is that screen's, never to be held here.
    if (!material || material->getParent() != m_pLayout) return false;
    if (material->getSkMaterialState() != ESKMATERIAL_STATE_IDLE) return false;
    m_pCurMaterial = material;
    material->setSkMaterialState(ESKMATERIAL_STATE_HELD);
    material->setLocalZOrder(kHeldZOrder);
    m_drag.begin(material, touch->getLocation());
    material->playAniByAniIndex(ESKMATERIAL_ANI_EFFECT_TAKE_UP, false);
    if (m_pSkHand) m_pSkHand->stopReminderAniAndHide();
    hideMenu();
    return true;
}

void DeskWin::onTouchMoved(kiln::Touch* touch, kiln::Event*) {
    if (m_bIsMoving || !m_pCurMaterial) return;
    m_drag.move(touch->getLocation());
    checkSkCollision();
}

// Called for every move, so an ingredient is placed while still being dragged, without waiting for
// the release. An ingredient without an animation node is never matched.
void DeskWin::checkSkCollision() {
    SktMaterialBase* material = m_pCurMaterial;
    kiln::Node* ani = material ? material->getAniNode() : nullptr;
    if (!ani) return;
    for (auto it = m_vecShadows.begin(); it != m_vecShadows.end(); ++it) {
        kiln::ui::Widget* spot = *it;
        if (spot->getTag() != material->getTag()) continue;
        // The spot and the ingredient have different parents, so world space is the common ground:
        // the position goes from there into the animation node for the overlap test, and into the
        // layout for the target of the glide.
        kiln::Vec2 spotWorld = spot->getParent()->convertToWorldSpace(spot->getPosition());
        if (!material->checkIntersectsRectSkAni(ani->convertToNodeSpace(spotWorld), spot->getContentSize())) continue;

        material->setSkMaterialState(ESKMATERIAL_STATE_PUTTING_DOWN);
        kiln::Vec2 target = m_pLayout->convertToNodeSpace(spotWorld);
        material->moveToPosAndPutDownWithEffect(target,
                                                kiln::CallFunc::create([this, material] { onPutDownEnd(material); }));
        spot->setVisible(false);
        // Set before returning to the touch handlers: it makes onTouchEnded ignore the release,
        // which would otherwise send the placed ingredient home.
        m_bIsMoving = true;
        ++m_nPutCount;
        // Multiplied before the integer division: the third ingredient gives 3 * 100 / 5 = 60,
        // while 3 / 5 first would give 0.
        if (m_pProgressBar) m_pProgressBar->setPercent(static_cast<float>(m_nPutCount * 100 / kPutTarget));
        if (m_nPutCount == kPutTarget) {
            if (m_pBtnReturn) m_pBtnReturn->setVisible(true);
            addPartOnMenuNext();
        }
        SoundManage::getInstance()->playSound(SOUND_PROGRESSBARGROW);
        // Erasing makes the iterator invalid, so the loop must be left at once. The used spot
        // can't be matched again.
        m_vecShadows.erase(it);
        return;
    }
}

void DeskWin::onPutDownEnd(SktMaterialBase* material) {
    m_bIsMoving = false;
    material->setLocalZOrder(kRestZOrder);
    material->setSkMaterialState(ESKMATERIAL_STATE_READY);
    m_pCurMaterial = nullptr;
    m_drag.end();
    showMenu();
    if (m_pSkHand) m_pSkHand->setReminderMoveCompleteAndStopAni(true);
}

void DeskWin::onTouchEnded(kiln::Touch*, kiln::Event*) {
    if (m_bIsMoving || !m_pCurMaterial) return;
    m_bIsMoving = true;
    SktMaterialBase* material = m_pCurMaterial;
    material->moveToInitPos(kiln::CallFunc::create([this, material] {
        m_bIsMoving = false;
        material->setLocalZOrder(kRestZOrder);
        m_pCurMaterial = nullptr;
        m_drag.end();
        playReminderMoveMaterial();
        showMenu();
    }));
}

// A cancelled touch must also send the ingredient home, otherwise m_pCurMaterial would stay set
// and onTouchBegan would refuse every later touch.
void DeskWin::onTouchCancelled(kiln::Touch* touch, kiln::Event* event) { onTouchEnded(touch, event); }
