/*
 * Builds autoreleased frames; the short create() forwards to the full one as an unturned,
 * untrimmed picture, with zero offset and the rectangle's size as its original size.
 */
#include "kiln/render/sprite_frame.h"

namespace kiln {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    return create(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize) {
    auto* frame = makeAutoreleased<SpriteFrame>();
    frame->texture_ = texture;
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    frame->originalSize_ = originalSize;
    return frame;
}

}  // namespace kiln
