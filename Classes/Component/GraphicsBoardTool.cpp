/*
 * Keeps a stack of canvas snapshots for one board. Pushing reads the canvas back through an image
 * and a texture into a sprite, and popping hands the newest sprite to the board's ReplaceDisplay.
 */
#include "Component/GraphicsBoardTool.h"

#include "Component/GraphicsBoard.h"
#include "kiln/render/image.h"
#include "kiln/render/texture2d.h"

GraphicsBoardTool::GraphicsBoardTool(GraphicsBoard* board) : board_(board) {}

bool GraphicsBoardTool::PushRender() {
    kiln::RenderTexture* canvas = board_ ? board_->render_texture() : nullptr;
    if (!canvas) return false;
    // Top row first, as a picture: a sprite of it drawn onto the canvas lands the right way up.
    kiln::Image* image = canvas->createImage(true);
    kiln::Texture2D* texture = image ? kiln::Texture2D::createWithImage(image) : nullptr;
    kiln::Sprite* snapshot = texture ? kiln::Sprite::createWithTexture(texture) : nullptr;
    if (!snapshot) return false;
    renders_.emplace_back(snapshot);
    return true;
}

bool GraphicsBoardTool::PopRender() {
    if (!board_ || renders_.empty()) return false;
    // Drawn before pop_back, since the list holds the reference that keeps this sprite alive while
    // the raw pointer is in use.
    board_->ReplaceDisplay(renders_.back().get());
    renders_.pop_back();
    return true;
}

void GraphicsBoardTool::ClearRenders(bool clearCanvas) {
    renders_.clear();
    if (clearCanvas && board_) board_->ClearRenderTexture();
}
