#pragma once
// A picture inside a texture: the rectangle it occupies (pixels, y from the
// top of the texture), whether it is stored turned 90 degrees clockwise, and
// how it was trimmed (offset of its centre from the untrimmed centre, y up,
// and the untrimmed size).
#include "kiln/base/geometry.h"
#include "kiln/base/ref.h"
#include "kiln/render/texture2d.h"

namespace kiln {

class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);

    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture) { texture_ = texture; }
    // The picture's own (unturned) width and height at rect.origin.
    const Rect& getRect() const { return rect_; }
    void setRect(const Rect& rect) { rect_ = rect; }
    bool isRotated() const { return rotated_; }
    void setRotated(bool on) { rotated_ = on; }
    Vec2 getOffset() const { return offset_; }
    void setOffset(Vec2 offset) { offset_ = offset; }
    Size getOriginalSize() const { return originalSize_; }
    void setOriginalSize(Size size) { originalSize_ = size; }

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace kiln
