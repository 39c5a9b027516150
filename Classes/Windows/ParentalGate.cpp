#include "Windows/ParentalGate.h"

#include "SoundManager/SaveManage.h"
#include "Windows/ParentalGateWin.h"
#include "kiln/base/log.h"
#include "kiln/base/ref.h"
#include "kiln/core/director.h"
#include "kiln/core/scene.h"

namespace {

// The open check. Kept by a reference, so a check whose scene was replaced
// under it can still be asked whether it runs; never destroyed.
kiln::RefPtr<ParentalGateWin>& openGate() {
    static auto* gate = new kiln::RefPtr<ParentalGateWin>();
    return *gate;
}

}  // namespace

void ParentalGate::ask(std::function<void()> onPass) {
    if (!isEnabled()) {
        if (onPass) onPass();
        return;
    }
    if (current()) {
        kiln::logInfo("ParentalGate: a check is already open; this one is not asked");
        return;
    }
    kiln::Scene* scene = kiln::Director::instance().getRunningScene();
    if (!scene) {
        kiln::logWarning("ParentalGate: no running scene to show the check on; nothing happens");
        return;
    }
    ParentalGateWin* gate = ParentalGateWin::create([onPass](bool passed) {
        openGate() = nullptr;
        kiln::logInfo("ParentalGate: %s", passed ? "passed" : "not passed; nothing happens");
        if (passed && onPass) onPass();
    });
    if (!gate) {
        // Without its window nobody can pass: the way out stays shut.
        kiln::logError("ParentalGate: the check could not be made (%s); nothing happens", ParentalGateWin::kLayoutFile);
        return;
    }
    scene->addChild(gate, ParentalGateWin::kZOrder);
    openGate() = gate;
}

bool ParentalGate::isEnabled() { return SaveManage::getInstance()->getSave(SAVE_IS_PARENTAL_GATE_ON, true); }

void ParentalGate::setEnabled(bool enabled) {
    SaveManage::getInstance()->setSave(SAVE_IS_PARENTAL_GATE_ON, enabled);
}

ParentalGateWin* ParentalGate::current() {
    // A gate that left the scene without finishing (its scene was replaced) is gone.
    kiln::RefPtr<ParentalGateWin>& gate = openGate();
    if (gate && (!gate->isRunning() || gate->isClosing())) gate = nullptr;
    return gate.get();
}
