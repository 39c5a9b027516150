#pragma once
// The design area every window is laid out in. Artwork is drawn for 640 x 960;
// the design area has the screen's aspect ratio and is never smaller than
// 640 x 960 in either direction. Full-screen backgrounds are scaled by
// (SCALE_W, SCALE_H) and hand-placed coordinates are multiplied by them.

extern float DEFAULT_W;
extern float DEFAULT_H;
extern float SCALE_W;
extern float SCALE_H;

struct DesignSize {
    float width = 640;
    float height = 960;
    float scaleW = 1;
    float scaleH = 1;
};

// The design size for a screen of w x h pixels: wider than 2:3 keeps the
// height 960, 2:3 or narrower keeps the width 640.
DesignSize computeDesignSize(float screenW, float screenH);
// Sets DEFAULT_W, DEFAULT_H, SCALE_W and SCALE_H from the screen size.
void applyDesignSize(float screenW, float screenH);

// Chooses the picture set (1x or 2x) and the text resolution for a screen that
// shows `pixelsPerPoint` pixels per design point; again whenever that changes.
void applyScreenResolution(float pixelsPerPoint);
