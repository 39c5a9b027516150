#pragma once
// The built-in player passes the grown-ups' check as a grown-up would, through
// the touch path: it reads the sum from the open check
// (ParentalGate::current()->getAnswerButtonName()), puts a finger on that
// answer button's live centre, holds it for the check's hold time and lifts it.
class Autoplayer;

namespace GateScripts {

// Queue right after the tap that asks the check (share, a link out). Waits up
// to a few seconds for the check to open; when the check is turned off it is
// done at once. It fails when the check is still open after the hold.
void queuePassGate(Autoplayer& player);

}  // namespace GateScripts
