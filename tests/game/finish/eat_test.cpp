// The eating screen with a hand-made cake (a 200 x 140 opaque picture): the
// blow, the count-in, bites (from the dispatcher and from mouse clicks through
// the window), the count of what is left and the completion rule, the refresh,
// the way back in every state, and the screen's answers to a cake with nothing
// opaque and to a missing girl.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "Actors/SkGirl.h"
#include "Common/DesignSize.h"
#include "Component/GraphicsBoard.h"
#include "Component/OpaqueSamples.h"
#include "Scene/SceneManager.h"
#include "Windows/EatWin.h"
#include "Windows/WindowsManager.h"
#include "finish_fixture.h"
#include "support/screen_shapes.h"
#include "Actors/SkHand.h"
#include "kiln/audio/silent_audio_backend.h"
#include "kiln/platform/sdl_view.h"
#include "kiln/render/canvas_pool.h"
#include "kiln/render/render_counters.h"
#include "kiln/spine/skeleton_animation.h"

namespace {

using kiln::Vec2;

// Where the test cake lies on the screen (its picture centred on "Image_Cake").
const kiln::Rect kCakeArea(220, 500, 200, 140);

// The count as the screen's rule gives it, worked out here from a whole read-back.
int countLeft(EatWin* win, const SampleBand& band) {
    // The read-back is top-first, as in the board tests, so a band's y counts rows down from the
    // top edge and not drawing heights.
    kiln::RenderTexture* canvas = win->getGraphicsBoard()->render_texture();
    kiln::RefPtr<kiln::Image> image = canvas->createImage(true);
    int n = 0;
    // Bands are one-based and include both ends, hence the x - 1 and y - 1: a band from 1 to 640
    // covers the pixel columns 0 to 639. A pixel counts as soon as its alpha is not 0, so a
    // half-transparent edge pixel weighs as much as an opaque one.
    for (int x = band.xFrom; x <= band.xTo; ++x)
        for (int y = band.yFrom; y <= band.yTo; ++y) n += image->getPixel(x - 1, y - 1).a != 0;
    return n;
}

// Each test runs the real screen: open() starts the scene, blowAndCountIn() brings it to where
// bites take, and countLeft() recounts the canvas apart from the window's own running count. The
// cake's name has to be set before open(), so a test that wants another cake overrides it between
// SetUp and open().
class EatTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        finish_test::usePictures();
        Player::getInstance()->setSelectCakeName("Test/cake.png");
    }
    void TearDown() override {
        // The windows go first, with a frame to let them go, while their pictures are still
        // registered. The skeleton cache is emptied too, because one test loads a broken skeleton
        // under the usual name and the next must read its own.
        WindowsManager::getInstance()->clearAllWindow();
        step();
        finish_test::forgetPictures();
        kiln::SkeletonAnimation::purgeDataCache();
        GameTest::TearDown();
    }

    EatWin* open() {
        // The window is looked up by its id and cast, so a missing window and one of another type
        // both give null. This helper returns a value, so it can't use ASSERT; callers check the
        // pointer themselves. The board may still be null if five frames were not enough.
        startScene(SCENE_EAT);
        auto* win = dynamic_cast<EatWin*>(WindowsManager::getInstance()->findWindow(EWINDOW_EAT));
        EXPECT_NE(win, nullptr);
        // Its board is made over the frames after the screen is built.
        for (int i = 0; win && i < 5 && !win->getGraphicsBoard(); ++i) step();
        return win;
    }
    std::string girlAni(EatWin* win) { return win->getSkGirl()->getCurAniName(); }
    int eatSounds() const {
        int n = 0;
        // The dot belongs to the search: it keeps longer names that merely begin with sound_eat
        // out of the count.
        for (const std::string& e : playedEffects()) n += e.find("sound_eat.") != std::string::npos;
        return n;
    }
    // Taps the cake and waits for the blow and the count-in to end.
    void blowAndCountIn(EatWin* win) {
        tap(Vec2(320, 540));
        // Both conditions are needed. Started turns true when the blow ends, while the panel is
        // still off for the count-in, so alone it would let the caller bite too early. The limit
        // of 600 frames turns a hang into a failure.
        for (int i = 0; i < 600 && !(win->getStarted() && win->getPanelDrawSth()->isTouchEnabled()); ++i) step();
        ASSERT_TRUE(win->getPanelDrawSth()->isTouchEnabled()) << "the count-in ended";
    }

    finish_test::PlayerKeeper keep_;
};

TEST_F(EatTest, TheWayBackStaysInItsCornerAndTheCakeAndGirlInTheMiddleOnEveryScreenShape) {
    Vec2 fromCorner;  // the return button's distance from the top-left corner on the 640 x 960 screen
    for (const game_test::ScreenShape& screen : game_test::screenShapes()) {
        SCOPED_TRACE(screen.name);
        applyDesignSize(screen.w, screen.h);
        WindowsManager::getInstance()->clearAllWindow();
        step();
        EatWin* win = open();
        ASSERT_NE(win, nullptr);
        Vec2 back = centreOf(findWidget("Button_Return"));
        Vec2 corner(back.x, DEFAULT_H - back.y);
        if (screen.w == 640) fromCorner = corner;
        EXPECT_NEAR(corner.x, fromCorner.x * SCALE_W, 1.0f);
        EXPECT_NEAR(corner.y, fromCorner.y * SCALE_H, 1.0f) << "the way back in the top-left corner, not over the wall";
        EXPECT_NEAR(centreOf(win->getImgCake()).x, DEFAULT_W / 2, 1.0f) << "the cake in the middle";
        EXPECT_NEAR(win->getSkGirl()->getPositionX(), DEFAULT_W / 2, 1.0f) << "and the girl under it";
        WindowsManager::getInstance()->clearAllWindow();
        step();
    }
    applyDesignSize(640, 960);
}

TEST_F(EatTest, TapsBeforeTheBlowOnlyRestartItAndTapsDuringTheCountInAreIgnored) {
    EatWin* win = open();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(girlAni(win), "liukoushui");
    int whole = countLeft(win, EatWin::kWholeBand);
    // Every one of the picture's 28000 pixels is opaque and inside the whole band, so this also
    // shows that the stamp is neither scaled nor cut off.
    EXPECT_EQ(whole, 200 * 140) << "the cake is stamped whole";
    // Each tap starts the blow again, so it has run for only 0.2 s when the next one comes and
    // never gets to its end within the loop.
    for (int i = 0; i < 3; ++i) {
        tap(Vec2(300, 520));
        advance(0.2);
        EXPECT_EQ(girlAni(win), "chuiqi");
        EXPECT_FALSE(win->getStarted());
    }
    EXPECT_EQ(countLeft(win, EatWin::kWholeBand), whole);
    EXPECT_EQ(eatSounds(), 0);
    // The blow ends: the candle goes out and slides off, the count-in begins.
    kiln::Vec2 candleAt = win->getImgCandle()->getPosition();
    // The last tap was 0.2 s ago, so the blow has had 1.7 s by now: long enough to end, and short
    // enough to still be inside the count-in that the next checks look at.
    advance(1.5);
    ASSERT_TRUE(win->getStarted());
    EXPECT_FALSE(win->getPanelDrawSth()->isTouchEnabled());
    EXPECT_TRUE(win->getImgTips()->isVisible());
    EXPECT_FALSE(win->getBtnReturn()->isVisible());
    tap(Vec2(300, 520));
    EXPECT_EQ(win->getBites(), 0);
    EXPECT_EQ(countLeft(win, EatWin::kWholeBand), whole);
    advance(1.3);
    EXPECT_TRUE(win->getPanelDrawSth()->isTouchEnabled());
    EXPECT_FALSE(win->getImgTips()->isVisible());
    EXPECT_TRUE(win->getImgCandle()->getChildren().empty()) << "the flame is gone";
    // The start position was read before the slide, since the candle stays 400 points to the right
    // afterwards.
    EXPECT_FLOAT_EQ(win->getImgCandle()->getPositionX(), candleAt.x + 400);
    tap(Vec2(300, 520));
    EXPECT_EQ(win->getBites(), 1);
    EXPECT_EQ(eatSounds(), 1);
    EXPECT_EQ(girlAni(win), "chi");
    EXPECT_LT(countLeft(win, EatWin::kWholeBand), whole);
}

TEST_F(EatTest, TheHandTapsTheCakeUntilTheFirstBite) {
    EatWin* win = open();
    ASSERT_NE(win, nullptr);
    SkHand* hand = win->getSkHand();
    ASSERT_NE(hand, nullptr);
    advance(2.1);  // faded in after a second, over a second
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->getCurAniName(), "shou_dianji");
    EXPECT_LT(hand->getPosition().distance(win->getImgCake()->getPosition()), 1.0f) << "on the cake";
    tap(Vec2(320, 540));
    EXPECT_FALSE(hand->isVisible()) << "out of the way while she blows";
    for (int i = 0; i < 600 && !(win->getStarted() && win->getPanelDrawSth()->isTouchEnabled()); ++i) step();
    ASSERT_TRUE(win->getPanelDrawSth()->isTouchEnabled());
    EXPECT_TRUE(hand->isVisible()) << "now a tap bites";
    tap(Vec2(320, 540));
    ASSERT_EQ(win->getBites(), 1);
    EXPECT_FALSE(hand->isVisible());
    advance(3.0);
    EXPECT_FALSE(hand->isVisible()) << "once bitten, never again";
}

// A layout without the cake's picture: no hand is kept (one made and never put
// on the screen would be freed under the screen's pointer), and taps are safe.
TEST_F(EatTest, WithoutTheCakesPictureThereIsNoHandAndTapsAreSafe) {
    std::string layout = kiln::FileUtils::instance().readText("UI/UI_EatWin.json");
    const std::string name = "\"name\": \"Image_Cake\"";
    size_t at = layout.find(name);
    ASSERT_NE(at, std::string::npos);
    layout.replace(at, name.size(), "\"name\": \"Image_Cake_gone\"");
    std::string dir = finish_test::pictureRoot() + "/nocake";
    kiln::FileUtils::createDirectories(dir + "/UI");
    ASSERT_TRUE(kiln::FileUtils::writeFileAtomically(dir + "/UI/UI_EatWin.json", layout));
    kiln::FileUtils::instance().addSearchPath(dir, true);
    EatWin* win = open();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->getImgCake(), nullptr);
    step(3);  // past the drain of what was made while building the screen
    EXPECT_EQ(win->getSkHand(), nullptr);
    tap(Vec2(320, 540));
    step(3);
    EXPECT_EQ(win->getSkHand(), nullptr);
}

TEST_F(EatTest, TheCakeIsEatenAsSoonAsLessThanATenthOfItsBaselineIsLeft) {
    EatWin* win = open();
    ASSERT_NE(win, nullptr);
    blowAndCountIn(win);
    // Two bands are in play: the target is a tenth of the baseline band, but what is left is
    // counted over the whole band. The division is on integers: a baseline of 28005 gives 2800,
    // and the cake is then eaten at 2799 left, not at 2800.
    EXPECT_EQ(win->getTargetCount(), countLeft(win, EatWin::kBaselineBand) / 10) << "a tenth, truncated";
    EXPECT_EQ(win->getCurCount(), countLeft(win, EatWin::kWholeBand));
    bool wasEaten = false;
    // Bites go row by row from the top edge, 7 rows of 7 points at most (y 640 to 490, x 220 to
    // 430), a little past the cake's lower and right edges. Both loops stop at the bite that
    // finishes it.
    for (float y = kCakeArea.maxY(); y >= kCakeArea.minY() - 10 && !wasEaten; y -= 25) {
        for (float x = kCakeArea.minX(); x <= kCakeArea.maxX() + 10 && !wasEaten; x += 35) {
            tap(Vec2(x, y));
            int left = countLeft(win, EatWin::kWholeBand);
            ASSERT_EQ(win->getCurCount(), left) << "the count after a bite at " << x << ", " << y;
            // Checked after each bite, so the rule is tested in both directions: not eaten a bite
            // too soon, and not a bite late.
            EXPECT_EQ(win->isEaten(), left < win->getTargetCount()) << left << " left";
            wasEaten = win->isEaten();
        }
    }
    ASSERT_TRUE(wasEaten);
    EXPECT_EQ(girlAni(win), "daxiao");
    EXPECT_TRUE(win->getBtnReturn()->isVisible());
    EXPECT_TRUE(findWidget("Button_Refresh")->isVisible());
    EXPECT_EQ(Player::getInstance()->getBitesTaken(), win->getBites());
    EXPECT_TRUE(Player::getInstance()->isChosen(ECAKE_CHOICE_BITES));
    // A bite on an empty spot still crunches, crumbles and counts.
    int sounds = eatSounds();
    // This point is well off the cake, which spans x 220 to 420 and y 500 to 640, and the cake is
    // already eaten; neither keeps the bite from counting.
    tap(Vec2(40, 100));
    EXPECT_EQ(eatSounds(), sounds + 1);
    EXPECT_NE(win->getMLayout()->getChildByTag(EatWin::kCrumbsTag), nullptr);
    EXPECT_EQ(win->getCurCount(), countLeft(win, EatWin::kWholeBand));
}

TEST_F(EatTest, RandomBitesCountOnTheCpuWhatAWholeReadBackCounts) {
    EatWin* win = open();
    ASSERT_NE(win, nullptr);
    blowAndCountIn(win);
    kiln::RenderTexture* canvas = win->getGraphicsBoard()->render_texture();
    std::mt19937 random(13);
    std::uniform_real_distribution<float> x(-20, 660), y(-20, 980), onCake(0, 1);
    kiln::Node* back = win->getBtnReturn();
    kiln::Rect backArea(back->convertToWorldSpace(Vec2(0, 0)), back->getContentSize());
    for (int i = 0; i < 120; ++i) {
        // Most bites on the cake (at any fraction of a point), the others
        // anywhere, edges and corners included, but on the way back.
        Vec2 at = i % 3 ? Vec2(kCakeArea.minX() - 20 + onCake(random) * (kCakeArea.size.width + 40),
                               kCakeArea.minY() - 20 + onCake(random) * (kCakeArea.size.height + 40))
                        : Vec2(x(random), y(random));
        if (backArea.containsPoint(at)) continue;
        tap(at);
        ASSERT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_EAT);
        ASSERT_EQ(win->getCurCount(), OpaqueSamples::countAll(canvas, EatWin::kWholeBand))
            << "bite " << i << " at " << at.x << ", " << at.y;
    }
    // Pixel for pixel, not only in number.
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(canvas->readPixelsRect(0, 0, canvas->getPixelsWide(), canvas->getPixelsHigh(), rgba));
    const OpaqueMask& left = win->getCakeLeft();
    int differ = 0;
    for (int row = 0; row < canvas->getPixelsHigh(); ++row)
        for (int column = 0; column < canvas->getPixelsWide(); ++column)
            differ += left.isOpaque(column, row) != (rgba[(row * canvas->getPixelsWide() + column) * 4 + 3] != 0);
    EXPECT_EQ(differ, 0);
}

TEST_F(EatTest, EatingAndRefreshingReadNothingBackAndMakeNoCanvas) {
    // The board's canvases are lent by the pool, as the game reserves them at start.
    kiln::CanvasPool::instance().reserve(640, 960, kiln::PixelFormat::RGBA8888, 2);
    const kiln::RenderCounts start = kiln::renderCounts();
    EatWin* win = open();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ((kiln::renderCounts() - start).canvasesMade, 0u);
    step();  // the screen's first frame reads its copy of the cake
    EXPECT_FALSE(win->getCakeLeft().empty());
    const kiln::RenderCounts play = kiln::renderCounts();
    blowAndCountIn(win);
    for (float x = kCakeArea.minX(); x <= kCakeArea.maxX() && !win->isEaten(); x += 40) tap(Vec2(x, 560));
    tap(centreOf(findWidget("Button_Refresh")));
    for (int i = 0; i < 600 && win->getBitesRefused(); ++i) step();
    tap(Vec2(320, 540));
    kiln::RenderCounts during = kiln::renderCounts() - play;
    EXPECT_EQ(during.readBacks, 0u);
    EXPECT_EQ(during.canvasesMade, 0u);
    EXPECT_GT(win->getBites(), 3);
}

TEST_F(EatTest, RefreshGivesAWholeCakeAndABlowAndRefusesBitesUntilTheNextStart) {
    EatWin* win = open();
    ASSERT_NE(win, nullptr);
    kiln::Vec2 candleAt = win->getImgCandle()->getPosition();
    // Taken before any bite, as the measure for the refreshed cake further down.
    int whole = countLeft(win, EatWin::kWholeBand);
    blowAndCountIn(win);
    for (float y = kCakeArea.maxY(); y >= kCakeArea.minY() && !win->isEaten(); y -= 40)
        for (float x = kCakeArea.minX(); x <= kCakeArea.maxX() && !win->isEaten(); x += 40) tap(Vec2(x, y));
    ASSERT_TRUE(win->isEaten());
    // A refresh does not set the bites back to 0; the count goes on from here, so the first bite
    // on the new cake makes it bites + 1.
    int bites = win->getBites();

    // Refresh starts the blow by itself; no tap on the cake is needed as it was the first time.
    tap(centreOf(findWidget("Button_Refresh")));
    EXPECT_EQ(countLeft(win, EatWin::kWholeBand), whole) << "the whole cake again";
    EXPECT_EQ(girlAni(win), "chuiqi");
    EXPECT_EQ(win->getImgCandle()->getPosition(), candleAt);
    EXPECT_FALSE(win->getImgCandle()->getChildren().empty()) << "a new flame";
    // A tap during this blow neither paints nor bites, and does not stop the blow.
    tap(Vec2(320, 540));
    EXPECT_EQ(win->getBites(), bites);
    EXPECT_EQ(countLeft(win, EatWin::kWholeBand), whole);
    EXPECT_EQ(girlAni(win), "chuiqi");
    // The blow ends, a new count-in measures the new cake, and bites take again.
    for (int i = 0; i < 600 && !win->getPanelDrawSth()->isTouchEnabled(); ++i) step();
    // After a refresh the panel's touch flag is not taken as enough: the test also waits until
    // bites are no longer refused. The target is read after that, once the new cake has been
    // measured.
    for (int i = 0; i < 600 && win->getBitesRefused(); ++i) step();
    ASSERT_FALSE(win->getBitesRefused());
    EXPECT_EQ(win->getTargetCount(), countLeft(win, EatWin::kBaselineBand) / 10);
    EXPECT_FALSE(win->isEaten());
    tap(Vec2(320, 540));
    EXPECT_EQ(win->getBites(), bites + 1);
    EXPECT_EQ(win->getCurCount(), countLeft(win, EatWin::kWholeBand));
}

TEST_F(EatTest, ACakeWithNothingOpaqueCountsAsEatenAtOnce) {
    // Replaces the name given in SetUp; it has to happen before open(), which builds the screen
    // from it.
    Player::getInstance()->setSelectCakeName("Test/empty.png");
    EatWin* win = open();
    ASSERT_NE(win, nullptr);
    blowAndCountIn(win);
    step();
    // With a target of 0 the usual rule can't finish the cake, since 0 left is not less than 0.
    // The screen has to handle this case on its own, or the player would be stuck with nothing to
    // eat.
    EXPECT_EQ(win->getTargetCount(), 0);
    EXPECT_TRUE(win->isEaten());
    EXPECT_EQ(girlAni(win), "daxiao");
    EXPECT_TRUE(win->getBtnReturn()->isVisible());
    EXPECT_TRUE(findWidget("Button_Refresh")->isVisible());
    EXPECT_TRUE(logged("counts as eaten at once", kiln::LogLevel::Warning));
    pressBack();
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_PHOTO);
}

TEST_F(EatTest, ACakeWithFewerThanTenOpaquePointsInItsBandCountsAsEatenAtOnce) {
    // A tenth of 1 to 9 points truncates to a threshold of 0, which no count
    // can go below: such a cake must count as eaten at once, not never.
    struct Case {
        int opaquePoints;
        bool eatenAtOnce;
    };
    for (Case c : {Case{1, true}, Case{5, true}, Case{9, true}, Case{10, false}}) {
        SCOPED_TRACE(std::to_string(c.opaquePoints) + " opaque points");
        std::string name = "Test/dots-" + std::to_string(c.opaquePoints) + ".png";
        int n = c.opaquePoints;
        finish_test::writePicture(name, 200, 140, [n](int x, int y) {
            return y == 70 && x % 20 == 10 && x / 20 < n ? finish_test::kWhite : finish_test::kClear;
        });
        Player::getInstance()->setSelectCakeName(name);
        EatWin* win = open();
        ASSERT_NE(win, nullptr);
        ASSERT_EQ(countLeft(win, EatWin::kBaselineBand), c.opaquePoints);
        blowAndCountIn(win);
        step();
        EXPECT_EQ(win->getTargetCount(), c.opaquePoints / 10);
        EXPECT_EQ(win->isEaten(), c.eatenAtOnce);
        EXPECT_EQ(findWidget("Button_Refresh")->isVisible(), c.eatenAtOnce);
        WindowsManager::getInstance()->clearAllWindow();
        step();
    }
}

TEST_F(EatTest, WithoutTheGirlTheCandleIsStillBlownOutAndTheCakeEaten) {
    // A file of the same name in a directory searched first hides the good skeleton. The cache is
    // purged before the screen opens, because data loaded by an earlier test would otherwise be
    // used and the broken file never read.
    std::string dir = finish_test::pictureRoot() + "/nogirl";
    kiln::FileUtils::createDirectories(dir + "/Ani");
    std::ofstream(dir + "/Ani/chidangao.json") << "{ this is not a skeleton";
    kiln::FileUtils::instance().addSearchPath(dir, true);
    kiln::SkeletonAnimation::purgeDataCache();
    EatWin* win = open();
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(logged("SkGirl: skeleton \"Ani/chidangao.json\"", kiln::LogLevel::Error));
    // With no girl there is no blow animation to wait for, so getting through this shows that the
    // start does not hang on her.
    blowAndCountIn(win);
    for (float y = kCakeArea.maxY(); y >= kCakeArea.minY() && !win->isEaten(); y -= 40)
        for (float x = kCakeArea.minX(); x <= kCakeArea.maxX() && !win->isEaten(); x += 40) tap(Vec2(x, y));
    EXPECT_TRUE(win->isEaten());
}

// The mouse as the window reports it: window pixels, y down (the shared view is 640 x 960, one pixel a point).
SDL_Event mouseEvent(Uint32 type, Vec2 design) {
    SDL_Event e{};
    e.type = type;
    // Design points count y from the bottom, window pixels from the top: a click at height 520
    // becomes y 440. Fractions are cut off.
    int x = static_cast<int>(design.x), y = static_cast<int>(960 - design.y);
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.clicks = 1;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    return e;
}

// Queues the events for the window to pick up in the next frame, as a click arrives: all in one poll.
void pushMouse(std::initializer_list<SDL_Event> events) {
    // SDL_PushEvent copies the event, so passing the address of the loop's copy is fine. It
    // returns 1 when queued, 0 when a filter dropped it and a negative value on error.
    for (SDL_Event e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

TEST_F(EatTest, MouseClicksThroughTheWindowBiteWhereTheyAre) {
    // Events left in SDL's queue would be polled together with the test's own and could count as
    // extra clicks.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    EatWin* win = open();
    ASSERT_NE(win, nullptr);
    // The first click makes her blow, like a tap.
    pushMouse({mouseEvent(SDL_MOUSEMOTION, Vec2(320, 540)), mouseEvent(SDL_MOUSEBUTTONDOWN, Vec2(320, 540)),
               mouseEvent(SDL_MOUSEBUTTONUP, Vec2(320, 540))});
    step();
    EXPECT_EQ(girlAni(win), "chuiqi");
    for (int i = 0; i < 600 && !(win->getStarted() && win->getPanelDrawSth()->isTouchEnabled()); ++i) step();
    ASSERT_TRUE(win->getPanelDrawSth()->isTouchEnabled()) << "the count-in ended";

    kiln::RenderTexture* canvas = win->getGraphicsBoard()->render_texture();
    struct Click {
        Vec2 at;
        bool heldAFrame;  // pressed and released in one frame, or a frame apart
    };
    const Click clicks[] = {{Vec2(240, 520), false}, {Vec2(400, 620), false}, {Vec2(320, 570), true}};
    int bites = 0;
    for (const Click& c : clicks) {
        SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
        // Makes the hole check below mean something: the earlier bites must not have reached this
        // point already.
        ASSERT_NE(finish_test::canvasAt(canvas, int(c.at.x), int(c.at.y)).a, 0) << "cake there before the click";
        if (c.heldAFrame) {
            pushMouse({mouseEvent(SDL_MOUSEMOTION, c.at), mouseEvent(SDL_MOUSEBUTTONDOWN, c.at)});
            step();
            pushMouse({mouseEvent(SDL_MOUSEBUTTONUP, c.at)});
        } else {
            pushMouse({mouseEvent(SDL_MOUSEMOTION, c.at), mouseEvent(SDL_MOUSEBUTTONDOWN, c.at),
                       mouseEvent(SDL_MOUSEBUTTONUP, c.at)});
        }
        step(2);
        // The macro evaluates its arguments once, so bites goes up by exactly one per click and
        // ends as the expected total.
        EXPECT_EQ(win->getBites(), ++bites);
        EXPECT_EQ(finish_test::canvasAt(canvas, int(c.at.x), int(c.at.y)).a, 0) << "a hole where the mouse was";
        EXPECT_EQ(win->getCurCount(), countLeft(win, EatWin::kWholeBand));
        kiln::Node* crumbs = win->getMLayout()->getChildByTag(EatWin::kCrumbsTag);
        ASSERT_NE(crumbs, nullptr);
        // The crumbs are a child of the layout, so the click has to be converted to the layout's
        // space before the two are compared.
        EXPECT_EQ(crumbs->getPosition(), win->getMLayout()->convertToNodeSpace(c.at));
    }
    EXPECT_EQ(girlAni(win), "chi");
    EXPECT_EQ(eatSounds(), bites);

    // A drag bites once, where the button went down.
    const Vec2 from(250, 600), to(390, 530);
    // The drag's end must still hold cake beforehand, or finding cake there afterwards would prove
    // nothing about the moves being ignored.
    ASSERT_NE(finish_test::canvasAt(canvas, int(to.x), int(to.y)).a, 0);
    pushMouse({mouseEvent(SDL_MOUSEMOTION, from), mouseEvent(SDL_MOUSEBUTTONDOWN, from)});
    step();
    // Six moves of about 23 points across and 12 down, one per frame, the last landing exactly on
    // the end point.
    for (int i = 1; i <= 6; ++i) {
        pushMouse({mouseEvent(SDL_MOUSEMOTION, Vec2::lerp(from, to, i / 6.0f))});
        step();
    }
    pushMouse({mouseEvent(SDL_MOUSEBUTTONUP, to)});
    step(2);
    EXPECT_EQ(win->getBites(), bites + 1);
    EXPECT_EQ(finish_test::canvasAt(canvas, int(from.x), int(from.y)).a, 0);
    EXPECT_NE(finish_test::canvasAt(canvas, int(to.x), int(to.y)).a, 0);
    EXPECT_EQ(win->getCurCount(), countLeft(win, EatWin::kWholeBand));
}

TEST_F(EatTest, TheWayBackIsThereInEveryStateButTheCountIn) {
    struct Case {
        const char* state;
        bool backKey;  // leave with the back key, or with a click on Return through the window
    };
    // All five cases run in one test, each opening the scene afresh, so the event queue is flushed
    // at the start of each. Leaving with the back key while waiting is covered by the test after
    // this one.
    for (const Case& c : {Case{"waiting", false}, Case{"eating", false}, Case{"eating", true}, Case{"eaten", false},
                          Case{"eaten", true}}) {
        SCOPED_TRACE(std::string(c.state) + (c.backKey ? ", back key" : ", Return"));
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        EatWin* win = open();
        ASSERT_NE(win, nullptr);
        step();
        // Wrapped in std::string to compare the text; two const char pointers would be compared by
        // address.
        if (std::string(c.state) != "waiting") {
            tap(Vec2(320, 540));
            // Waits for the start alone, unlike blowAndCountIn(), in order to stop inside the
            // count-in, where Return is hidden and the back key must do nothing.
            for (int i = 0; i < 600 && !win->getStarted(); ++i) step();
            ASSERT_TRUE(win->getStarted());
            EXPECT_FALSE(win->getBtnReturn()->isVisible()) << "hidden while she counts in";
            pressBack();
            EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_EAT) << "the back key waits for Return";
            for (int i = 0; i < 600 && !win->getPanelDrawSth()->isTouchEnabled(); ++i) step();
            ASSERT_TRUE(win->getPanelDrawSth()->isTouchEnabled());
            // One bite puts the screen in the eating state; it is far from enough to finish the
            // cake, which the next line confirms.
            tap(Vec2(320, 540));
            EXPECT_FALSE(win->isEaten());
        }
        if (std::string(c.state) == "eaten") {
            for (float y = kCakeArea.maxY(); y >= kCakeArea.minY() && !win->isEaten(); y -= 40)
                for (float x = kCakeArea.minX(); x <= kCakeArea.maxX() && !win->isEaten(); x += 40) tap(Vec2(x, y));
            ASSERT_TRUE(win->isEaten());
        }
        ASSERT_TRUE(win->getBtnReturn()->isVisible());
        // Read from the player and not from the window, which is not to be used once the scene has
        // changed.
        int bites = Player::getInstance()->getBitesTaken();
        if (c.backKey) {
            pressBack();
        } else {
            Vec2 at = centreOf(win->getBtnReturn());
            pushMouse({mouseEvent(SDL_MOUSEMOTION, at), mouseEvent(SDL_MOUSEBUTTONDOWN, at),
                       mouseEvent(SDL_MOUSEBUTTONUP, at)});
            step();
        }
        step();
        EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_PHOTO);
        EXPECT_EQ(Player::getInstance()->getBitesTaken(), bites) << "the click on Return is not a bite";
    }
}

// Both ways out are tried from the waiting state, before any blow; the scene is opened a second
// time because the first way out has left it.
TEST_F(EatTest, ReturnAndTheBackKeyGoBackToTheFinishedCake) {
    EatWin* win = open();
    ASSERT_NE(win, nullptr);
    tap(centreOf(findWidget("Button_Return")));
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_PHOTO);
    open();
    pressBack();
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_PHOTO);
}

}  // namespace
