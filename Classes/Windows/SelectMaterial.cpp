#include "Windows/SelectMaterial.h"

#include "Actors/SkHand.h"
#include "SkMaterial/SkMaterialInfo.h"
#include "SkMaterial/SktMaterialManager.h"
#include "Windows/MaterialScreen.h"
#include "kiln/actions/actions.h"
#include "kiln/base/log.h"

namespace {

const int kLayoutIndex = 4;
const int kHeldZOrder = 5;
const int kOnBowlZOrder = 3;
const int kHandZOrder = 10;
const kiln::Vec2 kTapHintOffset(0, 50);
const float kSlideOutDistance = 400;
const float kSlideOutTime = 1.0f / 3.0f;

// Consumed from the back, so the pouring order is flour, sugar, milk, water, egg.
const int kMaterialOrder[] = {ESKMATERIAL_TYPE_EGG, ESKMATERIAL_TYPE_WATER, ESKMATERIAL_TYPE_MILK,
                              ESKMATERIAL_TYPE_SUGAR, ESKMATERIAL_TYPE_FLOUR};

const char* dropImageName(int type) {
    switch (type) {
    case ESKMATERIAL_TYPE_EGG: return "Image_Drop_Egg";
    case ESKMATERIAL_TYPE_SUGAR: return "Image_Drop_Suger";
    case ESKMATERIAL_TYPE_MILK: return "Image_Drop_Milk";
    case ESKMATERIAL_TYPE_FLOUR: return "Image_Drop_Flour";
    case ESKMATERIAL_TYPE_WATER: return "Image_Drop_Water";
    default: return nullptr;
    }
}

}  // namespace

SelectMaterial* SelectMaterial::create() { return createWindow<SelectMaterial>(); }

bool SelectMaterial::init() {
    if (!WindowBase::init()) return false;
    initUI();
    // A failed load leaves no layout to build on; initSkHand adds to it without checking, so setup
    // must stop here.
    if (!m_pLayout) return false;
    initSkMaterial();
    initSkMaterialOrder();
    remindMoveSkMaterial();
    initSkHand();
    addTouchListenerWithSelf();
    return true;
}

void SelectMaterial::initUI() {
    if (!loadLayout(kLayoutIndex)) return;
    stretchBackground("bg");

    bindStepButtons([this] { btnReturnCallBack(); }, [this] { btnNextCallBack(); });

    if (kiln::ui::Widget* zone = findWidget("Panel_Collision")) {
        m_collisionPos = zone->getParent()->convertToWorldSpace(zone->getPosition());
        m_collisionSize = zone->getContentSize();
    }
    if (kiln::ui::Widget* fruit = findWidget("Image_CurFruit")) fruit->setVisible(false);

    // The bowl's contents and its front wall are drawn over the bowl of the
    // backdrop, so they stretch with it on screens that are not 2:3.
    for (int type : kMaterialOrder) fitLikeBackground(getDropImageByType(type));
    fitLikeBackground(kiln::ui::seekWidgetByName(m_pLayout, "Image_Bowl_Front"));
}

void SelectMaterial::initSkMaterial() {
    kiln::ui::Widget* panel = findWidget("Panel_Material_Panel");
    if (!panel) return;
    // Copied, so the loop stays valid even if placing an actor changes the panel's child list.
    std::vector<kiln::Node*> placeholders = panel->getChildren();
    for (kiln::Node* placeholder : placeholders) {
        SktMaterialBase* material = MaterialScreen::placeMaterial(placeholder, m_pLayout);
        if (!material) continue;
        // The depth is stored as well as applied, because a drag raises the ingredient and the way
        // home restores it from here.
        material->setInitZOrder(placeholder->getLocalZOrder());
        material->setLocalZOrder(placeholder->getLocalZOrder());
    }
    panel->setVisible(false);
}

void SelectMaterial::initSkMaterialOrder() {
    m_vecMaterialOrder.assign(std::begin(kMaterialOrder), std::end(kMaterialOrder));
}

void SelectMaterial::remindMoveSkMaterial() {
    // Nothing is left to remind of after the last pour, and back() on an empty vector is
    // undefined.
    if (m_vecMaterialOrder.empty()) return;
    if (SktMaterialBase* material = SktMaterialManager::getInstance()->findMaterial(m_vecMaterialOrder.back()))
        material->playAniByAniIndex(ESKMATERIAL_ANI_REMIND_TAKE_UP, true);
}

void SelectMaterial::initSkHand() {
    m_pSkHand = SkHand::create();
    if (!m_pSkHand) return;
    m_pLayout->addChild(m_pSkHand, kHandZOrder);
    kiln::Vec2 at;
    if (kiln::ui::Widget* marker = findWidget("Image_Hand_1")) {
        marker->setVisible(false);
        at = marker->getPosition();
    }
    m_pSkHand->setPosition(at);
    m_pSkHand->setVisible(false);
    // The drag hint starts from the callback, once the hand has faded in.
    m_pSkHand->playFadeIn(1, 1, kiln::CallFunc::create([this] { playReminderMoveMaterial(); }));
}

void SelectMaterial::playReminderMoveMaterial() {
    if (!m_pSkHand) return;
    MaterialScreen::playEndlessDragHint(m_pSkHand, findWidget("Image_Hand_1"), findWidget("Image_Hand_2"));
}

void SelectMaterial::addTouchListenerWithSelf() { MaterialScreen::addOneTouchListener(this, this); }

void SelectMaterial::hideMenu() { MaterialScreen::showReturnAndMenuList(m_pBtnReturn, false); }

void SelectMaterial::showMenu() { MaterialScreen::showReturnAndMenuList(m_pBtnReturn, true); }

void SelectMaterial::photoSetting(bool show) { m_photoReturn.photoSetting(m_pBtnReturn, show); }

kiln::RenderTexture* SelectMaterial::getPictureRender() { return renderLayoutPicture(); }

void SelectMaterial::onKeyReleased(kiln::KeyCode key, kiln::Event*) {
    if (key == kiln::KeyCode::Back) backKeyToPreviousScene(false);
}

void SelectMaterial::btnReturnCallBack() { scenes().showPreScene(); }

void SelectMaterial::btnNextCallBack() { scenes().showNextScene(); }

bool SelectMaterial::onTouchBegan(kiln::Touch* touch, kiln::Event*) {
    if (m_bIsMoving) return false;
    SktMaterialBase* material = SktMaterialManager::getInstance()->checkTouchSkMaterial(touch->getLocation());
    // Only this screen's own: the screen on its way out (back to the desk) still
    // hears touches for a frame after the desk took over the ingredients.
    if (!material || material->getParent() != m_pLayout || material->getTag() != getCurMaterialType()) return false;
    m_pCurMaterial = material;
    switch (material->getSkMaterialState()) {
    case ESKMATERIAL_STATE_IDLE:
        hideMenu();
        if (m_pSkHand) m_pSkHand->stopReminderAniAndHide();
        material->setSkMaterialState(ESKMATERIAL_STATE_HELD);
        material->setLocalZOrder(kHeldZOrder);
        m_drag.begin(material, touch->getLocation());
        material->playAniByAniIndex(ESKMATERIAL_ANI_EFFECT_TAKE_UP, false);
        return true;
    case ESKMATERIAL_STATE_READY:
        if (m_pSkHand) {
            m_pSkHand->setReminderClickComplete(true);
            m_pSkHand->stopReminderAniAndHide();
        }
        // The pour itself starts 0.1 s later; a second tap before then is refused.
        material->setSkMaterialState(ESKMATERIAL_STATE_POURING);
        material->playAniByAniIndexWithPour(
            kiln::CallFunc::create([this, material] { moveSkMaterialEnd(material); }));
        fadeInMaterialByCurType(material->getSkMaterialType());
        return false;
    default:
        return false;
    }
}

void SelectMaterial::onTouchMoved(kiln::Touch* touch, kiln::Event*) {
    if (m_bIsMoving || !m_pCurMaterial) return;
    m_drag.move(touch->getLocation());
    checkSkCollision();
}

void SelectMaterial::checkSkCollision() {
    SktMaterialBase* material = m_pCurMaterial;
    kiln::Node* ani = material ? material->getAniNode() : nullptr;
    if (!ani || !material->getMaterialInfo()) return;
    kiln::Vec2 centre = ani->convertToNodeSpace(m_collisionPos) +
                        kiln::Vec2(m_collisionSize.width / 2, m_collisionSize.height / 2);
    if (!material->checkIntersectsRectSkAni(centre, m_collisionSize)) return;

    material->setSkMaterialState(ESKMATERIAL_STATE_PUTTING_DOWN);
    kiln::Vec2 onBowl(static_cast<float>(material->getMaterialInfo()->getOnBowlPosX()),
                      static_cast<float>(material->getMaterialInfo()->getOnBowlPosY()));
    material->moveToPosAndPutDown(onBowl, kiln::CallFunc::create([this, material] {
        if (m_pSkHand) {
            m_pSkHand->setReminderMoveCompleteAndStopAni(true);
            m_pSkHand->playReminderClickAni(material->getPosition() + kTapHintOffset);
        }
        m_bIsMoving = false;
        material->setLocalZOrder(kOnBowlZOrder);
        material->playAniByAniIndexWithRemindPour();
        m_pCurMaterial = nullptr;
        m_drag.end();
    }));
    m_bIsMoving = true;
}

void SelectMaterial::onTouchEnded(kiln::Touch*, kiln::Event*) {
    if (m_bIsMoving || !m_pCurMaterial || m_pCurMaterial->getSkMaterialState() != ESKMATERIAL_STATE_HELD) return;
    m_bIsMoving = true;
    SktMaterialBase* material = m_pCurMaterial;
    material->moveToInitPos(kiln::CallFunc::create([this, material] {
        showMenu();
        playReminderMoveMaterial();
        m_bIsMoving = false;
        material->setLocalZOrder(material->getInitZOrder());
        m_pCurMaterial = nullptr;
        m_drag.end();
    }));
}

// A cancelled touch must not leave the ingredient hanging in mid-air, so it is treated as a
// release.
void SelectMaterial::onTouchCancelled(kiln::Touch* touch, kiln::Event* event) { onTouchEnded(touch, event); }

kiln::ui::Widget* SelectMaterial::getDropImageByType(int type) const {
    const char* name = dropImageName(type);
    return name && m_pLayout ? kiln::ui::seekWidgetByName(m_pLayout, name) : nullptr;
}

float SelectMaterial::getDropFadeTimeByType(int type) {
    switch (type) {
    case ESKMATERIAL_TYPE_EGG: return 1.0f;
    case ESKMATERIAL_TYPE_MILK: return 3.3f;
    case ESKMATERIAL_TYPE_SUGAR:
    case ESKMATERIAL_TYPE_FLOUR:
    case ESKMATERIAL_TYPE_WATER: return 3.0f;
    default: return 0;
    }
}

void SelectMaterial::fadeInMaterialByCurType(int type) {
    kiln::ui::Widget* image = getDropImageByType(type);
    if (!image) return;
    image->setVisible(true);
    // Without this the image could show at full strength as soon as it becomes visible.
    image->setOpacity(0);
    image->runAction(kiln::FadeIn::create(getDropFadeTimeByType(type)));
}

void SelectMaterial::moveSkMaterialEnd(SktMaterialBase* material) {
    kiln::logInfo("pour end");
    float dx = material->getInitPos().x > 320 ? kSlideOutDistance : -kSlideOutDistance;
    int type = material->getSkMaterialType();
    material->runAction(kiln::Sequence::create(
        {kiln::MoveBy::create(kSlideOutTime, kiln::Vec2(dx, 0)), kiln::CallFunc::create([this, type] {
             SktMaterialManager::getInstance()->clearMaterial(type);
             m_pCurMaterial = nullptr;
             m_drag.end();
             if (!m_vecMaterialOrder.empty()) m_vecMaterialOrder.pop_back();
             if (!m_vecMaterialOrder.empty()) {
                 showMenu();
                 remindMoveSkMaterial();
             } else {
                 addPartOnMenuNext();
             }
         })}));
}
