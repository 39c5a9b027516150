#pragma once
// An off-screen canvas: a framebuffer object with a texture of a given pixel
// size and format. Between begin() and end() everything the renderer draws
// lands in it, with one design point per pixel from the design origin (a node
// at world (x, y) lands at pixel (x, y) from the canvas's bottom-left).
// begin/end nest: end() gives back the previous target and viewport.
//
// The canvas texture holds its bottom row first, so a plain Sprite of
// getTexture() shows it upside down; getSprite() is flipped to show it the
// right way up. As a node, the render texture draws that sprite centred on
// its position.
#include <string>
#include <vector>

#include "kiln/base/color.h"
#include "kiln/core/node.h"
#include "kiln/render/image.h"
#include "kiln/render/render_settings.h"
#include "kiln/render/sprite.h"
#include "kiln/render/texture2d.h"

namespace kiln {

class RenderTexture : public Node {
public:
    // Null when the size is not possible or the GL driver refuses the format (logged).
    // A new canvas each time: one wanted during play comes from CanvasPool.
    static RenderTexture* create(int pixelsWide, int pixelsHigh, PixelFormat format = PixelFormat::RGBA8888);

    RenderTexture() = default;
    ~RenderTexture() override;
    bool initWithSize(int pixelsWide, int pixelsHigh, PixelFormat format);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    bool isDrawing() const { return drawing_ > 0; }
    // Clears to the colour (straight alpha, stored premultiplied); works inside or outside begin/end.
    void clear(float r, float g, float b, float a);
    // Draws `node` and its children with its own transform (its parents' are
    // not applied); wraps itself in begin/end when called outside them.
    void drawNode(Node* node);

    // Reads the canvas into an autoreleased Image, premultiplied RGBA; with
    // `flipRows` row 0 is the canvas's top (as pictures are stored). Null on failure.
    Image* createImage(bool flipRows = true);
    // The pixels as the canvas keeps them, bottom row first, with their
    // format: 2 bytes (packed 5-6-5) each for an RGB565 canvas where the
    // driver reads that back as it is, else 4 (RGBA). No conversion, so the
    // rest can be done off this thread (see Image::initWithRgb565).
    bool readNativePixels(std::vector<uint8_t>& out, PixelFormat& format);
    // The same into a caller's buffer (w*h*4 bytes), without allocating when it is big enough.
    bool readPixels(std::vector<uint8_t>& rgba, bool flipRows = true);
    // Only the pixels of the rectangle (x, y, w, h), counted from the canvas's
    // bottom-left, into w*h*4 bytes, bottom row first (as GL keeps them).
    // False (logged) when the rectangle does not lie wholly on the canvas.
    bool readPixelsRect(int x, int y, int w, int h, std::vector<uint8_t>& rgba);
    // PNG for ".png", JPEG for ".jpg"/".jpeg", written atomically under the
    // writable directory ("cc.png" and "/cc.png" both give <writable>/cc.png;
    // names with ".." are refused). False on failure (logged).
    bool saveToFile(const std::string& name, bool withAlpha = true);
    // The same to exactly `path` (e.g. a photo path the host gave).
    bool saveToFilePath(const std::string& path, bool withAlpha = true);

    Texture2D* getTexture() const { return texture_.get(); }
    Sprite* getSprite() const { return sprite_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // The area, in points, that the canvas's pixels show when drawn into (by
    // default one point a pixel): a canvas of the screen's pixels can hold a
    // picture of the whole design area as sharp as the screen shows it.
    void setPointSize(const Size& points) { points_ = points; }
    Size getPointSize() const;
    PixelFormat getPixelFormat() const { return format_; }

private:
    friend class CanvasPool;
    bool readInto(uint8_t* rgba, bool flipRows);
    // Takes `fbo` (drawing into `texture`) as this canvas's own.
    void attach(unsigned fbo, Texture2D* texture, PixelFormat format);

    unsigned fbo_ = 0;
    int width_ = 0;
    int height_ = 0;
    Size points_;  // zero: one point a pixel
    PixelFormat format_ = PixelFormat::RGBA8888;
    RefPtr<Texture2D> texture_;
    Sprite* sprite_ = nullptr;  // a child
    std::vector<int> previousFbos_;
    int drawing_ = 0;
    // Lent by the CanvasPool: the framebuffer goes back to it, not to GL.
    bool fromPool_ = false;
};

}  // namespace kiln
