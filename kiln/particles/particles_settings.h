#pragma once
// The particles module's tunables in one place, each with why it is what it is.
#include <cstddef>

namespace kiln::particles_settings {

// Quads of one system sent to the renderer in one submission: 4096 quads are
// 16384 vertices, well inside what 16-bit indices reach, and a burst of the
// most a file may ask for still goes in a handful of submissions.
constexpr size_t kQuadsPerSubmission = 4096;

// The most particles a file may ask for (maxParticles): ours ask for at most
// 150; a damaged or hostile file asking for millions is refused rather than
// allowed to take the memory and the frames.
constexpr int kMaxParticles = 100000;

}  // namespace kiln::particles_settings
