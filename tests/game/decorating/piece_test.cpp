// Decoration pieces: drawn from their shared atlas page (or their own
// pictures without it); through the touch path the handle scales and turns
// them within their limits, two fingers do the same, a piece dragged off the
// cake falls away and leaves the manager's list at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>

#include "Component/DecorationAtlas.h"
#include "Component/Decorative.h"
#include "Component/DecorativeManager.h"
#include "kiln/core/director.h"
#include "kiln/core/scene.h"
#include "kiln/events/notification_center.h"
#include "kiln/events/pinch_gesture.h"
#include "kiln/files/file_utils.h"
#include "kiln/render/render_counters.h"
#include "kiln/render/render_texture.h"
#include "kiln/render/texture_cache.h"
#include "kiln/ui/image_view.h"
#include "support/game_harness.h"

namespace {

using kiln::Vec2;

const char* const kFruit = "UI/dt_zhuangshi/shuiguo_01.png";
const char* const kOrnament = "UI/dt_zhuangshi/shipin_01.png";
const Vec2 kCentre(320, 480);

float dist(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

class PieceTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        startEmptyScene();
        cake_ = kiln::Node::create();
        kiln::Director::instance().getRunningScene()->addChild(cake_);
        // What the decorating screen does with two fingers and the wheel.
        pinchListener_ = kiln::PinchGesture::instance().addListener([](Vec2 centre, float factor, float degrees) {
            DecorativeManager::getInstance()->pinch(centre, factor, degrees);
        });
    }
    void TearDown() override {
        kiln::PinchGesture::instance().removeListener(pinchListener_);
        DecorativeManager::getInstance()->clearAllDec();
        GameTest::TearDown();
    }

    Decorative* makePiece(const char* picture = kFruit, EDECORATIVE_TYPE type = EDECORATIVE_FRUIT, Vec2 at = kCentre) {
        Decorative* piece = Decorative::create(picture, type, *DecorativeManager::getInstance());
        cake_->addChild(piece, 100);
        piece->setPosition(at);
        step();
        return piece;
    }

    // A handle drag from the point at `fromDeg` on the handle ring to `to`, in `steps` moves.
    void dragHandle(Decorative* piece, float fromDeg, Vec2 to, int steps = 10) {
        drag(piece->getHandlePointInWorld(fromDeg), to, steps);
    }

    static Vec2 pieceCentreWorld(Decorative* p) { return p->getParent()->convertToWorldSpace(p->getPosition()); }

    kiln::Node* cake_ = nullptr;
    int pinchListener_ = 0;
};

TEST_F(PieceTest, PiecesAndTheirHandleAreDrawnFromOneAtlasPageAsTheyLookOnTheirOwn) {
    const char* const kCream = "UI/dt_zhuangshi/dangaohua_03.png";
    Decorative* fruit = makePiece(kFruit, EDECORATIVE_FRUIT, Vec2(150, 300));
    Decorative* ornament = makePiece(kOrnament, EDECORATIVE_ORNAMENT, Vec2(320, 300));
    Decorative* cream = makePiece(kCream, EDECORATIVE_CREAM, Vec2(490, 300));
    ASSERT_TRUE(DecorationAtlas::isLoaded());
    kiln::Texture2D* page = fruit->getImgDec()->getPicture().getTexture();
    ASSERT_NE(page, nullptr);
    for (Decorative* piece : {fruit, ornament, cream}) {
        EXPECT_EQ(piece->getImgDec()->getPicture().getTexture(), page);
        EXPECT_EQ(piece->getImgChangeTouch()->getPicture().getTexture(), page);
        EXPECT_EQ(piece->getImgDec()->getContentSize(), kiln::Size(96, 96));
    }
    EXPECT_EQ(cream->getImgChange()->getPicture().getTexture(), page) << "the handle shown";

    // Each piece as its own picture shows it, pixel for pixel (2 px apart on the page: nothing bleeds in).
    for (const char* picture : {kFruit, kOrnament, kCream}) {
        SCOPED_TRACE(picture);
        auto drawn = [](kiln::Node* node) {
            kiln::RefPtr<kiln::RenderTexture> canvas = kiln::RenderTexture::create(96, 96);
            node->setPosition(48, 48);
            canvas->beginWithClear(0, 0, 0, 0);
            canvas->drawNode(node);
            canvas->end();
            std::vector<uint8_t> rgba;
            canvas->readPixels(rgba);
            return rgba;
        };
        kiln::RefPtr<kiln::ui::ImageView> fromPage(
            kiln::ui::ImageView::create(picture, kiln::ui::TextureResType::PLIST));
        kiln::RefPtr<kiln::Sprite> own(kiln::Sprite::create(picture));
        ASSERT_NE(fromPage->getPicture().getTexture(), own->getTexture());
        std::vector<uint8_t> a = drawn(fromPage.get()), b = drawn(own.get());
        ASSERT_EQ(a.size(), b.size());
        int worst = 0;
        for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
        EXPECT_LE(worst, 2);
    }

    // Many pieces, turned and scaled every way, are a few draws.
    step();
    const kiln::RenderCounts before = kiln::renderCounts();
    step();
    uint64_t few = (kiln::renderCounts() - before).drawCalls;
    for (int i = 0; i < 60; ++i) {
        Decorative* piece = makePiece(i % 2 ? kFruit : kCream, i % 2 ? EDECORATIVE_FRUIT : EDECORATIVE_CREAM,
                                      Vec2(100 + (i * 37) % 440, 200 + (i * 53) % 560));
        piece->setRotation(i * 17.0f);
        piece->setScale(0.8f + (i % 5) * 0.25f);
    }
    step();
    const kiln::RenderCounts many = kiln::renderCounts();
    step();
    EXPECT_LE((kiln::renderCounts() - many).drawCalls, few + 2);
}

TEST_F(PieceTest, WithoutItsAtlasAPieceShowsItsOwnPicture) {
    std::string dir = game_test::testDataDir() + "/bad-piece-atlas";
    kiln::FileUtils::createDirectories(dir + "/UI/dt_zhuangshi");
    std::ofstream(dir + "/UI/dt_zhuangshi/pieces.atlas") << "\npieces.png\nsize: nonsense\n";
    kiln::FileUtils::instance().addSearchPath(dir, true);
    DecorationAtlas::unload();
    Decorative* piece = makePiece();
    kiln::FileUtils::instance().setSearchPaths({game_test::assetRoot()});
    EXPECT_FALSE(DecorationAtlas::isLoaded());
    EXPECT_TRUE(logged("drawn from their own pictures", kiln::LogLevel::Warning));
    EXPECT_EQ(piece->getImgDec()->getPicture().getTexture(), kiln::TextureCache::instance().addImage(kFruit));
    EXPECT_EQ(piece->getImgDec()->getContentSize(), kiln::Size(96, 96));
    DecorativeManager::getInstance()->clearAllDec();  // the next screen tries the atlas again
    makePiece();
    EXPECT_TRUE(DecorationAtlas::isLoaded());
}

TEST_F(PieceTest, NewestPieceAloneShowsItsHandle) {
    Decorative* first = makePiece();
    EXPECT_TRUE(first->getImgChange()->isVisible());
    Decorative* second = makePiece();
    EXPECT_FALSE(first->getImgChange()->isVisible());
    EXPECT_TRUE(second->getImgChange()->isVisible());
    EXPECT_EQ(DecorativeManager::getInstance()->size(), 2u);
    // The handle hides after 2 s idle.
    advance(2.1);
    EXPECT_FALSE(second->getImgChange()->isVisible());
}

TEST_F(PieceTest, HandleScalesWithTheFingersDistanceUpToTwice) {
    Decorative* piece = makePiece();
    Vec2 start = piece->getHandlePointInWorld(90);
    float r = dist(start, kCentre);
    // Half again as far: scale 1.5 (the first move already counts, from where the drag began).
    drag(start, kCentre + Vec2(r * 1.5f, 0), 6);
    EXPECT_NEAR(piece->getScale(), 1.5f, 0.02f);
    EXPECT_NEAR(piece->getRotation(), 0.f, 0.01f) << "straight outwards does not turn";
    // Far beyond twice the distance at scale 1: capped at 2.0.
    drag(piece->getHandlePointInWorld(90), kCentre + Vec2(r * 5, 0), 6);
    EXPECT_FLOAT_EQ(piece->getScale(), Decorative::kMaxScale);
}

TEST_F(PieceTest, HandleNeverShrinksBelowTheLowerBoundNorBreaksAtTheCentre) {
    Decorative* piece = makePiece();
    Vec2 start = piece->getHandlePointInWorld(90);
    // Into the centre and beyond: moves at the centre are skipped, the scale stays finite and bounded.
    touchDown(start);
    for (int i = 1; i <= 12; ++i) touchMove(Vec2::lerp(start, kCentre, i / 12.0f));
    touchMove(kCentre);
    touchMove(kCentre + Vec2(0.5f, 0));
    touchUp(kCentre + Vec2(0.5f, 0));
    step();
    EXPECT_TRUE(std::isfinite(piece->getScale()));
    EXPECT_TRUE(std::isfinite(piece->getRotation()));
    EXPECT_GE(piece->getScale(), Decorative::kMinScale);
    EXPECT_LE(piece->getScale(), Decorative::kMaxScale);
}

TEST_F(PieceTest, HandleTurnsClockwiseWhenTheFingerGoesRoundClockwise) {
    Decorative* piece = makePiece();
    // From the right-hand side down towards the lower right: clockwise (positive degrees).
    touchDown(piece->getHandlePointInWorld(60));
    for (int deg = 65; deg <= 120; deg += 5) touchMove(piece->getParent()->convertToWorldSpace(kCentre) +
                                                       Vec2(76 * std::sin(deg * 3.14159f / 180), 76 * std::cos(deg * 3.14159f / 180)));
    touchUp(piece->getHandlePointInWorld(0));
    step();
    EXPECT_GT(piece->getRotation(), 20.f);
    // Going back anticlockwise turns it back.
    float turned = piece->getRotation();
    Vec2 c = kCentre;
    touchDown(c + Vec2(76 * std::sin(2.09f), 76 * std::cos(2.09f)));
    for (int deg = 115; deg >= 60; deg -= 5)
        touchMove(c + Vec2(76 * std::sin(deg * 3.14159f / 180), 76 * std::cos(deg * 3.14159f / 180)));
    touchUp(c + Vec2(76, 0));
    step();
    EXPECT_LT(piece->getRotation(), turned);
}

TEST_F(PieceTest, ACrossingOfTheVerticalLineIsMeasuredOnAbsoluteAngles) {
    Decorative* piece = makePiece();
    Vec2 c = kCentre;
    // From theta = +0.1 to theta = -0.1 above the centre: |0.1| - |-0.1| = 0, no turn.
    Vec2 a(80 * std::sin(0.1f), 80 * std::cos(0.1f));
    Vec2 b(80 * std::sin(-0.1f), 80 * std::cos(-0.1f));
    // Above the centre the handle band is outside the picture.
    touchDown(c + a);
    touchMove(c + b);
    touchUp(c + b);
    step();
    EXPECT_NEAR(piece->getRotation(), 0.f, 1e-3f);
}

TEST_F(PieceTest, ANewHandleDragStartsFromItsOwnPoint) {
    Decorative* piece = makePiece();
    Vec2 start = piece->getHandlePointInWorld(90);
    drag(start, start + Vec2(4, 0), 2);
    float scale = piece->getScale();
    float rotation = piece->getRotation();
    // The piece is moved by its picture in between; then a handle drag that barely moves.
    drag(pieceCentreWorld(piece), pieceCentreWorld(piece) + Vec2(-30, 20), 6);
    Vec2 again = piece->getHandlePointInWorld(180);
    drag(again, again + Vec2(0, -0.5f), 1);
    EXPECT_NEAR(piece->getScale(), scale, 0.02f) << "no jump from the last drag's end point";
    EXPECT_NEAR(piece->getRotation(), rotation, 1.0f);
}

struct PinchCase {
    const char* what;
    float factor;
    float degrees;
    float scale;     // expected scale after, from 1
    float rotation;  // expected rotation after, from 0
};

class PieceTwoFingers : public PieceTest, public ::testing::WithParamInterface<PinchCase> {};

TEST_P(PieceTwoFingers, ScaleAndTurnWithinTheHandlesLimits) {
    const PinchCase& c = GetParam();
    Decorative* piece = makePiece();
    ASSERT_TRUE(DecorativeManager::getInstance()->pinch(kCentre, c.factor, c.degrees)) << c.what;
    EXPECT_NEAR(piece->getScale(), c.scale, 1e-3f) << c.what;
    EXPECT_NEAR(piece->getRotation(), c.rotation, 1e-2f) << c.what;
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(Cases, PieceTwoFingers,
                         ::testing::Values(PinchCase{"grow and twist", 1.5f, 30, 1.5f, 30},
                                           PinchCase{"huge pinch", 1e9f, 0, Decorative::kMaxScale, 0},
                                           PinchCase{"fingers almost together", 1e-9f, 0, Decorative::kMinScale, 0},
                                           PinchCase{"huge twist", 1, 3600090.f, 1, 90},
                                           PinchCase{"not a number", kNaN, kNaN, 1, 0},
                                           PinchCase{"infinite", kInf, -kInf, 1, 0},
                                           PinchCase{"negative factor", -2, 0, 1, 0}),
                         [](const ::testing::TestParamInfo<PinchCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(PieceTest, TwoRealFingersScaleAndTurnThePieceBetweenThem) {
    Decorative* other = makePiece(kFruit, EDECORATIVE_FRUIT, Vec2(120, 200));
    Decorative* piece = makePiece();
    kiln::PinchGesture& g = kiln::PinchGesture::instance();
    g.fingerDown(1, kCentre + Vec2(-20, 0));
    g.fingerDown(2, kCentre + Vec2(20, 0));
    g.fingerMove(2, kCentre + Vec2(40, 0));     // span 40 -> 60: x1.5
    g.fingerMove(1, kCentre + Vec2(-40, 0));    // 60 -> 80
    g.fingerMove(2, kCentre + Vec2(0, -40));    // a quarter turn clockwise of the second finger's side
    g.fingerUp(1);
    g.fingerUp(2);
    EXPECT_EQ(g.fingerCount(), 0u);
    EXPECT_NEAR(piece->getScale(), 80.f / 40.f * (std::hypot(40.f, 40.f) / 80.f), 0.02f);
    EXPECT_GT(piece->getRotation(), 0.f);
    EXPECT_FLOAT_EQ(other->getScale(), 1.f) << "only the piece under the fingers";
}

TEST_F(PieceTest, TheWheelScalesThePieceUnderThePointer) {
    Decorative* piece = makePiece();
    kiln::PinchGesture::instance().wheel(kCentre, 2);
    EXPECT_NEAR(piece->getScale(), 1.21f, 1e-3f);
    kiln::PinchGesture::instance().wheel(kCentre + Vec2(300, 300), 2);
    EXPECT_NEAR(piece->getScale(), 1.21f, 1e-3f) << "nothing under the pointer there";
}

// The cake's surface: one rectangle; the piece's box (picture size x scale,
// about its centre) must touch it.
TEST_F(PieceTest, APieceFallsOnlyWhenItsBoxLeavesTheSurface) {
    Decorative* piece = makePiece();
    const kiln::Rect surface(200, 400, 240, 160);
    piece->setVecRectCheckCollision({surface});
    float half = piece->getImgDec()->getContentSize().width / 2;
    // Box edge exactly on the surface's left edge: touching counts, no fall.
    piece->setPosition(surface.minX() - half, 480);
    piece->checkCollision();
    EXPECT_FALSE(piece->isFalling());
    EXPECT_EQ(DecorativeManager::getInstance()->size(), 1u);
    // Dragged two points further: it falls, and is off the list at once.
    clearSounds();
    Vec2 at = pieceCentreWorld(piece);
    drag(at, at - Vec2(2, 0), 1);
    EXPECT_TRUE(piece->isFalling());
    EXPECT_EQ(DecorativeManager::getInstance()->size(), 0u);
    bool fallSound = false;
    for (const std::string& s : playedEffects()) fallSound |= s.find("sound_ornamentfall") != std::string::npos;
    EXPECT_TRUE(fallSound);
    kiln::RefPtr<Decorative> keep(piece);
    advance(Decorative::kFallSeconds + 0.1);
    EXPECT_EQ(piece->getParent(), nullptr) << "gone from the screen after its fall";
}

TEST_F(PieceTest, OnlyAFallingOrnamentIsAnnounced) {
    int heard = 0;
    kiln::NotificationCenter::instance().addObserver(this, Decorative::kFallNotification, [&heard](kiln::Ref*) { ++heard; });
    Decorative* fruit = makePiece();
    fruit->setVecRectCheckCollision({kiln::Rect(0, 0, 1, 1)});
    fruit->checkCollision();
    EXPECT_EQ(heard, 0);
    Decorative* ornament = makePiece(kOrnament, EDECORATIVE_ORNAMENT);
    ornament->setVecRectCheckCollision({kiln::Rect(0, 0, 1, 1)});
    ornament->checkCollision();
    EXPECT_EQ(heard, 1);
    kiln::NotificationCenter::instance().removeAllObservers(this);
}

TEST_F(PieceTest, APieceWithoutSurfaceNeverFalls) {
    Decorative* piece = makePiece();
    drag(kCentre, Vec2(10, 10), 10);
    EXPECT_FALSE(piece->isFalling());
}

}  // namespace
