#pragma once
// The sound module's tunables in one place, each with why it is what it is.

namespace kiln::audio_settings {

// Mixer channels, so sound effects playing at once: a busy screen plays a
// loop, a few taps and a reward together, well under this; past it a new
// effect finds no free channel and is not heard.
constexpr int kChannelCount = 32;

}  // namespace kiln::audio_settings
