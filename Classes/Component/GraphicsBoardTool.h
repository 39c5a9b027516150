#pragma once
// Undo for a drawing board: snapshots of its canvas, newest last. A snapshot
// is a sprite of the canvas as it was; popping one puts it back on the canvas.
#include <vector>

#include "kiln/base/ref.h"
#include "kiln/render/sprite.h"

class GraphicsBoard;

class GraphicsBoardTool {
public:
    explicit GraphicsBoardTool(GraphicsBoard* board = nullptr);

    GraphicsBoard* board() const { return board_.get(); }
    void setBoard(GraphicsBoard* board) { board_ = board; }

    // Reads the canvas into a new texture and keeps a sprite of it. False when
    // there is no board or the canvas cannot be read.
    bool PushRender();
    // Puts the newest snapshot back on the canvas and drops it. False when there is none.
    bool PopRender();
    // Drops every snapshot; with `clearCanvas` the canvas is cleared too.
    void ClearRenders(bool clearCanvas);
    size_t renderCount() const { return renders_.size(); }

    // Kept for the drawing games: the share of the picture drawn is not measured.
    void CountDrawRate() {}
    float last_draw_rate() const { return last_draw_rate_; }

private:
    kiln::RefPtr<GraphicsBoard> board_;
    std::vector<kiln::RefPtr<kiln::Sprite>> renders_;
    float last_draw_rate_ = 0;
};
