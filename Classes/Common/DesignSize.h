#pragma once
// The design area every window is laid out in. Artwork is drawn for 640 x 960;
// the design area has the screen's aspect ratio (kept within 1:3 and 4:3, the
// view letterboxing a screen beyond them) and is never smaller than 640 x 960
// in either direction. Hand-placed coordinates are multiplied by (SCALE_W,
// SCALE_H); full-screen backdrops are fitted to the area without being
// stretched (Windows/Scenery.h).

extern float DEFAULT_W;
extern float DEFAULT_H;
extern float SCALE_W;
extern float SCALE_H;

constexpr float kNarrowestAspect = 1.0f / 3.0f;  // width over height
constexpr float kWidestAspect = 4.0f / 3.0f;

struct DesignSize {
    float width = 640;
    float height = 960;
    float scaleW = 1;
    float scaleH = 1;
};

// The design size for a screen of w x h pixels: wider than 2:3 keeps the
// height 960, 2:3 or narrower keeps the width 640; an aspect beyond 1:3 or 4:3
// is taken as that bound.
DesignSize computeDesignSize(float screenW, float screenH);
// Sets DEFAULT_W, DEFAULT_H, SCALE_W and SCALE_H from the screen size.
void applyDesignSize(float screenW, float screenH);

// Chooses the picture set (1x or 2x) and the text resolution for a screen that
// shows `pixelsPerPoint` pixels per design point; again whenever that changes.
void applyScreenResolution(float pixelsPerPoint);
