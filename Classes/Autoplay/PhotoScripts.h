#pragma once
// The built-in player on the finished-cake screen takes a photo and saves it:
// camera, the photo window's save button, then the message that answers
// (saved, or could not be saved: both are fine for the run), its OK, and the
// window's cross. Saving needs no grown-ups' check (only sharing and links
// out do). The screen's own steps go on after these.
class Autoplayer;

namespace PhotoScripts {

void queuePhotoSteps(Autoplayer& player);

}  // namespace PhotoScripts
