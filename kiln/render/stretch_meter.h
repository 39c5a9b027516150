#pragma once
// How stretched the pictures are that the game draws: for --stats, the largest
// difference, in percent, between the x and y scale any picture was drawn at.
// A picture is counted by the least stretch it was ever drawn with, so one that
// is squashed for a moment on purpose (a tap's jelly, a piece the player
// pinches) and otherwise drawn true counts as true, while a backdrop drawn
// stretched for as long as it is shown counts as stretched. A picture's record
// ends when it is destroyed (its least stretch joins the finished ones), so a
// new picture made where a freed one lived starts a record of its own. Off by
// default: noting costs a map lookup a picture a frame.
#include <map>

namespace kiln {

struct AffineTransform;

class StretchMeter {
public:
    static StretchMeter& instance();

    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    // `picture` (any stable identity: the node drawing it) drawn with the x and
    // y scales `scaleX`, `scaleY` (points on screen per point of the picture).
    void note(const void* picture, float scaleX, float scaleY);
    // The same for a picture drawn by `world` after scaling it by (sx, sy).
    void note(const void* picture, const AffineTransform& world, float sx = 1, float sy = 1);
    // `picture` is gone: its record is closed (nothing when it was never drawn).
    // Done even while off, so a record made before never passes to a picture made later at the same address.
    void forget(const void* picture);
    // The largest stretch so far, in percent (0 when nothing was drawn stretched).
    float worstPercent() const;
    void reset() {
        least_.clear();
        worstFinished_ = 0;
    }

private:
    bool enabled_ = false;
    std::map<const void*, float> least_;  // per living picture, the least stretch it was drawn with
    float worstFinished_ = 0;             // the largest of the destroyed pictures' least stretches
};

}  // namespace kiln
