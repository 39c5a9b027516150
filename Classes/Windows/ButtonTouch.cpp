#include "Windows/ButtonTouch.h"

#include "SoundManager/SoundManage.h"

namespace ButtonTouch {

void listenTouch(kiln::ui::Widget* widget,
                 std::function<void(kiln::Ref*, kiln::ui::Widget::TouchEventType)> callback) {
    if (!widget) return;
    widget->setTouchEnabled(true);
    widget->addTouchEventListener(std::move(callback));
}

bool buttonReleased(kiln::ui::Widget::TouchEventType type) {
    if (type == kiln::ui::Widget::TouchEventType::BEGAN) {
        SoundManage::getInstance()->stopSound();
        SoundManage::getInstance()->playSound(SOUND_BUTTON);
    }
    return type == kiln::ui::Widget::TouchEventType::ENDED;
}

}  // namespace ButtonTouch
