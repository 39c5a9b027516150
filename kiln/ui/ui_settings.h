#pragma once
// The widgets' tunables in one place, each with why it is what it is.

namespace kiln::ui_settings {

// How far (points) a finger must travel before a touch on a scrolling layout
// counts as a drag and the widget under it loses its tap: more than a small
// child's finger wobbles during a tap, less than the shortest deliberate swipe.
constexpr float kDragThreshold = 10.0f;

// A page view's flick needs this much travel (points) besides its speed, so a
// quick tap that slides a little never turns the page.
constexpr float kFlickMinDistance = 30.0f;

// Seconds a page view takes to settle on a page after a flick or a turn:
// quick enough to feel like following the finger, slow enough to be seen.
constexpr float kPageTurnSeconds = 0.3f;

// The font a text widget uses when its layout names none (bundled, with its
// licence beside it, so every platform draws the same letters).
constexpr const char* kDefaultFontFile = "Fonts/DejaVuSans.ttf";

}  // namespace kiln::ui_settings
