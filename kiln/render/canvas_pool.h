#pragma once
// Canvases lent out again and again instead of made in the middle of play.
// Making a canvas costs the driver milliseconds (most of them the kernel
// handing it fresh memory) and on a phone's GPU a new render target in an
// interactive frame is a stall; so a screen that draws off-screen asks the
// pool, which keeps the framebuffer and texture of every canvas it lent once
// they are let go of, and lends them out again.
//
//     RefPtr<RenderTexture> board = CanvasPool::instance().take(640, 960);
//     ...
//     board = nullptr;  // its framebuffer and texture go back to the pool
//
// What take() hands out is a new RenderTexture node (nothing of the last
// user's position, scale or children) on a kept framebuffer, cleared to
// transparent, one point a pixel, filtering smoothly. The storage goes back
// when the node is destroyed, once nothing else holds its texture (a program
// sampling it keeps it off the free list until it lets go).
// reserve() makes canvases ahead, at start or in a quiet frame.
#include <vector>

#include "kiln/base/ref.h"
#include "kiln/render/texture2d.h"

namespace kiln {

class RenderTexture;

class CanvasPool {
public:
    static CanvasPool& instance();

    // Autoreleased, as RenderTexture::create; null when no canvas of that
    // size and format can be made (logged).
    RenderTexture* take(int pixelsWide, int pixelsHigh, PixelFormat format = PixelFormat::RGBA8888);
    // Makes canvases until `count` of this size and format are free.
    void reserve(int pixelsWide, int pixelsHigh, PixelFormat format, int count);

    int freeCount() const;
    // Every canvas the pool knows, lent or free.
    int size() const { return static_cast<int>(kept_.size()); }
    // Lets go of the free ones (memory is short, or a scene of other sizes comes).
    void dropFree();

private:
    friend class RenderTexture;
    struct Kept {
        unsigned fbo = 0;
        RefPtr<Texture2D> texture;
        int width = 0, height = 0;
        PixelFormat format = PixelFormat::RGBA8888;
        bool lent = false;
    };
    // A canvas of the pool's is destroyed: its storage is free again.
    void giveBack(unsigned fbo);
    // Storage of a new canvas made through the pool, lent from the start.
    void adopt(unsigned fbo, Texture2D* texture, int w, int h, PixelFormat format);
    bool isFree(const Kept& k) const;
    void trimFree();

    std::vector<Kept> kept_;
};

}  // namespace kiln
