#pragma once
// What the fridge desk and the pouring screen share: both set ingredient
// actors on the placeholders of their layout, drag them with one finger,
// hide their return button together with the menu bar's list while an
// ingredient is handled, leave the return button out of the photo, and
// click their next and return buttons in the same way.
#include <functional>

#include "Windows/ButtonTouch.h"
#include "kiln/core/director.h"
#include "kiln/events/event_dispatcher.h"
#include "kiln/events/event_listener.h"
#include "kiln/ui/widget.h"

class SkHand;
class SktMaterialBase;

namespace MaterialScreen {

// The buttons' touch answers (ButtonTouch), here too for these screens' code.
using ButtonTouch::buttonReleased;
using ButtonTouch::listenTouch;

// Stretches the placeholder's position by (SCALE_W, SCALE_H), then sets the
// actor of its kind (its tag) on it: added to `layout` if it is not there
// yet, placed and homed at the placeholder's world position, tagged with the
// kind and scaled as the placeholder. Null when the kind has no actor.
SktMaterialBase* placeMaterial(kiln::Node* placeholder, kiln::Node* layout);

// The return button and the menu bar's list, hidden or shown together.
void showReturnAndMenuList(kiln::ui::Widget* returnButton, bool show);

// The endless drag hint from one invisible marker to another (nothing once
// the hand's move flag is set, or without the hand or a marker).
void playEndlessDragHint(SkHand* hand, kiln::ui::Widget* from, kiln::ui::Widget* to);

// A one-finger listener that swallows the touches it claims, registered with
// scene-graph priority on `target`, calling the screen's four touch handlers.
template <class Screen>
void addOneTouchListener(Screen* screen, kiln::Node* target) {
    auto* listener = kiln::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [screen](kiln::Touch* t, kiln::Event* e) { return screen->onTouchBegan(t, e); };
    listener->onTouchMoved = [screen](kiln::Touch* t, kiln::Event* e) { screen->onTouchMoved(t, e); };
    listener->onTouchEnded = [screen](kiln::Touch* t, kiln::Event* e) { screen->onTouchEnded(t, e); };
    listener->onTouchCancelled = [screen](kiln::Touch* t, kiln::Event* e) { screen->onTouchCancelled(t, e); };
    kiln::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(listener, target);
}

// The photo of these screens leaves out the return button only, and gives
// it back as it was (a hidden one stays hidden).
class ReturnButtonPhoto {
public:
    void photoSetting(kiln::ui::Widget* returnButton, bool show);

private:
    bool m_bReturnShown = false;
};

}  // namespace MaterialScreen
