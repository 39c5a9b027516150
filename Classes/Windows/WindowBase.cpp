#include "Windows/WindowBase.h"

#include <ctime>
#include <set>
#include <vector>

#include "Actors/SkHand.h"
#include "Common/Kel_tpls/KelAssert.h"
#include "Config/MessageTbl.h"
#include "SoundManager/SoundManage.h"
#include "Windows/ButtonTouch.h"
#include "Config/WindowsPathTbl.h"
#include "kiln/actions/actions.h"
#include "kiln/base/lcg48.h"
#include "kiln/base/log.h"
#include "kiln/render/canvas_pool.h"
#include "kiln/core/director.h"
#include "kiln/events/event_dispatcher.h"
#include "kiln/particles/particle_system.h"
#include "kiln/ui/image_view.h"
#include "kiln/ui/layout_reader.h"

namespace {

// The seconds the firework positions are reseeded with. A run on the stepped
// clock (headless, tests, autoplay) uses game time, so that a seeded run
// places its bursts the same way every time.
long currentSeconds() {
    kiln::Director& director = kiln::Director::instance();
    if (director.isSteppedClock()) return static_cast<long>(director.getTotalTime());
    return static_cast<long>(std::time(nullptr));
}

// Returns a number drawn before the reseeding. The new seed adds a further draw to the seconds, so
// two calls within the same second do not depend on the clock alone. This reseeds the game's
// shared generator, which affects whatever draws from it next.
long drawAndReseed() {
    kiln::Lcg48& random = kiln::gameRandom();
    long value = random.next();
    random.seed(currentSeconds() + random.next());
    return value;
}

}  // namespace

WindowBase::WindowBase() : m_uCreatedFrame(kiln::Director::instance().getTotalFrames()) {
    // Windows hear the back key while they are in the running scene.
    auto* keys = kiln::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](kiln::KeyCode key, kiln::Event* event) { onKeyReleased(key, event); };
    kiln::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(keys, this);
}

WindowBase::~WindowBase() {
    kiln::EventDispatcher::instance().removeEventListenersForTarget(this);
}

// The content size set here is what the picture and the fireworks measure by, so a window's own
// init has to call this first.
bool WindowBase::init() {
    setContentSize(kiln::Director::instance().getWinSize());
    return true;
}

void WindowBase::onKeyReleased(kiln::KeyCode key, kiln::Event* event) {
    (void)key;
    (void)event;
}

// ---------------------------------------------------------------- shared effects

void WindowBase::addPartOnMenuNext() {
    if (!m_pBtnNext) {
        kiln::logWarning("WindowBase::addPartOnMenuNext: %s has no next button",
                         m_strLayoutPath.empty() ? "the window" : m_strLayoutPath.c_str());
        return;
    }
    // The sparkle marks the effect as already running; a second call must not restart the sound or
    // add another sparkle.
    if (m_pBtnNext->getChildByTag(kSparkleTag)) return;

    SoundManage* sound = SoundManage::getInstance();
    sound->stopSound();
    sound->playSound(SOUND_SWEEPLIGHT, true, true);

    m_pBtnNext->setVisible(true);

    auto* sparkle = kiln::ParticleSystem::create("Particles/effect_xiayibu.plist");
    m_pBtnNext->addChild(sparkle, 3, kSparkleTag);
    // This is also the last point of the path below, so the loop closes without a jump.
    sparkle->setPosition(0, 53);
    // Once round the button every 1.6 s.
    const kiln::Vec2 path[] = {{17.5f, 88}, {54.5f, 106}, {91.5f, 88}, {109, 53},
                               {91.5f, 18}, {54.65f, 0}, {17.5f, 18}, {0, 53}};
    std::vector<kiln::FiniteTimeAction*> moves;
    for (const kiln::Vec2& point : path) moves.push_back(kiln::MoveTo::create(0.2f, point));
    sparkle->runAction(kiln::RepeatForever::create(kiln::Sequence::create(moves)));
}

// Squashes the node wide, then tall, then back to normal in 0.3 s. Stopping the earlier actions
// keeps quick presses from overlapping, but it also ends any other action on the node, and the
// scale finishes at 1 whatever it was before.
void WindowBase::ButtonAction(kiln::Node* node) {
    if (!node) return;
    node->stopAllActions();
    node->runAction(kiln::Sequence::create({kiln::ScaleTo::create(0.1f, 1.2f, 0.8f),
                                            kiln::ScaleTo::create(0.1f, 0.8f, 1.2f),
                                            kiln::ScaleTo::create(0.1f, 1.0f, 1.0f)}));
}

// Runs strictly in order: wait, `before`, grow to 1.2, settle at 1.0, hold, `end`. An empty
// callback is left out of the sequence. Actions already running on the node are not stopped.
void WindowBase::scaleInToNodeAction(float delay, std::function<void()> before, float upTime, float downTime,
                                     float holdTime, std::function<void()> end, kiln::Node* node) {
    if (!node) return;
    std::vector<kiln::FiniteTimeAction*> steps;
    steps.push_back(kiln::DelayTime::create(delay));
    if (before) steps.push_back(kiln::CallFunc::create(std::move(before)));
    steps.push_back(kiln::ScaleTo::create(upTime, 1.2f));
    steps.push_back(kiln::ScaleTo::create(downTime, 1.0f));
    steps.push_back(kiln::DelayTime::create(holdTime));
    if (end) steps.push_back(kiln::CallFunc::create(std::move(end)));
    node->runAction(kiln::Sequence::create(steps));
}

void WindowBase::playFireworksPartActionAndGoToNextScene() {
    KEL_ASSERT(m_pLayout, "m_pLayout == null");
    if (!m_pLayout) return;
    kiln::ui::Widget* layout = m_pLayout;
    auto burst = kiln::CallFunc::create([this, layout] {
        int w = static_cast<int>(getContentSize().width);
        int h = static_cast<int>(getContentSize().height);
        auto* fireworks = kiln::ParticleSystem::create("Particles/effect_baokai01.plist");
        fireworks->setAutoRemoveOnFinish(true);
        layout->addChild(fireworks, 11);
        long r1 = drawAndReseed();
        long r2 = drawAndReseed();
        // At least 100 points inside every edge (the middle on a window too small for that).
        int x = w > 200 ? static_cast<int>(r1 % (w - 200)) + 100 : w / 2;
        // With h = 768 and r2 = 1000, 1000 % 568 = 432 gives y = 532. The test for more than 200
        // also avoids a remainder by zero at exactly 200.
        int y = h > 200 ? static_cast<int>(r2 % (h - 200)) + 100 : h / 2;
        fireworks->setPosition(static_cast<float>(x), static_cast<float>(y));
        SoundManage::getInstance()->playSound(SOUND_FIREWORK);
    });
    // Four bursts, at 0, 1, 2 and 3 seconds, run by the layout.
    layout->runAction(kiln::Repeat::create(kiln::Sequence::create({burst, kiln::DelayTime::create(1.0f)}), 4));
}

void WindowBase::popupSavePictureSuccessMsgBox() {
    host().showMsgBox(MessageTbl::getInstance()->getStringByID(2), 0);
}

namespace {

// The host of a window nobody handed one: each request is logged and dropped.
class NoHost : public WindowHost {
public:
    SceneNavigator& scenes() override { return NoSceneNavigator::instance(); }
    MessageBoxWin* showMsgBox(const std::string& text, int) override {
        kiln::logError("WindowBase: a message box \"%s\" asked for by a window without a host", text.c_str());
        return nullptr;
    }
};

}  // namespace

WindowHost& WindowBase::host() const {
    static NoHost none;
    return m_pHost ? *m_pHost : static_cast<WindowHost&>(none);
}

// ---------------------------------------------------------------- layout helpers

void WindowBase::bindButton(kiln::ui::Widget* button, std::function<void()> onEnded) {
    // The click sounds on the press but the action waits for the release; a press that ends in any
    // other way does nothing more.
    if (!button) return;
    button->addTouchEventListener([onEnded](kiln::Ref*, kiln::ui::Widget::TouchEventType type) {
        if (type == kiln::ui::Widget::TouchEventType::BEGAN) {
            SoundManage::getInstance()->playSound(SOUND_BUTTON);
        } else if (type == kiln::ui::Widget::TouchEventType::ENDED) {
            if (onEnded) onEnded();
        }
    });
}

void WindowBase::bindStepButtons(std::function<void()> onReturn, std::function<void()> onNext) {
    m_pBtnReturn = findButton("Button_Return");
    m_pBtnNext = findButton("Button_Next");
    auto stepTouch = [](std::function<void()> action) {
        return [action](kiln::Ref*, kiln::ui::Widget::TouchEventType type) {
            if (ButtonTouch::buttonReleased(type) && action) action();
        };
    };
    ButtonTouch::listenTouch(m_pBtnReturn, stepTouch(std::move(onReturn)));
    ButtonTouch::listenTouch(m_pBtnNext, stepTouch(std::move(onNext)));
    if (m_pBtnNext) m_pBtnNext->setVisible(false);
}

bool WindowBase::loadLayout(int index) {
    std::string path = WindowsPathTbl::getInstance()->getWindowPath(index);
    if (path.empty()) {
        kiln::logError("WindowBase: no layout for index %d in %s", index, WindowsPathTbl::kFileName);
        return false;
    }
    return loadLayoutFile(path);
}

// The path is stored before loading so that later messages can name the layout even when it could
// not be read. On failure m_pLayout is left as it was.
bool WindowBase::loadLayoutFile(const std::string& path) {
    m_strLayoutPath = path;
    kiln::ui::Widget* root = kiln::ui::LayoutReader::load(path);
    if (!root) return false;  // the reader logged why
    setMLayout(root);
    addChild(root);
    return true;
}

kiln::ui::Widget* WindowBase::findWidget(const std::string& name) const {
    // Without a layout every lookup misses; the layout's own failure was logged once already.
    if (!m_pLayout) return nullptr;
    kiln::ui::Widget* widget = kiln::ui::seekWidgetByName(m_pLayout, name);
    if (!widget)
        kiln::logWarning("Layout \"%s\": widget \"%s\" not found; skipped", m_strLayoutPath.c_str(), name.c_str());
    return widget;
}

// A widget of the wrong type gets its own warning here; one that is absent was already logged by
// findWidget, so each miss is reported once.
kiln::ui::Button* WindowBase::findButton(const std::string& name) const {
    kiln::ui::Widget* widget = findWidget(name);
    auto* button = dynamic_cast<kiln::ui::Button*>(widget);
    if (widget && !button)
        kiln::logWarning("Layout \"%s\": widget \"%s\" is not a Button; skipped", m_strLayoutPath.c_str(),
                         name.c_str());
    return button;
}

namespace {

// The top edge of a node as laid out, in design points (y up).
float designTop(const kiln::Node* node) {
    const kiln::Size& size = node->getContentSize();
    const kiln::Node* parent = node->getParent();
    kiln::Vec2 local = node->getPosition() + kiln::Vec2(0, (1 - node->getAnchorPoint().y) * size.height * node->getScaleY());
    return parent ? parent->convertToWorldSpace(local).y : local.y;
}

}  // namespace

void WindowBase::stretchBackground(const std::string& name) {
    kiln::ui::Widget* bg = findWidget(name);
    if (!bg) return;
    auto* image = dynamic_cast<kiln::ui::ImageView*>(bg);
    const SceneryPlan* plan = image ? sceneryPlanFor(image->getPicture().getName()) : nullptr;
    if (plan && fitImage(image, *plan, SCALE_W, SCALE_H)) {
        m_pBackdrop = plan;
        m_fBackdropTop = designTop(bg);
    } else {
        static std::set<std::string> told;
        std::string picture = image ? image->getPicture().getName() : name;
        if (told.insert(picture).second)
            kiln::logWarning("Layout \"%s\": no bands for the backdrop \"%s\"; drawn stretched", m_strLayoutPath.c_str(),
                             picture.c_str());
        bg->setScale(bg->getScaleX() * SCALE_W, bg->getScaleY() * SCALE_H);
    }
    scaleDesignedPosition(bg);
}

void WindowBase::fitLikeBackground(kiln::Node* node) {
    if (!node) return;
    auto* image = dynamic_cast<kiln::ui::ImageView*>(node);
    bool fitted = false;
    if (image && m_pBackdrop) {
        SceneryPlan over = sceneryOver(*m_pBackdrop, m_fBackdropTop - designTop(node), node->getContentSize().height);
        fitted = fitImage(image, over, SCALE_W, SCALE_H);
    }
    if (!fitted) node->setScale(node->getScaleX() * SCALE_W, node->getScaleY() * SCALE_W);
    scaleDesignedPosition(node);
}

void WindowBase::placeOnBackdrop(kiln::Node* node) const {
    if (node) node->setPosition(node->getPositionX() * SCALE_W, backdropY(node->getPositionY()));
}

float WindowBase::backdropY(float y) const {
    if (!m_pBackdrop) return y * SCALE_H;
    return m_fBackdropTop * SCALE_H - sceneryRowFitted(*m_pBackdrop, m_fBackdropTop - y, SCALE_W, SCALE_H);
}

void WindowBase::scalePosition(const std::string& name, bool byW, bool byH) {
    scaleDesignedPosition(findWidget(name), byW, byH);
}

// Changes the position in place, so a second call scales it again: with a factor of 1.5, x = 200
// becomes 300 and then 450. Passing false for an axis leaves it as designed.
void WindowBase::scaleDesignedPosition(kiln::Node* node, bool byW, bool byH) {
    if (!node) return;
    node->setPosition(node->getPositionX() * (byW ? SCALE_W : 1.0f), node->getPositionY() * (byH ? SCALE_H : 1.0f));
}

void WindowBase::showSoundButtons(bool on, kiln::ui::Widget* onButton, kiln::ui::Widget* offButton) {
    if (offButton) offButton->setVisible(!on);
    if (onButton) onButton->setVisible(on);
}

void WindowBase::switchSound(bool on, kiln::ui::Widget* onButton, kiln::ui::Widget* offButton) {
    showSoundButtons(on, onButton, offButton);
    SoundManage::getInstance()->setSoundOn(on);
}

// ---------------------------------------------------------------- picture and back key

void WindowBase::photoSetting(bool show) {
    // Calls must come in pairs, false then true. Hiding records what was visible so that a next
    // button not yet earned stays hidden afterwards; a second false in a row would record the
    // hidden state and lose the first.
    if (!show) {
        m_bPhotoNextShown = m_pBtnNext && m_pBtnNext->isVisible();
        m_bPhotoReturnShown = m_pBtnReturn && m_pBtnReturn->isVisible();
        m_bPhotoRefreshShown = m_pBtnRefresh && m_pBtnRefresh->isVisible();
        if (m_pBtnNext) m_pBtnNext->setVisible(false);
        if (m_pBtnReturn) m_pBtnReturn->setVisible(false);
        if (m_pBtnRefresh) m_pBtnRefresh->setVisible(false);
    } else {
        if (m_pBtnNext) m_pBtnNext->setVisible(m_bPhotoNextShown);
        if (m_pBtnReturn) m_pBtnReturn->setVisible(m_bPhotoReturnShown);
        if (m_pBtnRefresh) m_pBtnRefresh->setVisible(m_bPhotoRefreshShown);
    }
}

kiln::RenderTexture* WindowBase::renderLayoutPicture(kiln::Size size) {
    if (size.width <= 0 || size.height <= 0) size = getContentSize();
    int w = static_cast<int>(size.width);
    int h = static_cast<int>(size.height);
    kiln::RenderTexture* picture = kiln::CanvasPool::instance().take(w, h, kiln::PixelFormat::RGBA8888);
    if (!picture) return nullptr;
    picture->setPosition(w / 2.0f, h / 2.0f);
    picture->beginWithClear(0, 0, 0, 0);
    // The hint hand is for the player, not for the photo.
    std::vector<kiln::Node*> hints;
    if (m_pLayout) {
        photoSetting(false);
        for (kiln::Node* child : m_pLayout->getChildren())
            if (dynamic_cast<SkHand*>(child) && child->isVisible()) hints.push_back(child);
        for (kiln::Node* hint : hints) hint->setVisible(false);
        picture->drawNode(m_pLayout);
    }
    picture->end();
    for (kiln::Node* hint : hints) hint->setVisible(true);
    if (m_pLayout) photoSetting(true);
    return picture;
}

// Returns true only if the key was accepted. It is refused in the frame the window was created, so
// one key event cannot both open and leave it, and, when asked for, while the return button or a
// parent of it is hidden.
bool WindowBase::backKeyReturn(const std::function<void()>& action, bool requireVisibleReturn) {
    if (!m_bCanReturn) return false;
    if (kiln::Director::instance().getTotalFrames() == m_uCreatedFrame) return false;
    if (requireVisibleReturn && (!m_pBtnReturn || !m_pBtnReturn->isVisibleInTree())) return false;
    // Cleared before the action runs, so leaving happens once; the return button is switched off
    // too, so that a tap cannot ask for it again.
    m_bCanReturn = false;
    if (m_pBtnReturn) m_pBtnReturn->setTouchEnabled(false);
    if (action) action();
    return true;
}

bool WindowBase::backKeyToPreviousScene(bool requireVisibleReturn) {
    return backKeyReturn(
        [this] {
            SoundManage::getInstance()->stopSound();
            scenes().showPreScene();
        },
        requireVisibleReturn);
}
