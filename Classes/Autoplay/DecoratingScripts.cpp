#include "Autoplay/DecoratingScripts.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "Autoplay/Autoplayer.h"
#include "Component/DecorativeManager.h"
#include "Windows/SelectCandleWin.h"
#include "Windows/WindowsManager.h"
#include "Windows/ZhuangshiWin.h"
#include "kiln/base/lcg48.h"
#include "kiln/events/event_dispatcher.h"
#include "kiln/events/pinch_gesture.h"

namespace DecoratingScripts {
namespace {

using StepState = Autoplayer::StepState;
using Step = Autoplayer::Step;

constexpr int kDragSteps = 20;
constexpr int kPinchSteps = 12;
constexpr long long kPinchFingerA = 9001;
constexpr long long kPinchFingerB = 9002;
constexpr int kTabFinger = 9003;

ZhuangshiWin* decorating() {
    return dynamic_cast<ZhuangshiWin*>(WindowsManager::getInstance()->findWindow(EWINDOW_ZHUANGSHI));
}

SelectCandleWin* candles() {
    return dynamic_cast<SelectCandleWin*>(WindowsManager::getInstance()->findWindow(EWINDOW_SELECT_CANDLE));
}

// With a count of 0 or less the answer is 0 and no number is drawn, which also avoids a remainder
// by zero.
int pick(int count) { return count > 0 ? static_cast<int>(kiln::gameRandom().next() % count) : 0; }

Step waitUntil(std::string what, std::function<bool()> done, double timeout = 15.0) {
    return {std::move(what), [done](Autoplayer&) { return done() ? StepState::Done : StepState::Waiting; }, timeout};
}

// The items of the list shown (tags in order).
std::vector<kiln::ui::Widget*> items(ZhuangshiWin* win) {
    std::vector<kiln::ui::Widget*> out;
    if (!win || !win->getCurPanel()) return out;
    for (kiln::Node* child : win->getCurPanel()->getChildren()) {
        auto* w = dynamic_cast<kiln::ui::Widget*>(child);
        // The panel's other children are left out by their tags, so an index counts only real
        // items.
        if (w && w->getTag() >= 400 && w->getTag() <= 799) out.push_back(w);
    }
    return out;
}

// The icon of `list` on the row of list icons the shown list carries, or false.
bool tabOf(ZhuangshiWin* win, EICECREAM_DECORATION_TYPE list, kiln::Vec2& out) {
    kiln::ui::Widget* panel = win->getCurPanel();
    kiln::ui::Widget* badge =
        panel ? kiln::ui::seekWidgetByName(panel, "Image_Badge_" + std::to_string(win->getCurList() + 1)) : nullptr;
    if (!badge || !Autoplayer::isShown(badge)) return false;
    kiln::Size s = badge->getContentSize();
    out = badge->convertToWorldSpace(
        kiln::Vec2(s.width * (static_cast<float>(list) + 0.5f) / ZhuangshiWin::kTabCount, s.height * 0.5f));
    return true;
}

// Taps item `choice` (modulo the list's length) of list `list`, once that list
// is shown; another list left shown (by a child's taps) is switched back by its icon.
Step tapItem(EICECREAM_DECORATION_TYPE list, int choice) {
    return {"tap an item of list " + std::to_string(list), [list, choice, frames = 0](Autoplayer& player) mutable {
                ZhuangshiWin* win = decorating();
                if (!win) return StepState::Waiting;
                if (win->getCurList() != list) {
                    kiln::Vec2 tab;
                    // Down and up at once: a tap's lift would wait behind this step.
                    if (++frames % 30 == 1 && tabOf(win, list, tab)) {
                        kiln::EventDispatcher& events = kiln::EventDispatcher::instance();
                        events.dispatchTouch(kiln::TouchPhase::Began, kTabFinger, tab);
                        events.dispatchTouch(kiln::TouchPhase::Ended, kTabFinger, tab);
                    }
                    return StepState::Waiting;
                }
                auto all = items(win);
                if (all.empty()) return StepState::Failed;
                player.tap(Autoplayer::centreOf(all[choice % all.size()]));
                return StepState::Done;
            }};
}

Step tapNext(EICECREAM_DECORATION_TYPE from) {
    return {"press next on list " + std::to_string(from), [from](Autoplayer& player) {
                ZhuangshiWin* win = decorating();
                // Tied to the list it leaves, so the press can't come while another list is
                // showing.
                if (!win || win->getCurList() != from || !win->getBtnNext()) return StepState::Waiting;
                player.tap(Autoplayer::centreOf(win->getBtnNext()));
                return StepState::Done;
            }};
}

// A point of the cake's top face, in world space: (u, v) in -1..1 across it.
kiln::Vec2 onCake(ZhuangshiWin* win, float u, float v) {
    kiln::ui::ImageView* cake = win->getImgCake();
    kiln::Size s = cake->getContentSize();
    // Across its range u covers 0.20 to 0.80 of the picture's width, and v covers 0.525 to 0.765
    // of its height. For a picture of 500 by 400, (1, -1) is the local point (400, 210).
    return cake->convertToWorldSpace(kiln::Vec2(s.width * (0.5f + 0.30f * u), s.height * (0.645f + 0.12f * v)));
}

Decorative* newestPiece() {
    auto& pieces = DecorativeManager::getInstance()->getPieces();
    // The manager keeps ownership, so the pointer is fetched anew in every step and not held
    // across frames. It is null when there are no pieces.
    return pieces.empty() ? nullptr : pieces.back().get();
}

// The piece must have a parent, since its position is in the parent's space.
kiln::Vec2 pieceCentre(Decorative* piece) { return piece->getParent()->convertToWorldSpace(piece->getPosition()); }

// Drags the newest piece from its centre to `where(win)`.
Step moveNewest(std::string what, std::function<kiln::Vec2(ZhuangshiWin*)> where) {
    return {std::move(what), [where](Autoplayer& player) {
                ZhuangshiWin* win = decorating();
                Decorative* piece = newestPiece();
                // Until the tapped item has become a piece there may be nothing to move, so this
                // waits.
                if (!win || !piece || !win->getImgCake()) return StepState::Waiting;
                // The target is worked out here, at the moment of the drag, so it follows the
                // cake's present place on the screen.
                player.queueDrag(pieceCentre(piece), where(win), kDragSteps);
                return StepState::Done;
            }};
}

// Turns the newest piece with its handle: from its right-hand side round to its lower right.
Step turnNewestByHandle(float degrees) {
    return {"turn a piece with its handle", [degrees](Autoplayer& player) {
                Decorative* piece = newestPiece();
                // The handle has to be showing before it can be taken hold of.
                if (!piece || !piece->getImgChange()->isVisible()) return StepState::Waiting;
                kiln::Vec2 from = piece->getHandlePointInWorld(90);
                kiln::Vec2 to = piece->getHandlePointInWorld(90 + degrees);
                // The finger goes in a straight line between the two handle points and not along
                // the arc, but the last move ends exactly on the second one.
                player.queueDrag(from, to, kDragSteps);
                return StepState::Done;
            }};
}

// Two fingers either side of the newest piece move apart by `factor`, turning a little.
Step pinchNewest(float factor, float degrees) {
    return {"scale a piece with two fingers", [factor, degrees](Autoplayer& player) {
                Decorative* piece = newestPiece();
                if (!piece) return StepState::Waiting;
                // The centre is read once and stays the middle of the whole gesture, even if the
                // piece shifts under the fingers.
                kiln::Vec2 c = pieceCentre(piece);
                const float r0 = 30;
                kiln::PinchGesture& gesture = kiln::PinchGesture::instance();
                gesture.fingerDown(kPinchFingerA, c + kiln::Vec2(-r0, 0));
                gesture.fingerDown(kPinchFingerB, c + kiln::Vec2(r0, 0));
                // Queued from inside a tick, so the movement starts on the next frame, after both
                // fingers are down.
                player.queue(Step{"move the two fingers", [c, r0, factor, degrees, i = 0](Autoplayer&) mutable {
                                      kiln::PinchGesture& g = kiln::PinchGesture::instance();
                                      ++i;
                                      float t = static_cast<float>(i) / kPinchSteps;
                                      // The distance from the centre grows evenly from 30 to 30
                                      // times the factor. With a factor of 1.25 it is 33.75 after
                                      // 6 of the 12 moves and 37.5 at the end, so the fingers go
                                      // from 60 to 75 points apart.
                                      float r = r0 * (1 + (factor - 1) * t);
                                      // Converts to radians, with the sign turned round so that
                                      // positive degrees run clockwise when y points up.
                                      float a = -degrees * t * 3.14159265f / 180.0f;
                                      kiln::Vec2 d(r * std::cos(a), r * std::sin(a));
                                      // The fingers stay on opposite sides of the centre, so only
                                      // the spread and the angle change and the midpoint stands
                                      // still.
                                      g.fingerMove(kPinchFingerA, c - d);
                                      g.fingerMove(kPinchFingerB, c + d);
                                      if (i < kPinchSteps) return StepState::Waiting;
                                      // Both fingers lift in the same tick as the last move, so
                                      // none is left down for the next step.
                                      g.fingerUp(kPinchFingerA);
                                      g.fingerUp(kPinchFingerB);
                                      return StepState::Done;
                                  }});
                return StepState::Done;
            }};
}

Step waitSettled(std::string what) {
    return waitUntil(std::move(what), [] {
        for (auto& piece : DecorativeManager::getInstance()->getPieces())
            if (piece->getIsTouching()) return false;
        return true;
    });
}

}  // namespace

void queueDecoratingSteps(Autoplayer& player) {
    // Where each kept piece goes: left or right of the middle, so that the
    // newest piece in the middle is never under an older one.
    float side = pick(2) ? 1.0f : -1.0f;
    // Each of these is one of -0.8, -0.4, 0, 0.4 and 0.8. The order of the draws here and below is
    // part of what a seed means: moving, adding or removing one changes the choices after it.
    float v1 = (pick(5) - 2) * 0.4f, v2 = (pick(5) - 2) * 0.4f, v3 = (pick(5) - 2) * 0.4f;
    int base = pick(5), cream1 = pick(7), cream2 = pick(7), fruit = pick(6), fallen = pick(6), ornament = pick(7);
    // Gives 40, 55, 70 or 85 degrees.
    float turn = 40.0f + pick(4) * 15.0f;

    player.queue(Autoplayer::waitSeconds(1.0));
    player.queue(tapItem(EDECORATION_LIST_CAKE_BASE, base));
    player.queue(Autoplayer::waitSeconds(0.5));
    player.queue(tapNext(EDECORATION_LIST_CAKE_BASE));

    // Two cream flowers: one moved to a side, one turned with its handle and moved to the other side.
    player.queue(tapItem(EDECORATION_LIST_CREAM, cream1));
    player.queue(Autoplayer::waitSeconds(0.3));
    player.queue(moveNewest("move a cream flower", [side, v1](ZhuangshiWin* w) { return onCake(w, side, v1); }));
    player.queue(waitSettled("the flower is let go"));
    // An equal second draw moves on by one, so that the two flowers differ. In a list of seven,
    // two draws of 6 become items 6 and 0.
    player.queue(tapItem(EDECORATION_LIST_CREAM, cream2 == cream1 ? cream2 + 1 : cream2));
    player.queue(Autoplayer::waitSeconds(0.3));
    player.queue(turnNewestByHandle(turn));
    player.queue(Autoplayer::waitSeconds(0.2));
    // The negated side puts this flower across from the first one.
    player.queue(moveNewest("move the turned flower", [side, v2](ZhuangshiWin* w) { return onCake(w, -side, v2); }));
    player.queue(waitSettled("the turned flower is let go"));
    player.queue(tapNext(EDECORATION_LIST_CREAM));

    // A fruit scaled with two fingers and left in the middle; another dragged off the cake.
    player.queue(tapItem(EDECORATION_LIST_FRUIT, fruit));
    player.queue(Autoplayer::waitSeconds(0.3));
    // This draw also happens while queueing, after all those above, and gives a factor of 1.25,
    // 1.35 or 1.45.
    player.queue(pinchNewest(1.25f + 0.1f * pick(3), 10.0f));
    player.queue(Autoplayer::waitSeconds(0.2));
    player.queue(moveNewest("move the scaled fruit", [v3](ZhuangshiWin* w) { return onCake(w, 0, -1.0f + v3 * 0.3f); }));
    player.queue(waitSettled("the fruit is let go"));
    player.queue(tapItem(EDECORATION_LIST_FRUIT, fallen));
    player.queue(Autoplayer::waitSeconds(0.3));
    // Filled when the counting step runs and read by the later wait, so both functions share it by
    // pointer.
    auto kept = std::make_shared<size_t>(0);
    // The count comes after the pause, so it is meant to include the fruit about to be dragged
    // away. The condition holds at once, and the step takes a single tick.
    player.queue(waitUntil("count the pieces", [kept] {
        *kept = DecorativeManager::getInstance()->size();
        return true;
    }));
    player.queue(moveNewest("drag a fruit off the cake", [](ZhuangshiWin* w) {
        kiln::ui::ImageView* cake = w->getImgCake();
        // The point lies 120 points to the left of the cake picture's edge, half way up.
        return cake->convertToWorldSpace(kiln::Vec2(-120, cake->getContentSize().height * 0.5f));
    }));
    player.queue(waitUntil("the fruit falls away", [kept] {
        // Passes when exactly one piece has gone: a count of 4 waits for 3. Adding on the left
        // avoids taking 1 from an unsigned count that could be 0.
        return DecorativeManager::getInstance()->size() + 1 == *kept;
    }));
    player.queue(Autoplayer::waitSeconds(0.7));
    // Takes the item after the one that was dropped, wrapping to the first at the end of the list.
    player.queue(tapItem(EDECORATION_LIST_FRUIT, fallen + 1));
    player.queue(Autoplayer::waitSeconds(0.3));
    player.queue(moveNewest("move a second fruit", [side](ZhuangshiWin* w) { return onCake(w, -side * 0.5f, 0.9f); }));
    player.queue(waitSettled("the second fruit is let go"));
    player.queue(tapNext(EDECORATION_LIST_FRUIT));

    // An ornament, put near the front of the cake.
    player.queue(tapItem(EDECORATION_LIST_ORNAMENT, ornament));
    player.queue(Autoplayer::waitSeconds(0.3));
    // The height setting stays close to the edge of the usual range, from 0.84 to 1.16 depending
    // on v1.
    player.queue(moveNewest("move an ornament", [side, v1](ZhuangshiWin* w) { return onCake(w, side * 0.45f, 1.0f - v1 * 0.2f); }));
    player.queue(waitSettled("the ornament is let go"));
    player.queue(Autoplayer::waitSeconds(0.5));
    player.queue(tapNext(EDECORATION_LIST_ORNAMENT));
}

void queueCandleSteps(Autoplayer& player) {
    // Drawn before the candle window is looked at, so the number is reduced to the real list
    // length when it is used: 7 with five candles gives index 2.
    int choice = pick(8);
    player.queue(Autoplayer::waitSeconds(1.0));
    player.queue({"drag a candle onto the cake", [choice](Autoplayer& p) {
                      SelectCandleWin* win = candles();
                      if (!win || win->getCandles().empty()) return StepState::Waiting;
                      kiln::ui::Widget* candle = win->getCandles()[choice % win->getCandles().size()];
                      kiln::ui::Widget* target = win->getImgCandle();
                      if (!target) return StepState::Failed;
                      // Converting the anchor's local offset gives the world position of the
                      // target's anchor, whatever its size.
                      kiln::Vec2 to = target->convertToWorldSpace(target->getAnchorPointInPoints());
                      p.queueDrag(Autoplayer::centreOf(candle), to, kDragSteps);
                      return StepState::Done;
                  }});
    player.queue(waitUntil("the candle stands on the cake", [] {
        SelectCandleWin* win = candles();
        // All of these must hold in one frame: the placing flag is down, and both the candle on
        // the cake and the next button are visible.
        return win && !win->getIsPlaced() && win->getImgCandle() && win->getImgCandle()->isVisible() &&
               win->getBtnNext() && win->getBtnNext()->isVisible();
    }));
    player.queue(Autoplayer::waitSeconds(0.5));
    player.queue(Autoplayer::tapWhenShown("Button_Next"));
}

}  // namespace DecoratingScripts
