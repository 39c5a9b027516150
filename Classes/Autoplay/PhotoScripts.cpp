/*
 * Takes the run through one photo: it opens the photo window, saves, answers the message box and
 * closes the window. Taps alternate with waits that look at the windows really on screen, so each
 * tap comes only after the screen before it has appeared or gone. The message box must be closed
 * before the window's cross is tapped.
 */
#include "Autoplay/PhotoScripts.h"

#include <functional>
#include <memory>
#include <string>

#include "Autoplay/Autoplayer.h"
#include "Config/MessageTbl.h"
#include "Windows/MessageBoxWin.h"
#include "Windows/ShareWindow.h"
#include "Windows/WindowsManager.h"
#include "kiln/base/log.h"
#include "kiln/core/director.h"
#include "kiln/core/scene.h"

namespace PhotoScripts {
namespace {

using StepState = Autoplayer::StepState;

// The photo window on screen, or null.
ShareWindow* photoWindow() {
    // A window that is registered but not running counts as absent, so the waits follow what is on
    // screen.
    auto* win = dynamic_cast<ShareWindow*>(WindowsManager::getInstance()->findWindow(EWINDOW_SHARE));
    return win && win->isRunning() ? win : nullptr;
}

// The open message box, or null.
MessageBoxWin* openBox() {
    kiln::Scene* scene = kiln::Director::instance().getRunningScene();
    if (!scene) return nullptr;
    // Message boxes are looked for among the scene's direct children. One that is already closing
    // is passed over, so the wait for it to close ends as the closing begins.
    for (kiln::Node* child : scene->getChildren()) {
        auto* box = dynamic_cast<MessageBoxWin*>(child);
        if (box && !box->isClosing()) return box;
    }
    return nullptr;
}

Autoplayer::Step waitUntil(std::string what, std::function<bool()> done, double timeout = 10.0) {
    return {std::move(what), [done](Autoplayer&) { return done() ? StepState::Done : StepState::Waiting; }, timeout};
}

}  // namespace

void queuePhotoSteps(Autoplayer& player) {
    player.queue(Autoplayer::waitSeconds(1.0));
    player.queue(Autoplayer::tapWhenShown("Button_Camera"));
    player.queue(waitUntil("the photo window opens", [] { return photoWindow() != nullptr; }));
    // Long enough for the screenshot of the photo window to settle.
    player.queue(Autoplayer::waitSeconds(1.0));
    player.queue(Autoplayer::tapWhenShown("Button_photos"));
    // The outcome is read from the box's text, compared with the message table. Either known text
    // ends the wait, and a box with another text leaves it waiting until the timeout.
    player.queue(waitUntil("the photo is saved, or said not to be", [] {
        MessageBoxWin* box = openBox();
        if (!box || !box->getTextMsg()) return false;
        const std::string& text = box->getTextMsg()->getString();
        MessageTbl* messages = MessageTbl::getInstance();
        if (text == messages->getStringByID(2)) {
            ShareWindow* win = photoWindow();
            // The window may be gone by now, so the path is replaced by a question mark then.
            kiln::logInfo("autoplay: the photo is saved to %s", win ? win->getCapturePath().c_str() : "?");
            return true;
        }
        if (text == messages->getStringByID(ShareWindow::kSaveFailedMessageId)) {
            kiln::logWarning("autoplay: the photo could not be saved; going on");
            return true;
        }
        return false;
    }));
    // The box takes touches once it has popped in.
    player.queue(Autoplayer::waitSeconds(0.5));
    player.queue(Autoplayer::tapWhenShown("Button_Ok"));
    player.queue(waitUntil("the message box closes", [] { return openBox() == nullptr; }));
    player.queue(Autoplayer::tapWhenShown("Button_close"));
    player.queue(waitUntil("the photo window closes", [] { return photoWindow() == nullptr; }));
}

}  // namespace PhotoScripts
