#pragma once
// One finger (or the mouse) on the screen, in design points.
#include "kiln/base/geometry.h"
#include "kiln/base/ref.h"

namespace kiln {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Touch : public Ref {
public:
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    void begin(int id, Vec2 at) { id_ = id; location_ = previous_ = start_ = at; }
    void moveTo(Vec2 at) { previous_ = location_; location_ = at; }

private:
    int id_ = 0;
    Vec2 location_, previous_, start_;
};

// Handed to listeners with each touch or key; a listener may stop it from
// reaching the listeners behind.
class Event {
public:
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

enum class KeyCode { Unknown, Back, Menu, Enter, Space };

}  // namespace kiln
