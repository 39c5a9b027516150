#pragma once
// The events module's tunables in one place, each with why it is what it is.

namespace kiln::events_settings {

// How much one click of the desktop mouse wheel grows (up) or shrinks (down)
// a pinch: ten percent, so a few clicks make a clear change and one is never
// a jump.
constexpr float kWheelStep = 1.1f;

// Two fingers closer than this many points give no measurable turn or ratio:
// a span that small is the touch screen's noise, and dividing by it would
// turn a twitch into a huge zoom.
constexpr float kMinPinchSpan = 1.0f;

}  // namespace kiln::events_settings
