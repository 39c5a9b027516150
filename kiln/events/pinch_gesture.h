#pragma once
// Two fingers pinching and twisting (and, on the desktop, the mouse wheel) as
// one gesture, beside the one-touch dispatch: the first finger still drags as
// a one-touch event; this follows every finger and reports, for each move of
// the first two, how much farther apart they are (a factor) and how far the
// line between them turned (degrees, clockwise), about their midpoint.
//
//   int id = kiln::PinchGesture::instance().addListener(
//       [](kiln::Vec2 centre, float factor, float degrees) { /* scale, turn */ });
//   ...
//   kiln::PinchGesture::instance().removeListener(id);
#include <functional>
#include <vector>

#include "kiln/base/geometry.h"
#include "kiln/events/events_settings.h"

namespace kiln {

class PinchGesture {
public:
    using Listener = std::function<void(Vec2 centre, float factor, float degrees)>;
    // How much one wheel click grows (up) or shrinks (down).
    static constexpr float kWheelStep = events_settings::kWheelStep;

    static PinchGesture& instance();

    // A listener until removed; returns its id (never 0).
    int addListener(Listener listener);
    void removeListener(int id);
    size_t listenerCount() const { return listeners_.size(); }

    // What the platform reports, in design points; any finger id.
    void fingerDown(long long id, Vec2 at);
    void fingerMove(long long id, Vec2 at);
    void fingerUp(long long id);
    void cancelAll() { fingers_.clear(); }
    size_t fingerCount() const { return fingers_.size(); }
    // The wheel at `at`: `clicks` up (> 0) grows, down shrinks.
    void wheel(Vec2 at, float clicks);

    // One gesture step to every listener (a listener may remove itself).
    void dispatch(Vec2 centre, float factor, float degrees);

private:
    struct Finger {
        long long id;
        Vec2 at;
    };
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Finger> fingers_;
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace kiln
