#include "Component/Decorative.h"

#include <cmath>

#include "Component/DecorationAtlas.h"
#include "SoundManager/SoundManage.h"
#include "kiln/actions/actions.h"
#include "kiln/base/log.h"
#include "kiln/events/notification_center.h"

namespace {

const char* const kIdleTimerKey = "hideImgChangeWhenOverIdleTime";
// Lets the wiggle be stopped by itself without ending other actions on the ring.
const int kWiggleTag = 7001;
// Both ring images lie under the picture, which swallows its touches, so the ring is grabbed where
// it shows beyond the picture.
const int kHandleZOrder = 1;
const int kPictureZOrder = 2;
const float kPi = 3.14159265358979f;

// A frame of the atlas page when it holds the picture, else the picture's file.
kiln::ui::TextureResType pictureType(const std::string& picture) {
    return DecorationAtlas::has(picture) ? kiln::ui::TextureResType::PLIST : kiln::ui::TextureResType::LOCAL;
}

float length(kiln::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

float clampScale(float s) {
    if (s > Decorative::kMaxScale) return Decorative::kMaxScale;
    if (s < Decorative::kMinScale) return Decorative::kMinScale;
    return s;
}

}  // namespace

Decorative* Decorative::create(const std::string& fileName, EDECORATIVE_TYPE type, DecorativeRegistry& registry) {
    if (type < EDECORATIVE_CREAM || type > EDECORATIVE_ORNAMENT) {
        kiln::logError("Decorative: type %d is not a piece (\"%s\")", static_cast<int>(type), fileName.c_str());
        return nullptr;
    }
    auto* piece = new Decorative(fileName, type);
    piece->m_pRegistry = &registry;
    if (!piece->init()) {
        delete piece;
        return nullptr;
    }
    piece->autorelease();
    return piece;
}

Decorative::~Decorative() = default;

bool Decorative::init() {
    // A missing picture leaves an empty image (the image view logs it): the
    // piece still has its handle and can be moved or dragged away.
    // Pictures of the pieces' atlas page where it has them, so that the pieces share one texture.
    DecorationAtlas::load();
    m_pImgDec = kiln::ui::ImageView::create(m_strFileName, pictureType(m_strFileName));
    m_pImgDec->setTouchEnabled(true);
    m_pImgDec->setSwallowTouches(true);
    m_pImgDec->setPropagateTouchEvents(false);
    m_pImgDec->addTouchEventListener([this](kiln::Ref* sender, kiln::ui::Widget::TouchEventType type) {
        imgDecCallBack(sender, type);
    });
    addChild(m_pImgDec, kPictureZOrder);

    m_pImgChange = kiln::ui::ImageView::create(kHandleIdle, pictureType(kHandleIdle));
    addChild(m_pImgChange, kHandleZOrder);

    m_pImgChangeTouch = kiln::ui::ImageView::create(kHandleHeld, pictureType(kHandleHeld));
    m_pImgChangeTouch->setTouchEnabled(true);
    m_pImgChangeTouch->setSwallowTouches(true);
    m_pImgChangeTouch->setPropagateTouchEvents(false);
    m_pImgChangeTouch->setOpacity(0);
    m_pImgChangeTouch->addTouchEventListener([this](kiln::Ref* sender, kiln::ui::Widget::TouchEventType type) {
        imgChangeCallBack(sender, type);
    });
    addChild(m_pImgChangeTouch, kHandleZOrder);

    m_fRadius = m_pImgChange->getContentSize().width / 2;

    if (m_pRegistry) {
        m_pRegistry->hideAllDecChange();
        m_pRegistry->push(this);
    }
    showImgChange();
    return true;
}

void Decorative::scheduleIdleTimer() {
    schedule([this](float dt) { hideImgChangeWhenOverIdleTime(dt); }, 0, kIdleTimerKey);
}

void Decorative::unscheduleIdleTimer() { unschedule(kIdleTimerKey); }

void Decorative::showImgChange() {
    if (m_bFalling) return;
    m_pImgChange->loadTexture(kHandleIdle, pictureType(kHandleIdle));
    m_pImgChange->setVisible(true);
    m_pImgChangeTouch->setVisible(true);
    scheduleIdleTimer();
    runImgChangeAction();
}

void Decorative::hideImgChange() {
    // Reset here so that the next time the ring is shown it gets the full idle time.
    m_fIdleTime = 0;
    m_pImgChange->stopAllActions();
    m_pImgChange->setVisible(false);
    m_pImgChangeTouch->setVisible(false);
    unscheduleIdleTimer();
}

void Decorative::runImgChangeAction() {
    // Showing the ring twice must not leave two wiggles adding up. One round turns it 10 degrees
    // and back in 0.4 seconds.
    m_pImgChange->stopActionByTag(kWiggleTag);
    kiln::Action* wiggle = kiln::RepeatForever::create(
        kiln::Sequence::create({kiln::RotateBy::create(0.2f, 10.0f), kiln::RotateBy::create(0.2f, -10.0f)}));
    wiggle->setTag(kWiggleTag);
    m_pImgChange->runAction(wiggle);
}

void Decorative::hideImgChangeWhenOverIdleTime(float dt) {
    m_fIdleTime += dt;
    if (m_fIdleTime >= kHandleIdleSeconds) hideImgChange();
}

kiln::Vec2 Decorative::toParentSpace(kiln::Vec2 world) const {
    kiln::Node* parent = getParent();
    return parent ? parent->convertToNodeSpace(world) : world;
}

void Decorative::imgDecCallBack(kiln::Ref*, kiln::ui::Widget::TouchEventType type) {
    if (!m_bCanTouch) return;
    using T = kiln::ui::Widget::TouchEventType;
    switch (type) {
    case T::BEGAN:
        SoundManage::getInstance()->playSound(SOUND_BUTTON);
        m_bIsTouching = true;
        m_drag.begin(this, m_pImgDec->getTouchBeganPosition());
        if (m_pRegistry) m_pRegistry->hideAllDecChange();
        m_pImgChange->loadTexture(kHandleHeld, pictureType(kHandleHeld));
        m_pImgChange->setVisible(true);
        break;
    case T::MOVED: {
        m_drag.move(m_pImgDec->getTouchMovePosition());
        checkCollision();
        break;
    }
    case T::ENDED:
    case T::CANCELED:
        m_bIsTouching = false;
        if (m_pRegistry) m_pRegistry->hideAllDecChange();
        showImgChange();
        break;
    }
}

void Decorative::imgChangeCallBack(kiln::Ref*, kiln::ui::Widget::TouchEventType type) {
    if (!m_pImgChange->isVisible() || !m_bCanTouch) return;
    using T = kiln::ui::Widget::TouchEventType;
    switch (type) {
    case T::BEGAN:
        // The idle timer rests during the drag, or the ring could vanish under the finger. It
        // starts again from zero when the finger lifts.
        unscheduleIdleTimer();
        m_fIdleTime = 0;
        // A new handle drag measures from where it starts, not from where the
        // last one ended (the piece may have been moved since).
        m_posLastMove = toParentSpace(m_pImgChangeTouch->getTouchBeganPosition());
        m_bHasLastMove = true;
        break;
    case T::MOVED: {
        kiln::Vec2 at = toParentSpace(m_pImgChangeTouch->getTouchMovePosition());
        // Scale and turn both measure from m_posLastMove, so it may be moved on only after both;
        // otherwise the two points would be equal and nothing would change.
        setScaleWithPos(at);
        setRotateWithPos(toParentSpace(m_pImgChangeTouch->getTouchBeganPosition()), at);
        m_posLastMove = at;
        m_bHasLastMove = true;
        break;
    }
    case T::ENDED:
    case T::CANCELED:
        scheduleIdleTimer();
        break;
    }
}

void Decorative::setScaleWithPos(kiln::Vec2 pos) {
    if (!m_bHasLastMove) return;
    kiln::Vec2 c = getPosition();
    float last = length(m_posLastMove - c);
    float now = length(pos - c);
    float s = getScale();
    // Close to the centre a tiny move would give a huge ratio, and a distance or scale of zero
    // would divide by zero.
    if (last < kMinHandleDistance || now < kMinHandleDistance || s <= 0) return;
    // The radius is the finger's distance as it would be at scale 1. At scale 1.5 with the finger
    // going from 150 to 165 it is 100, so the new scale is 1.65 before the clamp.
    m_fRadius = last / s;
    setScale(clampScale(now / m_fRadius));
}

void Decorative::setRotateWithPos(kiln::Vec2, kiln::Vec2 pos) {
    if (!m_bHasLastMove) return;
    kiln::Vec2 c = getPosition();
    kiln::Vec2 a = m_posLastMove - c;
    kiln::Vec2 b = pos - c;
    if (length(a) < kMinHandleDistance || length(b) < kMinHandleDistance) return;
    kiln::Vec2 d = b - a;
    // With x given first, the angle is 0 straight up and grows clockwise. Only its size is used
    // here; the sign of the turn comes from checkRotateDirection.
    float thetaA = std::atan2(a.x, a.y);
    float thetaB = std::atan2(b.x, b.y);
    float delta = std::fabs(std::fabs(thetaA) - std::fabs(thetaB));
    // The direction is worked out from the codes these two calls store, so they must come first.
    checkGestureType(d);
    checkQuadrant(b);
    checkRotateDirection(d);
    // Radians times 100 give the degrees to turn. From (0, 100) to (10, 100) the angle grows by
    // about 0.1, so the piece turns about 10 degrees, clockwise because the move goes right in the
    // upper right.
    float turn = 100.0f * delta;
    setRotation(getRotation() + (m_nRotateDirection == 0 ? turn : -turn));
}

// Codes the move: 0 right and up, 1 right and down, 2 left and up, 3 left and down. A zero counts
// as right or up.
void Decorative::checkGestureType(kiln::Vec2 d) {
    if (d.x >= 0) m_nGestureType = d.y >= 0 ? 0 : 1;
    else m_nGestureType = d.y >= 0 ? 2 : 3;
}

// Codes where the finger now is, seen from the centre. Points level with the centre count as
// upper, and points straight above or below it count as right.
void Decorative::checkQuadrant(kiln::Vec2 b) {
    if (b.y >= 0) m_nQuadrant = b.x >= 0 ? 0 : 1;
    else m_nQuadrant = b.x < 0 ? 2 : 3;
}

void Decorative::checkRotateDirection(kiln::Vec2 d) {
    const int cw = 0, ccw = 1;
    int dir = cw;
    switch (m_nQuadrant) {
    case 0:  // upper right
        switch (m_nGestureType) {
        // Clockwise here runs right and down. A move right and up mixes both ways, so the larger
        // part decides: (5, 3) is clockwise and (3, 5) is not.
        case 0: dir = d.x >= d.y ? cw : ccw; break;
        case 1: dir = cw; break;
        case 2: dir = ccw; break;
        default: dir = d.x >= d.y ? cw : ccw; break;
        }
        break;
    case 1:  // upper left
        switch (m_nGestureType) {
        case 0: dir = cw; break;
        // A move straight down has x 0 and is coded as right and down, but on the left side it
        // runs counterclockwise.
        case 1: dir = d.x == 0 ? ccw : cw; break;
        case 2: dir = -d.x > d.y ? ccw : cw; break;
        default: dir = ccw; break;
        }
        break;
    case 2:  // lower left
        switch (m_nGestureType) {
        // Clockwise here runs left and up, so a move right and up is clockwise only when up is the
        // larger part.
        case 0: dir = d.x >= d.y ? ccw : cw; break;
        case 1: dir = ccw; break;
        case 2: dir = cw; break;
        default: dir = d.x >= d.y ? ccw : cw; break;
        }
        break;
    default:  // lower right
        switch (m_nGestureType) {
        case 0: dir = ccw; break;
        // Straight down again has x 0, but on the right side it runs clockwise.
        case 1: dir = d.x == 0 ? cw : ccw; break;
        case 2: dir = -d.x >= d.y ? cw : ccw; break;
        default: dir = cw; break;
        }
        break;
    }
    m_nRotateDirection = dir;
}

// The scaled picture round the piece's position, with rotation left out. It is in the parent's
// space, so the collision surfaces must be too. A 100 by 60 picture at scale 1.5 and position
// (200, 300) gives a corner at (125, 255) and a size of 150 by 90.
kiln::Rect Decorative::getCheckRect() const {
    kiln::Size size = m_pImgDec->getContentSize();
    float s = getScale();
    kiln::Vec2 c = getPosition();
    return kiln::Rect(c.x - size.width * s / 2, c.y - size.height * s / 2, size.width * s, size.height * s);
}

kiln::Vec2 Decorative::getHandlePointInWorld(float angleDegrees) const {
    // The ring's touch band lies between the picture's edge and the ring's rim.
    kiln::Size pic = m_pImgDec->getContentSize();
    // Half the diagonal clears the picture's corners at any angle. A 60 by 80 picture gives 50,
    // and with a ring 140 wide the point lies at 60, midway to the rim at 70. A picture as big as
    // the ring leaves no band, so 0.9 of the rim is used.
    float inner = std::sqrt(pic.width * pic.width + pic.height * pic.height) / 2;
    float outer = m_pImgChangeTouch->getContentSize().width / 2;
    float r = inner < outer ? (inner + outer) / 2 : outer * 0.9f;
    // The piece's own rotation is taken off because convertToWorldSpace adds it again, so the
    // angle asked for is the one on screen, with 0 up and 90 to the right.
    float a = (angleDegrees - getRotation()) * kPi / 180.0f;
    kiln::Vec2 local = m_pImgChangeTouch->getPosition() + kiln::Vec2(r * std::sin(a), r * std::cos(a));
    return convertToWorldSpace(local);
}

void Decorative::checkCollision() {
    // With no surfaces set the piece cannot fall, and touching a single one is enough to hold it.
    if (m_vecRectCheckCollision.empty() || m_bFalling) return;
    kiln::Rect mine = getCheckRect();
    for (const kiln::Rect& surface : m_vecRectCheckCollision)
        if (mine.intersectsRect(surface)) return;
    fallDown();
}

void Decorative::fallDown() {
    if (m_bFalling) return;
    m_bFalling = true;
    // Off the list at once: a record taken during the fall must not keep it.
    if (m_pRegistry) m_pRegistry->forget(this);
    kiln::RefPtr<Decorative> keep(this);
    if (m_eDecorativeType == EDECORATIVE_ORNAMENT)
        kiln::NotificationCenter::instance().postNotification(kFallNotification, this);
    SoundManage::getInstance()->playSound(SOUND_ORNAMENTFALL);
    m_bCanTouch = false;
    m_bIsTouching = false;
    m_pImgDec->setTouchEnabled(false);
    m_pImgChangeTouch->setTouchEnabled(false);
    hideImgChange();
    runAction(kiln::Sequence::create(
        {kiln::Spawn::create({kiln::MoveBy::create(kFallSeconds, kiln::Vec2(0, -kFallDistance)),
                              kiln::FadeOut::create(kFallSeconds)}),
         kiln::CallFunc::create([this] {
             if (m_pRegistry) m_pRegistry->removeByObj(this);
         })}));
}

void Decorative::applyPinch(float factor, float degrees) {
    if (m_bFalling) return;
    // Factor and angle are checked separately, so a bad value in one does not block the other. The
    // factor multiplies the current scale within the same limits as the ring.
    if (std::isfinite(factor) && factor > 0) setScale(clampScale(getScale() * factor));
    // The remainder keeps its sign: 350 plus 20 becomes 10, and -350 minus 20 becomes -10.
    if (std::isfinite(degrees)) setRotation(std::fmod(getRotation() + degrees, 360.0f));
}
