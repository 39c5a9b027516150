#pragma once
// A drawing surface: an off-screen canvas into which pictures are stamped,
// strokes are painted and areas are erased, shown on screen by a display
// sprite through a small program that samples the canvas ("u_texture1").
// The eating screen stamps the decorated cake into it and erases bites.
//
// Drawing coordinates: a point (x, y) lands on the canvas at (x, H - y) and
// stamped pictures are flipped; the display sprite shows the canvas texture
// unflipped, so a drawing is seen at (x, y) from the board's origin. With the
// board's anchor at (0, 0) and the board at its parent's origin, drawing
// coordinates are the parent's coordinates.
//
// Every drawing operation is one begin/end pass on the canvas and is done at
// once, so the canvas can be read back right after it.
#include <string>
#include <vector>

#include "kiln/base/color.h"
#include "kiln/base/geometry.h"
#include "kiln/base/ref.h"
#include "kiln/core/node.h"
#include "kiln/render/draw_node.h"
#include "kiln/render/render_texture.h"
#include "kiln/render/sprite.h"

// Which program the display sprite shows the canvas through.
enum EGraphicsBoardMode : int {
    EGRAPHICSBOARD_MODE_COLOR = 0,               // the canvas as it is
    EGRAPHICSBOARD_MODE_COLOR_WITH_PALETTE = 1,  // the canvas tinted by the display sprite's picture
    EGRAPHICSBOARD_MODE_STENCIL = 2,             // the display sprite's picture where the canvas is opaque
};

class GraphicsBoard : public kiln::Node {
public:
    // The program files of a mode ("" for a value outside the three).
    static const char* vertexFile(EGraphicsBoardMode mode);
    static const char* fragmentFile(EGraphicsBoardMode mode);

    // A board of the rectangle's size (only the size is used) with the picture
    // `file` as pen, in colour mode. Autoreleased; null when it cannot be made.
    static GraphicsBoard* Create(const kiln::Rect& rect, const std::string& file, kiln::Color4B color);
    // Draws a tiny board once the way the eating screen uses one (stamped,
    // bitten, shown): the software driver builds a program's code for each
    // way it is drawn the first time, which would stall that screen's first
    // frames. Called at start, before the first frame.
    static void warmUp(const std::string& brushFile, kiln::Color4B pen);
    // The display sprite and the pen from sprite frames.
    static GraphicsBoard* Create(const std::string& displayFrame, const std::string& brushFrame,
                                 EGraphicsBoardMode mode, kiln::Color4B color);

    GraphicsBoard() = default;
    ~GraphicsBoard() override;

    bool InitWithFile(const kiln::Rect& rect, const std::string& file, kiln::Color4B color);
    // The same with the display sprite's canvas given (null: none could be made).
    bool InitWithCanvas(kiln::RenderTexture* canvas, const std::string& file, kiln::Color4B color);
    bool InitWithFile(kiln::Sprite* display, kiln::Sprite* brush, EGraphicsBoardMode mode, kiln::Color4B color);
    bool InitWithFile(const std::string& displayFrame, const std::string& brushFrame, EGraphicsBoardMode mode,
                      kiln::Color4B color);
    // An opaque black board of the visible area, without a pen.
    bool InitWithFile();

    // Builds the mode's program and shows the canvas through it. Without the
    // program (missing file, compile error) the display sprite shows the
    // canvas with the default program instead (logged), which looks the same
    // in colour mode.
    void SetShader(EGraphicsBoardMode mode);

    // The pen: drawn with (ONE, ONE_MINUS_SRC_ALPHA) in the colour's rgb and alpha.
    void SetBrush(kiln::Sprite* brush, kiln::Color4B color);
    void SetBrush(kiln::Sprite*, kiln::Sprite*) {}
    // The eraser: (ZERO, ONE_MINUS_SRC_ALPHA) removes canvas content in
    // proportion to what it draws; with `clear` the canvas is also filled opaque black.
    void SetEraser(kiln::Sprite* eraser, bool clear);

    // Stamps the brush's picture at `point` (scaled, turned clockwise by `rotation` degrees on screen).
    void BrushPicture(kiln::Vec2 point, float scale, float rotation);
    void BrushPicture(kiln::Vec2 point);
    // Each picture in turn made the pen (in `color`) and stamped as
    // BrushPicture does, all in one pass on the canvas; the last one stays the pen.
    struct Stamp {
        kiln::Sprite* picture = nullptr;
        kiln::Vec2 point;
        float scale = 1.0f;
        float rotation = 0.0f;
    };
    void BrushPictures(const std::vector<Stamp>& stamps, kiln::Color4B color);
    // A thick segment with round caps, radius 0.3 x the brush's width (its
    // scale not applied), in the brush's colour and blend. With the eraser
    // it makes the covered pixels fully transparent.
    void BrushMoveByDrawnode(kiln::Vec2 from, kiln::Vec2 to);
    // The radius BrushMoveByDrawnode paints with (0 without a brush).
    float segmentRadius() const;
    // The triangles BrushMoveByDrawnode(from, to) draws, in canvas pixels from
    // the canvas's bottom-left, three corners each (none without a canvas or brush).
    std::vector<kiln::Vec2> segmentTriangles(kiln::Vec2 from, kiln::Vec2 to) const;

    // A stamp of the brush's texture at `point` relative to the board's
    // position, if it lies on the board.
    void BrushClick(kiln::Vec2 point);
    // Stamps along the segment, one per 0.3 x brush height x brush scale.
    void BrushMove(kiln::Vec2 from, kiln::Vec2 to);
    // As BrushMove, but strokes longer than 100 points are painted 100 points a frame.
    void BrushMoveIntelligent(kiln::Vec2 from, kiln::Vec2 to);
    void BrushMoveIntelligentUpdate(float dt);
    bool IsBrushIntelligentDone() const { return pending_segments_.empty(); }

    void ClearRenderTexture();
    // Fades the canvas out over two seconds.
    void ClearRenderTextureSlowly();
    void ClearRenderScheduleCallback(float dt);
    // Clears the canvas and draws `sprite` centred on it with (ONE, SRC_ALPHA).
    void ReplaceDisplay(kiln::Sprite* sprite);
    // The canvas as "/cc.png" under the writable directory.
    bool SaveBlendTex();

    kiln::RenderTexture* render_texture() const { return render_texture_.get(); }
    kiln::Sprite* native_sprite() const { return native_sprite_; }
    kiln::Sprite* graphics_sprite() const { return graphics_sprite_.get(); }
    bool getIsClear() const { return is_clear_; }
    void setIsClear(bool clear) { is_clear_ = clear; }
    float clear_alpha() const { return clear_alpha_; }
    // Whether the display sprite shows the canvas through the mode's program (false: the fallback).
    bool hasBoardProgram() const { return has_program_; }

    void setAnchorPoint(kiln::Vec2 anchor) override;
    void setPosition(kiln::Vec2 position) override;
    using kiln::Node::setPosition;

protected:
    virtual void renderBrushBefore() {}
    virtual void renderBrushAfter() {}
    // Draws `stamps` into the canvas in one pass.
    void renderBrush(const std::vector<kiln::Sprite*>& stamps);

private:
    struct Segment {
        kiln::Vec2 from, to;
    };
    // Logs (and returns false) when the canvas or the brush is missing.
    bool checkReady(int line) const;
    float canvasHeight() const;
    // The segment BrushMoveByDrawnode draws, its corners on the grid the GPU
    // places them on, so that the pixels it covers can be worked out exactly.
    kiln::DrawNode* makeSegment(kiln::Vec2 from, kiln::Vec2 to) const;
    // A stamp of the brush's picture at a drawing point, as BrushPicture draws it.
    kiln::Sprite* makeStamp(kiln::Vec2 point, float scale, float rotation) const;
    kiln::Vec2 toCanvas(kiln::Vec2 p) const { return {p.x, canvasHeight() - p.y}; }

    kiln::Sprite* native_sprite_ = nullptr;  // a child
    kiln::RefPtr<kiln::Sprite> graphics_sprite_;
    kiln::RefPtr<kiln::RenderTexture> render_texture_;
    float clear_alpha_ = 1.0f;
    std::vector<kiln::RefPtr<kiln::Sprite>> brush_sprites_;
    std::vector<Segment> pending_segments_;
    bool is_clear_ = false;
    bool has_program_ = false;
    // The board program this board holds, given back for the next board when it goes.
    kiln::RefPtr<kiln::ShaderProgram> board_program_;
    EGraphicsBoardMode board_program_mode_ = EGRAPHICSBOARD_MODE_COLOR;
    static std::string programKey(EGraphicsBoardMode mode);
    void giveBackProgram();
    bool clearing_slowly_ = false;
    // The picture behind the display sprite when made from a rectangle (kept alive with it).
    kiln::RefPtr<kiln::RenderTexture> display_canvas_;
};
