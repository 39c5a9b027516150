#include "Windows/ZhuangshiWin.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Component/DecorativeManager.h"
#include "Config/Player.h"
#include "SoundManager/SoundManage.h"
#include "Windows/DecorNames.h"
#include "Windows/MaterialScreen.h"
#include "kiln/actions/actions.h"
#include "kiln/base/log.h"
#include "kiln/events/notification_center.h"
#include "kiln/events/pinch_gesture.h"
#include "kiln/files/file_utils.h"
#include "kiln/particles/particle_system.h"

namespace {

const int kLayoutIndex = 10;
const int kPieceZOrder = 100;
const int kBurstZOrder = 10;
// In the order of EICECREAM_DECORATION_TYPE: initListView fills m_vecPanel in this order and
// switchListViewVisible uses the type as the index, so moving a name here would show the wrong
// list.
const char* const kPanelNames[] = {"Panel_dangaopei", "Panel_dangaohua", "Panel_shuiguo", "Panel_zhuangshi"};

std::string num(int n) { return std::to_string(n); }

}  // namespace

ZhuangshiWin* ZhuangshiWin::create() { return createWindow<ZhuangshiWin>(); }

ZhuangshiWin::ZhuangshiWin() {
    kiln::NotificationCenter::instance().addObserver(this, Decorative::kFallNotification,
                                                     [this](kiln::Ref* object) { whenDecCardFallDown(object); });
}

ZhuangshiWin::~ZhuangshiWin() {
    kiln::NotificationCenter::instance().removeAllObservers(this);
    // Zero means no listener was added, as when init gave up before its last step.
    if (m_nPinchListener) kiln::PinchGesture::instance().removeListener(m_nPinchListener);
}

// The order matters: initUI sets m_pLayout, which the later steps search and add to, and
// initAllDecorativeCallBack walks the panels that initListView collected. The pinch listener comes
// last, so a failed init leaves none behind.
bool ZhuangshiWin::init() {
    if (!WindowBase::init()) return false;
    initUI();
    if (!m_pLayout) return false;
    initBtn();
    initCake();
    initListView();
    initAllDecorativeCallBack();
    m_nPinchListener = kiln::PinchGesture::instance().addListener(
        [this](kiln::Vec2 centre, float factor, float degrees) { onPinch(centre, factor, degrees); });
    return true;
}

void ZhuangshiWin::onExit() {
    // Pieces never outlive their screen (the records in Player do).
    DecorativeManager::getInstance()->clearAllDec();
    WindowBase::onExit();
}

void ZhuangshiWin::initUI() {
    if (!loadLayout(kLayoutIndex)) return;
    stretchBackground("bg");
}

void ZhuangshiWin::initBtn() {
    bindStepButtons([this] { btnReturnCallBack(); }, [this] { btnNextCallBack(); });
    if (m_pBtnNext) m_pBtnNext->setVisible(true);
    if (m_pBtnReturn) m_pBtnReturn->setVisible(true);
}

void ZhuangshiWin::initCake() {
    Player* player = Player::getInstance();
    kiln::ui::Widget* saucerWidget = findWidget("Image_Saucer");
    if (auto* saucer = dynamic_cast<kiln::ui::ImageView*>(saucerWidget)) saucer->loadTexture(player->getSelectSaucerName());
    // The plate and every mould's cake follow the design rule like the tray under
    // them: left where the layout puts them they would sink into the tray's tabs on
    // a tall phone (and stand off-centre on a tablet) while the wall above stays empty.
    scaleDesignedPosition(saucerWidget);
    const std::string cakePrefix = "Image_Cake_Shadow_";
    for (kiln::Node* node : m_pLayout->getChildren())
        if (node->getName().compare(0, cakePrefix.size(), cakePrefix) == 0) scaleDesignedPosition(node);

    int m = player->getSelectCakeMoldTag() % 100;
    kiln::ui::Widget* shadow = kiln::ui::seekWidgetByName(m_pLayout, "Image_Cake_Shadow_" + num(m));
    bool fallback = false;
    if (!shadow) {
        // A mould the layout does not know: the first mould's place, with the cake Player holds.
        kiln::logError("ZhuangshiWin: no \"Image_Cake_Shadow_%d\" in %s; the cake of Player is shown in mould 1's place",
                       m, m_strLayoutPath.c_str());
        shadow = kiln::ui::seekWidgetByName(m_pLayout, "Image_Cake_Shadow_1");
        fallback = true;
    }
    if (!shadow) return;
    shadow->setVisible(true);
    m_pImgCake = dynamic_cast<kiln::ui::ImageView*>(kiln::ui::seekWidgetByName(shadow, "Image_Cake"));
    if (!m_pImgCake) {
        kiln::logError("ZhuangshiWin: \"%s\" has no image \"Image_Cake\"; nothing can be put on the cake",
                       shadow->getName().c_str());
        return;
    }
    if (fallback) {
        m_pImgCake->loadTexture(player->getSelectCakeName());
        if (kiln::ui::Widget* sd = kiln::ui::seekWidgetByName(shadow, "Image_Shadow_1"))
            if (auto* img = dynamic_cast<kiln::ui::ImageView*>(sd)) img->loadTexture(player->getSelectCakeShadowName());
    }
    for (kiln::Node* child : m_pImgCake->getChildren()) {
        if (child->getTag() == kiln::kInvalidTag) continue;
        m_vecRectCakeSurface.emplace_back(child->getPosition(), child->getContentSize());
        child->setVisible(false);
    }
}

void ZhuangshiWin::initListView() {
    for (const char* name : kPanelNames) {
        kiln::ui::Widget* panel = findWidget(name);
        if (!panel) {
            // An empty panel in its place keeps the four lists in step with the list numbers.
            panel = kiln::ui::Layout::create();
            m_pLayout->addChild(panel);
        }
        panel->setPositionY(panel->getPositionY() * SCALE_H);
        panel->setTouchEnabled(false);
        m_vecPanel.push_back(panel);
    }
    hideAllListView();
    m_eCurList = EDECORATION_LIST_CAKE_BASE;
    switchListViewVisible(EDECORATION_LIST_CAKE_BASE);
}

void ZhuangshiWin::initAllDecorativeCallBack() {
    for (size_t k = 0; k < m_vecPanel.size(); ++k) {
        kiln::ui::Widget* panel = m_vecPanel[k];
        // The row of four list icons over each tray: tabs.
        if (kiln::ui::Widget* badge = kiln::ui::seekWidgetByName(panel, "Image_Badge_" + std::to_string(k + 1))) {
            badge->setTouchEnabled(true);
            MaterialScreen::listenTouch(badge, [this](kiln::Ref* s, kiln::ui::Widget::TouchEventType t) {
                badgeCallBack(s, t);
            });
        }
        for (kiln::Node* child : panel->getChildren()) {
            child->setPosition(child->getPositionX() * SCALE_W, child->getPositionY() * SCALE_H);
            int tag = child->getTag();
            auto* item = dynamic_cast<kiln::ui::Widget*>(child);
            if (!item || tag < 400 || tag > 799) continue;
            MaterialScreen::listenTouch(item, [this](kiln::Ref* s, kiln::ui::Widget::TouchEventType t) {
                imgDecorativeCallBack(s, t);
            });
        }
    }
}

void ZhuangshiWin::hideAllListView() {
    for (kiln::ui::Widget* panel : m_vecPanel) panel->setVisible(false);
}

void ZhuangshiWin::switchListViewVisible(EICECREAM_DECORATION_TYPE type) {
    if (type < 0 || type >= static_cast<int>(m_vecPanel.size())) return;
    hideAllListView();
    m_vecPanel[type]->setVisible(true);
    m_pCurPanel = m_vecPanel[type];
    m_eCurList = type;
}

// An item acts as soon as the finger goes down, not when it lifts; the later events only look
// after m_bItemMoved and the size of the item.
void ZhuangshiWin::imgDecorativeCallBack(kiln::Ref* sender, kiln::ui::Widget::TouchEventType type) {
    auto* item = dynamic_cast<kiln::ui::Widget*>(sender);
    if (!item) return;
    using T = kiln::ui::Widget::TouchEventType;
    switch (type) {
    case T::BEGAN: {
        SoundManage::getInstance()->playSound(SOUND_TAKEPROPS);
        item->setScale(1.2f);
        // m_bItemMoved is shared by all items, so while one finger is dragging sideways a second
        // finger on another item adds nothing.
        if (m_bItemMoved || m_bLeaving) return;
        int kind = item->getTag() / 100;
        int n = item->getTag() % 100;
        if (kind == EDECORATIVE_CAKE_BASE) chooseCakeBase(n);
        else addPiece(static_cast<EDECORATIVE_TYPE>(kind), n);
        SoundManage::getInstance()->playSound(SOUND_BUTTON);
        break;
    }
    case T::MOVED: {
        float began = std::fabs(item->getTouchBeganPosition().x);
        float now = std::fabs(item->getTouchMovePosition().x);
        if (std::fabs(began - now) >= kItemMoveSlop) m_bItemMoved = true;
        break;
    }
    case T::ENDED:
    // A cancelled touch has to clear the flag as well, or the next item touched would be refused.
    case T::CANCELED:
        m_bItemMoved = false;
        item->setScale(1.0f);
        break;
    }
}

int ZhuangshiWin::tabAt(const kiln::ui::Widget* badge, kiln::Vec2 world) {
    // The badge's four icons stand evenly across it, one to each quarter.
    float width = badge->getContentSize().width;
    if (width <= 0) return -1;
    float x = badge->convertToNodeSpace(world).x;
    int tab = static_cast<int>(std::floor(x / (width / kTabCount)));
    return std::max(0, std::min(kTabCount - 1, tab));
}

void ZhuangshiWin::badgeCallBack(kiln::Ref* sender, kiln::ui::Widget::TouchEventType type) {
    auto* badge = dynamic_cast<kiln::ui::Widget*>(sender);
    if (!badge || m_bLeaving) return;
    if (type == kiln::ui::Widget::TouchEventType::BEGAN) {
        SoundManage::getInstance()->stopSound();
        SoundManage::getInstance()->playSound(SOUND_BUTTON);
    } else if (type == kiln::ui::Widget::TouchEventType::ENDED) {
        int tab = tabAt(badge, badge->getTouchEndPosition());
        if (tab >= 0) switchListViewVisible(static_cast<EICECREAM_DECORATION_TYPE>(tab));
    }
}

void ZhuangshiWin::chooseCakeBase(int n) {
    if (!m_pImgCake) return;
    int m = Player::getInstance()->getSelectCakeMoldTag() % 100;
    std::string path = DecorNames::creamBaseImage(m, n);
    if (!m_pImgCake->loadTexture(path)) {
        // The cake keeps its picture and Player its cake: the player sees and keeps the same cake.
        kiln::logError("ZhuangshiWin: no cream-base picture \"%s\"; the cake stays as it is", path.c_str());
        return;
    }
    burstAtCakeCentre();
    Player::getInstance()->setSelectCakeName(path);
}

void ZhuangshiWin::burstAtCakeCentre() {
    auto* burst = kiln::ParticleSystem::create("Particles/effect_baokaiqingzhu.plist");
    if (!burst) return;
    burst->setAutoRemoveOnFinish(true);
    kiln::Size size = m_pImgCake->getContentSize();
    burst->setPosition(size.width / 2, size.height / 2);
    m_pImgCake->addChild(burst, kBurstZOrder);
}

void ZhuangshiWin::addPiece(EDECORATIVE_TYPE type, int n) {
    if (!m_pImgCake) return;
    std::string name = DecorNames::pieceImage(type, n);
    if (name.empty()) return;
    if (!kiln::FileUtils::instance().isFileExist(name)) {
        kiln::logError("ZhuangshiWin: no piece picture \"%s\"; no piece made", name.c_str());
        return;
    }
    Decorative* piece = Decorative::create(name, type, *DecorativeManager::getInstance());
    if (!piece) return;
    m_pImgCake->addChild(piece, kPieceZOrder);
    piece->setVecRectCheckCollision(m_vecRectCakeSurface);
    m_pLastDec = piece;
    kiln::Size size = m_pImgCake->getContentSize();
    piece->setPosition(size.width / 2, size.height / 2);
    // Every piece starts at the centre: a second of the same kind lands exactly
    // on the first and would look as if the tap did nothing. The burst shows it came.
    burstAtCakeCentre();
}

void ZhuangshiWin::btnNextCallBack() {
    if (m_bLeaving) return;
    if (m_eCurList < EDECORATION_LIST_ORNAMENT) {
        switchListViewVisible(static_cast<EICECREAM_DECORATION_TYPE>(m_eCurList + 1));
        return;
    }
    m_bLeaving = true;
    if (m_pBtnNext) m_pBtnNext->setTouchEnabled(false);
    runAction(kiln::Sequence::create({kiln::DelayTime::create(kLeaveDelay), kiln::CallFunc::create([this] {
                                          DecorativeManager* manager = DecorativeManager::getInstance();
                                          manager->recordDecorativeInfo();
                                          Player::getInstance()->markChosen(ECAKE_CHOICE_DECORATIONS);
                                          manager->clearAllDec();
                                          scenes().showNextScene();
                                      })}));
}

void ZhuangshiWin::btnReturnCallBack() {
    if (m_bLeaving) return;
    if (m_eCurList > EDECORATION_LIST_CAKE_BASE) {
        switchListViewVisible(static_cast<EICECREAM_DECORATION_TYPE>(m_eCurList - 1));
        return;
    }
    m_bLeaving = true;
    DecorativeManager::getInstance()->clearAllDec();
    scenes().showPreScene();
}

void ZhuangshiWin::onKeyReleased(kiln::KeyCode key, kiln::Event*) {
    if (key != kiln::KeyCode::Back || m_bLeaving) return;
    if (backKeyReturn(
            [this] {
                DecorativeManager::getInstance()->clearAllDec();
                scenes().showPreScene();
            },
            false))
        m_bLeaving = true;
}

void ZhuangshiWin::whenDecCardFallDown(kiln::Ref*) { m_pLastDec.reset(); }

void ZhuangshiWin::onPinch(kiln::Vec2 centre, float factor, float degrees) {
    // The listener lives from init to the destructor, longer than the window is on stage, so
    // gestures made while it is not running are dropped here.
    if (m_bLeaving || !isRunning()) return;
    DecorativeManager::getInstance()->pinch(centre, factor, degrees);
}

kiln::RenderTexture* ZhuangshiWin::getPictureRender() { return renderLayoutPicture(); }
