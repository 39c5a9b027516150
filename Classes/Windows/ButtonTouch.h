#pragma once
// How the game's buttons and touchable pictures answer a finger: made
// touchable with a callback, and for the next and return buttons the kept
// sound effect stopped and the click played as the touch begins.
#include <functional>

#include "kiln/ui/widget.h"

namespace ButtonTouch {

// Makes the widget touchable and gives it the callback. Nothing for null.
void listenTouch(kiln::ui::Widget* widget, std::function<void(kiln::Ref*, kiln::ui::Widget::TouchEventType)> callback);

// For the next and return buttons: as the touch begins, the kept sound
// effect stops and the click plays. True when the touch ends inside the
// button (the moment the button acts).
bool buttonReleased(kiln::ui::Widget::TouchEventType type);

}  // namespace ButtonTouch
