#pragma once
// What the window registry hands every window it makes: the way along the
// scene sequence and the message box. A window so needs to know neither the
// registry nor the sequence, and each stays above what it uses.
#include <string>

class MessageBoxWin;
class SceneNavigator;

class WindowHost {
public:
    virtual ~WindowHost() = default;
    virtual SceneNavigator& scenes() = 0;
    // A new message box showing `text` with the buttons of `type` (EMSG_BOX_TYPE); null when none could be made.
    virtual MessageBoxWin* showMsgBox(const std::string& text, int type) = 0;
};
