// The drawing board: what its canvas holds after stamping, painting and
// erasing (read back and compared at a few points), the CPU copy of what is
// left, what the screen shows of it, and what it does without a brush or
// without its programs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>

#include "Component/GraphicsBoard.h"
#include "Component/GraphicsBoardTool.h"
#include "Component/OpaqueMask.h"
#include "finish_fixture.h"
#include "kiln/core/director.h"
#include "kiln/core/scene.h"
#include "kiln/render/draw_node.h"
#include "kiln/render/sprite.h"

namespace {

using finish_test::canvasAt;
using finish_test::kBlue;
using finish_test::kClear;
using finish_test::kGreen;
using finish_test::kRed;
using finish_test::kWhite;
using finish_test::near;
using finish_test::str;
using kiln::Vec2;

const kiln::Color4B kBlack(0, 0, 0, 255);

class BoardTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        finish_test::usePictures();
        startEmptyScene();
    }
    void TearDown() override {
        finish_test::forgetPictures();
        GameTest::TearDown();
    }

    // A 640 x 960 board at the scene's origin, the quadrant picture as its pen.
    GraphicsBoard* makeBoard(const std::string& pen = "Test/quad.png") {
        GraphicsBoard* board =
            GraphicsBoard::Create(kiln::Rect(0, 0, 640, 960), pen, kiln::Color4B(255, 255, 255, 255));
        EXPECT_NE(board, nullptr);
        if (!board) return nullptr;
        board->setAnchorPoint(Vec2(0, 0));
        kiln::Director::instance().getRunningScene()->addChild(board);
        return board;
    }

    // The board as drawn to the screen, into a canvas of its own (a picture of
    // the frame). The read-back is top-first: drawing height y is row 959 - y.
    static kiln::RefPtr<kiln::Image> screenShotOf(GraphicsBoard* board) {
        kiln::RefPtr<kiln::RenderTexture> screen = kiln::RenderTexture::create(640, 960);
        screen->beginWithClear(0, 0, 0, 0);
        screen->drawNode(board);
        screen->end();
        return screen->createImage(true);
    }
};

struct StampCase {
    const char* what;
    float scale;
    float rotation;
    // Drawing points and the colour each must hold.
    std::vector<std::pair<Vec2, kiln::Color4B>> expected;
};

TEST_F(BoardTest, AStampLandsRightWayUpAtItsPointScaledAndTurnedClockwise) {
    // The quadrant picture is 40 x 20, stamped centred on (100, 100).
    const StampCase cases[] = {
        {"as it is",
         1,
         0,
         {{{90, 105}, kRed}, {{110, 105}, kGreen}, {{90, 95}, kBlue}, {{110, 95}, kWhite}, {{125, 100}, kClear}}},
        {"half size", 0.5f, 0, {{{95, 102}, kRed}, {{105, 97}, kWhite}, {{88, 100}, kClear}, {{100, 107}, kClear}}},
        // A quarter turn clockwise: top-left goes to top-right.
        {"turned 90",
         1,
         90,
         {{{105, 110}, kRed}, {{95, 110}, kBlue}, {{105, 90}, kGreen}, {{95, 90}, kWhite}, {{115, 100}, kClear}}},
        // 30 degrees clockwise: the quadrant centres (-10, 5) and (10, -5) turn to (-6.2, 9.3) and (6.2, -9.3).
        {"turned 30", 1, 30, {{{94, 109}, kRed}, {{106, 91}, kWhite}}},
    };
    for (const StampCase& c : cases) {
        GraphicsBoard* board = makeBoard();
        ASSERT_NE(board, nullptr);
        board->BrushPicture(Vec2(100, 100), c.scale, c.rotation);
        for (const auto& [at, colour] : c.expected) {
            kiln::Color4B got = canvasAt(board->render_texture(), static_cast<int>(at.x), static_cast<int>(at.y));
            EXPECT_TRUE(near(got, colour)) << c.what << " at (" << at.x << ", " << at.y << "): " << str(got);
        }
        board->removeFromParent();
    }
}

TEST_F(BoardTest, StampsInOnePassLandAsStampsOneByOneAndLeaveTheLastAsThePen) {
    // Overlapping, turned and scaled, so their order shows.
    kiln::RefPtr<kiln::Sprite> cake(kiln::Sprite::create("Test/cake.png"));
    kiln::RefPtr<kiln::Sprite> piece(kiln::Sprite::create("Test/piece.png"));
    kiln::RefPtr<kiln::Sprite> quad(kiln::Sprite::create("Test/quad.png"));
    const std::vector<GraphicsBoard::Stamp> stamps = {
        {cake.get(), Vec2(320, 480), 1.0f, 0.0f},
        {piece.get(), Vec2(300, 500), 1.5f, 20.0f},
        {quad.get(), Vec2(310, 490), 0.8f, -35.0f},
    };
    GraphicsBoard* together = makeBoard();
    GraphicsBoard* apart = makeBoard();
    ASSERT_TRUE(together && apart);
    together->BrushPictures(stamps, kWhite);
    for (const GraphicsBoard::Stamp& s : stamps) {
        apart->SetBrush(s.picture, kWhite);
        apart->BrushPicture(s.point, s.scale, s.rotation);
    }
    EXPECT_EQ(together->graphics_sprite(), quad.get());
    kiln::RefPtr<kiln::Image> a = together->render_texture()->createImage(true);
    kiln::RefPtr<kiln::Image> b = apart->render_texture()->createImage(true);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(std::memcmp(a->getData(), b->getData(), static_cast<size_t>(640) * 960 * 4), 0);
    EXPECT_TRUE(near(canvasAt(together->render_texture(), 320, 420), kiln::Color4B(250, 230, 200, 255)))
        << "the cake is stamped";
}

TEST_F(BoardTest, TheScreenShowsTheDrawingWhereItWasDrawn) {
    GraphicsBoard* board = makeBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->hasBoardProgram());
    board->BrushPicture(Vec2(200, 700), 1, 0);
    kiln::RefPtr<kiln::Image> shot = screenShotOf(board);
    EXPECT_TRUE(near(shot->getPixel(190, 959 - 705), kRed)) << str(shot->getPixel(190, 959 - 705));
    EXPECT_TRUE(near(shot->getPixel(210, 959 - 695), kWhite)) << str(shot->getPixel(210, 959 - 695));
    EXPECT_EQ(shot->getPixel(300, 959 - 700).a, 0);
}

TEST_F(BoardTest, AnEraserSegmentClearsADiscOfThreeTenthsItsWidthEvenWithNoLength) {
    GraphicsBoard* board = makeBoard("Test/piece.png");  // 30 wide: radius 9
    ASSERT_NE(board, nullptr);
    board->SetEraser(kiln::Sprite::create("Test/cake.png"), true);  // 200 wide: radius 60
    ASSERT_FLOAT_EQ(board->segmentRadius(), 60);
    kiln::RenderTexture* canvas = board->render_texture();
    EXPECT_TRUE(near(canvasAt(canvas, 300, 300), kBlack)) << "the flag fills the canvas with opaque black";
    for (Vec2 to : {Vec2(300, 300), Vec2(301, 301)}) {
        board->SetEraser(nullptr, true);
        board->BrushMoveByDrawnode(Vec2(300, 300), to);
        for (Vec2 inside : {Vec2(300, 300), Vec2(355, 300), Vec2(300, 245), Vec2(262, 262)})
            EXPECT_EQ(canvasAt(canvas, int(inside.x), int(inside.y)).a, 0) << inside.x << ", " << inside.y;
        for (Vec2 outside : {Vec2(364, 300), Vec2(300, 236), Vec2(254, 254)})
            EXPECT_TRUE(near(canvasAt(canvas, int(outside.x), int(outside.y)), kBlack))
                << outside.x << ", " << outside.y;
    }
    board->SetEraser(nullptr, false);
    EXPECT_EQ(canvasAt(canvas, 300, 300).a, 0) << "without the flag the canvas is kept";
}

TEST_F(BoardTest, TheCpuCopyOfTheCanvasLosesThePixelsTheGpuErases) {
    // Triangles whose edges run exactly through pixel centres (where which of
    // two triangles takes a centre is decided by the edge's side), turned
    // both ways round, and an eraser segment at a fraction of a point.
    GraphicsBoard* board = makeBoard();
    ASSERT_NE(board, nullptr);
    kiln::RenderTexture* canvas = board->render_texture();
    canvas->clear(1, 1, 1, 1);
    OpaqueMask mask;
    ASSERT_TRUE(mask.takeFrom(canvas));
    const SampleBand all{1, 640, 1, 960};
    ASSERT_EQ(mask.count(all), 640 * 960);
    std::vector<Vec2> corners = {
        {10.5f, 10.5f}, {20.5f, 10.5f}, {20.5f, 20.5f},  // counter-clockwise
        {10.5f, 10.5f}, {10.5f, 20.5f}, {20.5f, 20.5f},  // its clockwise twin on the shared diagonal
        {30.5f, 30.5f}, {40.5f, 30.5f}, {30.5f, 45.5f},  // a slanted edge through centres
        {50, 50},       {60, 50},       {50.5f, 50.25f},  // thinner than a pixel
    };
    kiln::DrawNode* shapes = kiln::DrawNode::create();
    shapes->setBlendFunc(kiln::BlendFunc{0, 0x0303});
    for (size_t i = 0; i < corners.size(); i += 3)
        shapes->drawTriangle(corners[i], corners[i + 1], corners[i + 2], kiln::Color4F(0, 0, 0, 1));
    canvas->drawNode(shapes);
    int taken = mask.eraseTriangles(corners, all);
    board->SetEraser(kiln::Sprite::create("Test/quad.png"), false);
    corners = board->segmentTriangles(Vec2(300.37f, 400.81f), Vec2(301.37f, 401.81f));
    board->BrushMoveByDrawnode(Vec2(300.37f, 400.81f), Vec2(301.37f, 401.81f));
    taken += mask.eraseTriangles(corners, all);

    std::vector<uint8_t> rgba;
    ASSERT_TRUE(canvas->readPixelsRect(0, 0, 640, 960, rgba));
    int differ = 0, erased = 0;
    for (int row = 0; row < 960; ++row)
        for (int column = 0; column < 640; ++column) {
            bool opaque = rgba[(row * 640 + column) * 4 + 3] != 0;
            erased += !opaque;
            differ += mask.isOpaque(column, row) != opaque;
        }
    EXPECT_GT(erased, 100 + 90);
    EXPECT_EQ(taken, erased);
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(mask.count(all), 640 * 960 - erased);
}

TEST_F(BoardTest, APenSegmentHasRoundCaps) {
    GraphicsBoard* board = makeBoard("Test/cake.png");  // radius 60
    ASSERT_NE(board, nullptr);
    board->SetBrush(nullptr, kiln::Color4B(0, 255, 0, 255));
    board->BrushMoveByDrawnode(Vec2(200, 400), Vec2(400, 400));
    kiln::RenderTexture* canvas = board->render_texture();
    struct Point {
        Vec2 at;
        bool painted;
    };
    const Point points[] = {
        {{300, 458}, true},  {{300, 463}, false},  // along the side
        {{145, 400}, true},  {{137, 400}, false},  // the cap's far point
        {{150, 450}, false},                       // the corner of a square end, outside the round cap
        {{170, 430}, true},                        // inside the cap
        {{450, 445}, false},
    };
    for (const Point& p : points) {
        kiln::Color4B got = canvasAt(canvas, int(p.at.x), int(p.at.y));
        EXPECT_EQ(got.a != 0, p.painted) << p.at.x << ", " << p.at.y << ": " << str(got);
        if (p.painted) {
            EXPECT_TRUE(near(got, kGreen)) << str(got);
        }
    }
}

TEST_F(BoardTest, DrawingWithoutABrushIsLoggedAndDrawsNothing) {
    auto* board = kiln::makeAutoreleased<GraphicsBoard>();
    ASSERT_TRUE(board->InitWithFile());
    EXPECT_EQ(board->graphics_sprite(), nullptr);
    kiln::Director::instance().getRunningScene()->addChild(board);
    clearLog();
    board->BrushPicture(Vec2(100, 100), 1, 0);
    board->BrushMoveByDrawnode(Vec2(100, 100), Vec2(200, 200));
    EXPECT_EQ(countLogged("Assert failed: Classes/Component/GraphicsBoard"), 2);
    EXPECT_EQ(canvasAt(board->render_texture(), 100, 100).a, 0);
    EXPECT_EQ(canvasAt(board->render_texture(), 150, 150).a, 0);
}

// A board program takes the driver milliseconds to build: a board that goes
// leaves its program for the next, but two boards at once never share one
// (each holds its own canvas in it).
TEST_F(BoardTest, ABoardsProgramIsReusedByTheNextBoardButNeverShared) {
    kiln::RefPtr<GraphicsBoard> first(makeBoard());
    kiln::RefPtr<GraphicsBoard> second(makeBoard());
    ASSERT_TRUE(first && second && first->hasBoardProgram() && second->hasBoardProgram());
    kiln::ShaderProgram* firstProgram = first->native_sprite()->getShaderProgram();
    EXPECT_NE(second->native_sprite()->getShaderProgram(), firstProgram);
    first->removeFromParent();
    first = nullptr;
    kiln::AutoreleasePool::instance().drain();
    kiln::RefPtr<GraphicsBoard> third(makeBoard());
    ASSERT_TRUE(third && third->hasBoardProgram());
    EXPECT_EQ(third->native_sprite()->getShaderProgram(), firstProgram);
    // Reused, it draws with its own canvas.
    third->BrushPicture(Vec2(200, 700), 1, 0);
    EXPECT_GT(canvasAt(third->render_texture(), 200, 700).a, 0);
    EXPECT_EQ(canvasAt(second->render_texture(), 200, 700).a, 0);
}

TEST_F(BoardTest, WithoutItsProgramTheBoardShowsItsCanvasWithTheDefaultOne) {
    // A colour program that does not compile comes first on the search path.
    std::string dir = finish_test::pictureRoot() + "/broken";
    kiln::FileUtils::createDirectories(dir + "/Shaders");
    std::ofstream(dir + "/Shaders/GraphicsBoard_Color.fsh") << "void main() { this is not GLSL }\n";
    kiln::FileUtils::instance().addSearchPath(dir, true);
    clearLog();
    GraphicsBoard* board = makeBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->hasBoardProgram());
    EXPECT_TRUE(logged("GraphicsBoard: the board program of mode 0", kiln::LogLevel::Warning));
    board->BrushPicture(Vec2(200, 700), 1, 0);
    kiln::RefPtr<kiln::Image> shot = screenShotOf(board);
    EXPECT_TRUE(near(shot->getPixel(190, 959 - 705), kRed)) << str(shot->getPixel(190, 959 - 705));
    EXPECT_TRUE(near(shot->getPixel(210, 959 - 695), kWhite)) << str(shot->getPixel(210, 959 - 695));
}

TEST_F(BoardTest, TheToolPutsTheCanvasBackAsItWasWhenPushed) {
    GraphicsBoard* board = makeBoard();
    ASSERT_NE(board, nullptr);
    board->BrushPicture(Vec2(100, 100), 1, 0);
    GraphicsBoardTool tool(board);
    ASSERT_TRUE(tool.PushRender());
    board->SetEraser(nullptr, false);
    board->BrushMoveByDrawnode(Vec2(100, 100), Vec2(100, 100));
    kiln::RenderTexture* canvas = board->render_texture();
    ASSERT_EQ(canvasAt(canvas, 90, 105).a, 0) << "erased";
    ASSERT_TRUE(tool.PopRender());
    EXPECT_TRUE(near(canvasAt(canvas, 90, 105), kRed)) << str(canvasAt(canvas, 90, 105));
    EXPECT_TRUE(near(canvasAt(canvas, 110, 95), kWhite)) << str(canvasAt(canvas, 110, 95));
    EXPECT_EQ(canvasAt(canvas, 300, 300).a, 0);
    EXPECT_FALSE(tool.PopRender()) << "nothing left to put back";
    ASSERT_TRUE(tool.PushRender());
    tool.ClearRenders(true);
    EXPECT_EQ(tool.renderCount(), 0u);
    EXPECT_EQ(canvasAt(canvas, 90, 105).a, 0) << "cleared";
    EXPECT_FLOAT_EQ(tool.last_draw_rate(), 0);
}

}  // namespace
