#pragma once
// The grown-ups' check in front of everything that leaves the game (links to
// the store or a browser, sharing a photo). A young child cannot pass it by
// chance: a sum is written in words ("seven plus eight"), and the answer has
// to be picked from three numbers and held for three seconds. A wrong answer
// says "try again" with a new question; a second wrong answer, the close cross
// or the back key closes the check and nothing happens.
//
//   ParentalGate::ask([self] { SDKHelper::getInstance()->openUrl(url.c_str()); });
//
// The check is on unless a grown-up turned it off; the setting is kept with the
// sound switch (SaveManage) and survives a restart. Main thread only.
#include <functional>

class ParentalGateWin;

class ParentalGate {
public:
    // Shows the check over the running scene (above everything, swallowing
    // every touch) and calls `onPass` only after a grown-up passed it. When the
    // check is off, `onPass` runs at once. While a check is open, a second ask
    // is ignored (its `onPass` never runs).
    static void ask(std::function<void()> onPass);
    static bool isEnabled();
    // Saved at once.
    static void setEnabled(bool enabled);

    // The check on screen now, or null. The autoplay and the tests read the
    // question from it (ParentalGateWin::getAnswerButtonName) and then hold
    // that button through the real touch path.
    static ParentalGateWin* current();
};
