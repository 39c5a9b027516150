#include "Component/GraphicsBoard.h"

#include "kiln/files/file_utils.h"
#include "kiln/render/shader_cache.h"

#include <algorithm>
#include <cmath>

#include "Common/Kel_str/Utils.h"
#include "kiln/base/log.h"
#include "kiln/core/director.h"
#include "kiln/render/canvas_pool.h"
#include "kiln/render/draw_node.h"
#include "kiln/render/gl.h"
#include "kiln/render/renderer.h"
#include "kiln/render/shader_program.h"

namespace {

const char* const kSourceName = "Classes/Component/GraphicsBoard";

constexpr uint32_t kZero = 0;
constexpr uint32_t kOne = 1;
constexpr uint32_t kSrcAlpha = 0x0302;
constexpr uint32_t kOneMinusSrcAlpha = 0x0303;

// Source factor first, then destination factor. The pen adds its colour and keeps what its alpha
// leaves uncovered, which suits colours already multiplied by alpha. The eraser adds nothing and
// scales the canvas by one minus its alpha: at alpha 0.25, three quarters of the old value stay.
constexpr kiln::BlendFunc kPenBlend{kOne, kOneMinusSrcAlpha};
constexpr kiln::BlendFunc kEraserBlend{kZero, kOneMinusSrcAlpha};
constexpr kiln::BlendFunc kReplaceBlend{kOne, kSrcAlpha};
// Multiplies the canvas by the source alpha and adds nothing, so an alpha of 1 changes nothing and
// 0 wipes the pixel.
constexpr kiln::BlendFunc kFadeBlend{kZero, kSrcAlpha};

// A segment's radius is this part of the brush's width.
constexpr float kSegmentRadius = 0.3f;
// A segment's corners lie on this grid (canvas pixels): the GPU's own.
constexpr float kCornerGrid = 1.0f / 256.0f;
// The longest stroke painted in one frame.
constexpr float kStrokePiece = 100.0f;

struct ModeFiles {
    const char* vsh;
    const char* fsh;
};
// Indexed directly by the mode's value, so the rows must stay in the order of EGraphicsBoardMode.
// A new mode needs a row here and a wider range in validMode.
const ModeFiles kModeFiles[] = {
    {"Shaders/GraphicsBoard_Color.vsh", "Shaders/GraphicsBoard_Color.fsh"},
    {"Shaders/GraphicsBoard_ColorWithPalette.vsh", "Shaders/GraphicsBoard_ColorWithPalette.fsh"},
    {"Shaders/GraphicsBoard_Stencil.vsh", "Shaders/GraphicsBoard_Stencil.fsh"},
};

bool validMode(EGraphicsBoardMode mode) {
    return mode >= EGRAPHICSBOARD_MODE_COLOR && mode <= EGRAPHICSBOARD_MODE_STENCIL;
}

// OpenGL can hold several error flags and hands out one per call, hence the loop. Errors left by
// earlier, unrelated GL calls are drained and reported here too, so the step named is where they
// were noticed, not always where they arose.
void logGlErrors(const char* step, int line) {
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
        kiln::logError("OpenGL error 0x%04X in %s %s %d\n", static_cast<unsigned>(error), kSourceName, step, line);
}

kiln::Size visibleSize() { return kiln::Director::instance().getVisibleSize(); }

// A board's canvases are screen-sized: lent by the pool, which makes each once.
kiln::RenderTexture* takeCanvas(int w, int h) { return kiln::CanvasPool::instance().take(w, h); }

}  // namespace

const char* GraphicsBoard::vertexFile(EGraphicsBoardMode mode) { return validMode(mode) ? kModeFiles[mode].vsh : ""; }

const char* GraphicsBoard::fragmentFile(EGraphicsBoardMode mode) { return validMode(mode) ? kModeFiles[mode].fsh : ""; }

// A failed init releases the half-made board at once and gives null. On success the board is
// autoreleased, so the caller must add it to a parent or retain it to keep it.
GraphicsBoard* GraphicsBoard::Create(const kiln::Rect& rect, const std::string& file, kiln::Color4B color) {
    auto* board = new GraphicsBoard();
    if (!board->InitWithFile(rect, file, color)) {
        board->release();
        return nullptr;
    }
    board->autorelease();
    return board;
}

// Makes a small board and draws it once, so that programs and driver state are ready before a real
// board is needed. The board gets no parent; when the autorelease pool lets it go, its destructor
// puts the program among the cache's spares for the next board.
void GraphicsBoard::warmUp(const std::string& brushFile, kiln::Color4B pen) {
    // Sides that are not powers of two, like the screen's: the driver's code differs for those.
    const int w = 30, h = 46;
    GraphicsBoard* board = Create(kiln::Rect(0, 0, w, h), brushFile, pen);
    if (!board) return;  // logged by the board
    board->setIsClear(false);
    if (kiln::Sprite* stamp = kiln::Sprite::create(brushFile)) {
        board->SetBrush(stamp, kiln::Color4B(255, 255, 255, 255));
        board->BrushPicture(kiln::Vec2(w / 2.0f, h / 2.0f), 1.0f, 0.0f);
    }
    // A null eraser is allowed: SetEraser then keeps the current brush and just changes its
    // blending.
    board->SetEraser(kiln::Sprite::create(brushFile), false);
    board->BrushClick(kiln::Vec2(w / 2.0f, h / 2.0f));
    // Drawn into a canvas (the photo of the eating screen) and onto the screen,
    // which is cleared at the start of the first frame.
    if (kiln::Renderer* renderer = kiln::Renderer::instance()) {
        renderer->beginFrame();
        board->visit(renderer, kiln::AffineTransform::identity());
        renderer->endFrame();
    }
    kiln::RefPtr<kiln::RenderTexture> shown = kiln::RenderTexture::create(w, h);
    if (!shown) return;
    shown->beginWithClear(0, 0, 0, 0);
    shown->drawNode(board);
    shown->end();
    std::vector<uint8_t> pixel;
    shown->readPixelsRect(0, 0, 1, 1, pixel);  // waits until both are drawn
}

GraphicsBoard* GraphicsBoard::Create(const std::string& displayFrame, const std::string& brushFrame,
                                     EGraphicsBoardMode mode, kiln::Color4B color) {
    auto* board = new GraphicsBoard();
    if (!board->InitWithFile(displayFrame, brushFrame, mode, color)) {
        board->release();
        return nullptr;
    }
    board->autorelease();
    return board;
}

GraphicsBoard::~GraphicsBoard() {
    // The display sprite is detached from whatever node holds it at this moment, which need not be
    // the board.
    if (native_sprite_ && native_sprite_->getParent()) native_sprite_->getParent()->removeChild(native_sprite_);
    giveBackProgram();
}

std::string GraphicsBoard::programKey(EGraphicsBoardMode mode) {
    // By the files found, so a program is only reused for the same files.
    kiln::FileUtils& files = kiln::FileUtils::instance();
    return "GraphicsBoard " + files.fullPathFor(vertexFile(mode)) + " + " + files.fullPathFor(fragmentFile(mode));
}

void GraphicsBoard::giveBackProgram() {
    if (!board_program_) return;
    // The next board sets its own canvas; this one's is not kept alive by the spare.
    board_program_->setUniformTexture("u_texture1", nullptr);
    kiln::ShaderCache::instance().giveBackSpare(programKey(board_program_mode_), board_program_.get());
    board_program_ = nullptr;
}

bool GraphicsBoard::InitWithFile(const kiln::Rect& rect, const std::string& file, kiln::Color4B color) {
    int w = static_cast<int>(rect.size.width);
    int h = static_cast<int>(rect.size.height);
    kiln::RenderTexture* canvas = takeCanvas(w, h);
    if (!canvas) {
        kiln::logError("GraphicsBoard: no %dx%d canvas can be made", w, h);
        return false;
    }
    return InitWithCanvas(canvas, file, color);
}

bool GraphicsBoard::InitWithCanvas(kiln::RenderTexture* canvas, const std::string& file, kiln::Color4B color) {
    if (!canvas) {
        kiln::logError("GraphicsBoard: no canvas to draw on");
        return false;
    }
    display_canvas_ = canvas;
    // A canvas handed in by the caller loses its former content here.
    display_canvas_->clear(0, 0, 0, 1);
    kiln::Sprite* display = kiln::Sprite::createWithTexture(display_canvas_->getTexture());
    kiln::Sprite* brush = kiln::Sprite::create(file);
    // A missing brush picture is logged but does not fail the init. The board still shows its
    // canvas, and the brush methods refuse to paint until SetBrush or SetEraser supplies a sprite.
    if (!brush) kiln::logError("GraphicsBoard: the brush picture \"%s\" cannot be loaded", file.c_str());
    return InitWithFile(display, brush, EGRAPHICSBOARD_MODE_COLOR, color);
}

bool GraphicsBoard::InitWithFile(const std::string& displayFrame, const std::string& brushFrame,
                                 EGraphicsBoardMode mode, kiln::Color4B color) {
    kiln::SpriteFrame* display = Utils::getSpriteFrame(displayFrame);
    kiln::SpriteFrame* brush = Utils::getSpriteFrame(brushFrame);
    return InitWithFile(display ? kiln::Sprite::createWithSpriteFrame(display) : nullptr,
                        brush ? kiln::Sprite::createWithSpriteFrame(brush) : nullptr, mode, color);
}

bool GraphicsBoard::InitWithFile() {
    kiln::Size size = visibleSize();
    display_canvas_ = takeCanvas(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!display_canvas_) return false;
    display_canvas_->clear(0, 0, 0, 1);
    return InitWithFile(kiln::Sprite::createWithTexture(display_canvas_->getTexture()), nullptr,
                        EGRAPHICSBOARD_MODE_COLOR, kiln::Color4B(255, 255, 255, 255));
}

bool GraphicsBoard::InitWithFile(kiln::Sprite* display, kiln::Sprite* brush, EGraphicsBoardMode mode,
                                 kiln::Color4B color) {
    if (!display) {
        kiln::logError("GraphicsBoard: no display sprite; the board cannot be made");
        return false;
    }
    native_sprite_ = display;
    addChild(native_sprite_);
    native_sprite_->setBlendFunc(kPenBlend);
    if (brush) {
        brush->setAnchorPoint(kiln::Vec2(0.5f, 0.5f));
        brush->setPosition(kiln::Vec2(0, 0));
    }
    SetBrush(brush, color);

    kiln::Size size = native_sprite_->getContentSize();
    render_texture_ = takeCanvas(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!render_texture_) {
        kiln::logError("GraphicsBoard: no %dx%d canvas can be made", static_cast<int>(size.width),
                       static_cast<int>(size.height));
        return false;
    }
    setContentSize(size);  // the canvas comes cleared to transparent
    SetShader(mode);
    return true;
}

void GraphicsBoard::SetShader(EGraphicsBoardMode mode) {
    if (!native_sprite_ || !render_texture_) return;
    // Giving the old program back first means that setting the same mode again can pick it up
    // instead of building a second one.
    giveBackProgram();
    // A board program built before (the start's warm-up, an earlier eating
    // screen) is reused: building one is milliseconds of the driver's time.
    kiln::ShaderProgram* program = nullptr;
    if (validMode(mode)) {
        program = kiln::ShaderCache::instance().takeSpare(programKey(mode));
        if (!program) program = kiln::ShaderProgram::createWithFiles(vertexFile(mode), fragmentFile(mode));
    }
    logGlErrors("SetShader", __LINE__);
    if (program) {
        // Boards made on a display canvas show that canvas as the base picture; boards made from a
        // sprite frame keep the frame's own texture. The painted canvas goes in as the second
        // texture.
        native_sprite_->setTexture(display_canvas_ ? display_canvas_->getTexture() : native_sprite_->getTexture());
        native_sprite_->setShaderProgram(program);
        program->setUniformTexture("u_texture1", render_texture_->getTexture());
        board_program_ = program;
        board_program_mode_ = mode;
        logGlErrors("SetShader", __LINE__);
        has_program_ = true;
        return;
    }
    // The canvas texture on the display sprite itself, through the default
    // program, shows the same picture as the colour program does.
    kiln::logWarning(
        "GraphicsBoard: the board program of mode %d (\"%s\", \"%s\") cannot be built; the canvas is "
        "shown with the default program",
        static_cast<int>(mode), vertexFile(mode), fragmentFile(mode));
    native_sprite_->setShaderProgram(nullptr);
    native_sprite_->setTexture(render_texture_->getTexture());
    has_program_ = false;
}

// A null brush keeps the present sprite and only recolours it. Either way the pen blending is
// restored, so this is also the way back from SetEraser.
void GraphicsBoard::SetBrush(kiln::Sprite* brush, kiln::Color4B color) {
    if (brush) {
        graphics_sprite_ = brush;
        graphics_sprite_->setLocalZOrder(1);
    }
    if (!graphics_sprite_) return;
    graphics_sprite_->setBlendFunc(kPenBlend);
    graphics_sprite_->setColor(kiln::Color3B(color.r, color.g, color.b));
    graphics_sprite_->setOpacity(color.a);
}

void GraphicsBoard::SetEraser(kiln::Sprite* eraser, bool clear) {
    if (eraser) graphics_sprite_ = eraser;
    if (graphics_sprite_) graphics_sprite_->setBlendFunc(kEraserBlend);
    // Unlike ClearRenderTexture, this fills the canvas with an alpha of 1, which gives the eraser
    // something to take away.
    if (clear && render_texture_) render_texture_->clear(0, 0, 0, 1);
}

// Both checks run before returning, so a board lacking canvas and brush logs both. Nothing is
// aborted; callers pass their own line for the log and must return when this is false.
bool GraphicsBoard::checkReady(int line) const {
    bool ready = true;
    if (!render_texture_) {
        kiln::logError("Assert failed: %s:%d the board has no canvas", kSourceName, line);
        ready = false;
    }
    if (!graphics_sprite_) {
        kiln::logError("Assert failed: %s:%d the board has no brush", kSourceName, line);
        ready = false;
    }
    return ready;
}

float GraphicsBoard::canvasHeight() const {
    return render_texture_ ? static_cast<float>(render_texture_->getPixelsHigh()) : 0.0f;
}

kiln::Sprite* GraphicsBoard::makeStamp(kiln::Vec2 point, float scale, float rotation) const {
    // The brush's picture only: not its colour, opacity or blend.
    kiln::Sprite* stamp = kiln::Sprite::createWithSpriteFrame(graphics_sprite_->getSpriteFrame());
    if (!stamp) return nullptr;
    stamp->setPosition(toCanvas(point));
    stamp->setFlippedY(true);
    stamp->setScale(scale);
    stamp->setRotation(-rotation);
    return stamp;
}

void GraphicsBoard::BrushPicture(kiln::Vec2 point, float scale, float rotation) {
    if (!checkReady(__LINE__)) return;
    if (kiln::Sprite* stamp = makeStamp(point, scale, rotation)) renderBrush({stamp});
}

void GraphicsBoard::BrushPicture(kiln::Vec2 point) { BrushPicture(point, 1.0f, 0.0f); }

void GraphicsBoard::BrushPictures(const std::vector<Stamp>& stamps, kiln::Color4B color) {
    if (stamps.empty()) return;
    std::vector<kiln::RefPtr<kiln::Sprite>> made;
    for (const Stamp& s : stamps) {
        if (!s.picture) continue;
        SetBrush(s.picture, color);
        if (!checkReady(__LINE__)) return;
        if (kiln::Sprite* stamp = makeStamp(s.point, s.scale, s.rotation)) made.emplace_back(stamp);
    }
    std::vector<kiln::Sprite*> pass;
    for (const auto& stamp : made) pass.push_back(stamp.get());
    renderBrush(pass);
}

float GraphicsBoard::segmentRadius() const {
    return graphics_sprite_ ? kSegmentRadius * graphics_sprite_->getContentSize().width : 0.0f;
}

kiln::DrawNode* GraphicsBoard::makeSegment(kiln::Vec2 from, kiln::Vec2 to) const {
    kiln::DrawNode* segment = kiln::DrawNode::create();
    segment->setBlendFunc(graphics_sprite_->getBlendFunc());
    kiln::Color3B c = graphics_sprite_->getColor();
    segment->drawSegment(toCanvas(from), toCanvas(to), segmentRadius(),
                         kiln::Color4F(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f));
    segment->snapCorners(kCornerGrid);
    return segment;
}

std::vector<kiln::Vec2> GraphicsBoard::segmentTriangles(kiln::Vec2 from, kiln::Vec2 to) const {
    if (!render_texture_ || !graphics_sprite_) return {};
    return makeSegment(from, to)->getTriangles();
}

void GraphicsBoard::BrushMoveByDrawnode(kiln::Vec2 from, kiln::Vec2 to) {
    if (!checkReady(__LINE__)) return;
    kiln::DrawNode* segment = makeSegment(from, to);
    render_texture_->begin();
    render_texture_->drawNode(segment);
    render_texture_->end();
}

// All stamps of a stroke share one begin and end, so the canvas is bound once however many there
// are. The before and after steps run even for an empty list.
void GraphicsBoard::renderBrush(const std::vector<kiln::Sprite*>& stamps) {
    if (!render_texture_) return;
    renderBrushBefore();
    render_texture_->begin();
    for (kiln::Sprite* stamp : stamps) render_texture_->drawNode(stamp);
    render_texture_->end();
    renderBrushAfter();
}

// The point is in the same space as the board's position, which is taken as the lower left corner
// of the canvas. With the board at (100, 50), a click at (130, 90) lands at (30, 40) on the board;
// clicks outside the canvas are ignored.
void GraphicsBoard::BrushClick(kiln::Vec2 point) {
    if (!checkReady(__LINE__)) return;
    kiln::Vec2 origin = getPosition();
    kiln::Rect area(origin.x, origin.y, static_cast<float>(render_texture_->getPixelsWide()), canvasHeight());
    if (!area.containsPoint(point)) return;
    kiln::Sprite* stamp = kiln::Sprite::createWithTexture(graphics_sprite_->getTexture());
    if (!stamp) return;
    stamp->setPosition(toCanvas(point - origin));
    stamp->setFlippedY(true);
    renderBrush({stamp});
}

void GraphicsBoard::BrushMove(kiln::Vec2 from, kiln::Vec2 to) {
    if (!checkReady(__LINE__)) return;
    float d = from.distance(to);
    float spacing = kSegmentRadius * graphics_sprite_->getContentSize().height * graphics_sprite_->getScaleX();
    // A brush of zero height or scale would otherwise divide by zero below.
    if (d < 1 || spacing <= 0) return;
    // For a brush 40 high at scale 1 the spacing is 12, so a move of 100 gives 8 stamps, 12.5
    // apart, from 0 to 87.5. The end point gets no stamp, as a following move starts there. When n
    // is 0 the loop is skipped, so the division by n is never reached.
    int n = static_cast<int>(std::floor(d / spacing));
    brush_sprites_.clear();
    std::vector<kiln::Sprite*> stamps;
    for (int i = 0; i < n; ++i) {
        kiln::Sprite* stamp = kiln::Sprite::createWithTexture(graphics_sprite_->getTexture());
        if (!stamp) break;
        stamp->setColor(graphics_sprite_->getColor());
        stamp->setOpacity(graphics_sprite_->getOpacity());
        stamp->setBlendFunc(graphics_sprite_->getBlendFunc());
        stamp->setScale(graphics_sprite_->getScaleX());
        stamp->setFlippedY(true);
        stamp->setPosition(toCanvas(from + (to - from) * (static_cast<float>(i) / static_cast<float>(n))));
        // brush_sprites_ keeps the stamps of the latest stroke until the next BrushMove clears it.
        brush_sprites_.emplace_back(stamp);
        stamps.push_back(stamp);
    }
    renderBrush(stamps);
}

// Short moves are painted at once, but only while nothing is queued: otherwise they join the
// queue, so that strokes reach the canvas in the order they were made.
void GraphicsBoard::BrushMoveIntelligent(kiln::Vec2 from, kiln::Vec2 to) {
    float d = from.distance(to);
    if (d < 1) return;
    if (d <= kStrokePiece && pending_segments_.empty()) {
        BrushMove(from, to);
        return;
    }
    // A move of 250 becomes 3 equal pieces of about 83.3. Each piece begins exactly where the one
    // before it ends, since both points come from the same formula.
    int pieces = static_cast<int>(std::ceil(d / kStrokePiece));
    for (int i = 0; i < pieces; ++i) {
        kiln::Vec2 a = from + (to - from) * (static_cast<float>(i) / static_cast<float>(pieces));
        kiln::Vec2 b = from + (to - from) * (static_cast<float>(i + 1) / static_cast<float>(pieces));
        pending_segments_.push_back({a, b});
    }
    schedule([this](float dt) { BrushMoveIntelligentUpdate(dt); }, 0, "graphics_board_stroke");
}

void GraphicsBoard::BrushMoveIntelligentUpdate(float) {
    if (pending_segments_.empty()) {
        unschedule("graphics_board_stroke");
        return;
    }
    // Copied out first, because erasing the front element would leave a reference to it pointing
    // at the next piece.
    Segment piece = pending_segments_.front();
    pending_segments_.erase(pending_segments_.begin());
    BrushMove(piece.from, piece.to);
    if (pending_segments_.empty()) unschedule("graphics_board_stroke");
}

void GraphicsBoard::ClearRenderTexture() {
    if (render_texture_) render_texture_->clear(0, 0, 0, 0);
}

// Starts a fade that takes about two seconds, as the callback lowers clear_alpha_ by 0.5 a second.
// Calling it again during a fade starts the count from 1 again.
void GraphicsBoard::ClearRenderTextureSlowly() {
    clear_alpha_ = 1.0f;
    clearing_slowly_ = true;
    schedule([this](float dt) { ClearRenderScheduleCallback(dt); }, 0, "graphics_board_clear");
}

void GraphicsBoard::ClearRenderScheduleCallback(float dt) {
    // The alpha scales what earlier frames left, so the fade speeds up as it goes: with steps of
    // 0.1 s the alphas are 0.95 and 0.9, leaving 0.855 of the original after two frames. It is
    // held at 0 because a long frame could take it below.
    clear_alpha_ = std::max(0.0f, clear_alpha_ - 0.5f * dt);
    if (render_texture_) {
        float w = static_cast<float>(render_texture_->getPixelsWide());
        float h = canvasHeight();
        kiln::DrawNode* fade = kiln::DrawNode::create();
        fade->setBlendFunc(kFadeBlend);
        fade->drawDot(kiln::Vec2(w / 2, h / 2), std::max(w, h) / 2, kiln::Color4F(0, 0, 0, clear_alpha_));
        render_texture_->drawNode(fade);
    }
    if (clear_alpha_ <= 0) {
        clearing_slowly_ = false;
        unschedule("graphics_board_clear");
    }
}

void GraphicsBoard::ReplaceDisplay(kiln::Sprite* sprite) {
    if (!render_texture_ || !sprite) return;
    // On an empty canvas the destination part of kReplaceBlend adds nothing, so the sprite's
    // pixels arrive unchanged. Without this clear, the old strokes would show through wherever the
    // sprite has alpha.
    render_texture_->clear(0, 0, 0, 0);
    sprite->setBlendFunc(kReplaceBlend);
    sprite->setPosition(kiln::Vec2(render_texture_->getPixelsWide() / 2.0f, canvasHeight() / 2.0f));
    render_texture_->drawNode(sprite);
}

bool GraphicsBoard::SaveBlendTex() { return render_texture_ && render_texture_->saveToFile("/cc.png", true); }

// The display sprite follows the board's anchor so that the two stay aligned. The check covers
// calls made before the init has set the sprite.
void GraphicsBoard::setAnchorPoint(kiln::Vec2 anchor) {
    kiln::Node::setAnchorPoint(anchor);
    if (native_sprite_) native_sprite_->setAnchorPoint(anchor);
}

// The canvas is placed in world space by its centre: a board of 200 by 100 at world point (50, 20)
// puts it at (150, 70). This is worked out only when called, so after the parent moves or changes,
// setPosition must be called again to bring the canvas along.
void GraphicsBoard::setPosition(kiln::Vec2 position) {
    kiln::Node::setPosition(position);
    if (!render_texture_) return;
    kiln::Size size = getContentSize();
    kiln::Vec2 world = getParent() ? getParent()->convertToWorldSpace(position) : position;
    render_texture_->setPosition(world + kiln::Vec2(size.width / 2, size.height / 2));
}
