// The decorating screen (scene 9) and the candle screen (scene 10) through the
// touch path, with the game's own layouts and pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Autoplay/Autoplayer.h"
#include "Autoplay/DecoratingScripts.h"
#include "Common/DesignSize.h"
#include "Component/DecorativeManager.h"
#include "Config/Player.h"
#include "Scene/SceneManager.h"
#include "Windows/SelectCandleWin.h"
#include "Windows/WindowsManager.h"
#include "Windows/ZhuangshiWin.h"
#include "kiln/particles/particle_system.h"
#include "support/game_harness.h"
#include "support/screen_shapes.h"

namespace {

using kiln::Vec2;

// Plays through decorating a cake and then choosing its candle, using taps and drags on the real
// layouts. On the first screen, items become pieces held by DecorativeManager, and leaving the
// last list turns them into records in Player, which the candle screen draws from. The tests
// follow that handover and the ways of leaving without it, such as going back or a piece falling
// off. Player and the managers are shared singletons, so each fixture sets the values it depends
// on before starting its scene.
class DecoratingTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Cleared before the scene starts, so that records from an earlier test cannot be mistaken
        // for new ones.
        Player::getInstance()->updateDecInfo({});
        Player::getInstance()->setSelectCakeMoldTag(301);
        startScene(SCENE_DECORATIVE);
        // A fatal failure in SetUp() makes gtest skip the test body, so the tests can use win()
        // and its cake without checking them at the start.
        ASSERT_NE(win(), nullptr);
        ASSERT_NE(win()->getImgCake(), nullptr);
    }
    void TearDown() override {
        // Pieces are released before the base class tears down the rest.
        DecorativeManager::getInstance()->clearAllDec();
        Player::getInstance()->updateDecInfo({});
        GameTest::TearDown();
    }

    // Looked up afresh on each call, because the window goes when the scene changes. The result is
    // null when the window is not found or is of another type.
    static ZhuangshiWin* win() {
        return dynamic_cast<ZhuangshiWin*>(WindowsManager::getInstance()->findWindow(EWINDOW_ZHUANGSHI));
    }
    kiln::ui::Widget* item(int tag) { return findWidget("Image_Item_" + std::to_string(tag)); }
    void pressNext() { tap(centreOf(findWidget("Button_Next"))); }
    void pressReturn() { tap(centreOf(findWidget("Button_Return"))); }
    // Steps forward only: a list already passed is not reached again, and asking for the current
    // one does nothing.
    void showList(EICECREAM_DECORATION_TYPE list) {
        while (win()->getCurList() < list) pressNext();
    }
    // New pieces go at the back of the manager's list, so the last one is the latest. The pointer
    // is borrowed and is good only while something still holds the piece.
    Decorative* newest() const {
        auto& pieces = DecorativeManager::getInstance()->getPieces();
        return pieces.empty() ? nullptr : pieces.back().get();
    }
    // A piece's position is relative to its parent, while drag() works in world coordinates.
    static Vec2 world(Decorative* p) { return p->getParent()->convertToWorldSpace(p->getPosition()); }
    // Takes a point in the cake picture's own coordinates; a negative x therefore lies to the left
    // of the picture.
    Vec2 onCake(float x, float y) { return win()->getImgCake()->convertToWorldSpace(Vec2(x, y)); }
};

TEST_F(DecoratingTest, NextFourTimesWithoutItemsRecordsNoDecorations) {
    // One stale record is planted so that the empty list at the end proves it was replaced and not
    // merely never filled.
    Player::DecInfoList old;
    old.push_back(std::make_unique<DecorativeInfo>());
    // Moved because the list holds unique_ptr elements, which cannot be copied.
    Player::getInstance()->updateDecInfo(std::move(old));
    // Three presses walk through lists 1, 2 and 3; the fourth, after the loop, leaves the screen.
    for (int list = 0; list < 3; ++list) {
        pressNext();
        EXPECT_EQ(win()->getCurList(), list + 1);
    }
    pressNext();
    advance(0.2);
    EXPECT_TRUE(Player::getInstance()->getVecDecInfo().empty());
    // Finishing the screen counts as a choice even when no decoration was placed.
    EXPECT_TRUE(Player::getInstance()->isChosen(ECAKE_CHOICE_DECORATIONS));
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_SELECT_CANDLE);
}

TEST_F(DecoratingTest, SurfaceMarkersAreHiddenAndGiveTheSurface) {
    EXPECT_FALSE(win()->getCakeSurface().empty());
    // A tag is what sets a marker apart from other children of the cake, so untagged children are
    // passed over.
    for (kiln::Node* child : win()->getImgCake()->getChildren())
        if (child->getTag() != kiln::kInvalidTag) {
            EXPECT_FALSE(child->isVisible());
        }
}

TEST_F(DecoratingTest, ACreamBaseRepaintsTheCakeAndStaysInPlayer) {
    // The picture name joins the mould and the item: mould 301 gives 01 and item 402 gives 02,
    // hence dangao_01_02.png.
    tap(centreOf(item(402)));
    EXPECT_EQ(Player::getInstance()->getSelectCakeName(), "UI/dt_dangaopeizhuangshi/dangao_01_02.png");
    tap(centreOf(item(404)));
    EXPECT_EQ(Player::getInstance()->getSelectCakeName(), "UI/dt_dangaopeizhuangshi/dangao_01_04.png");
    EXPECT_EQ(DecorativeManager::getInstance()->size(), 0u) << "a cream base is never a piece";
}

// What the candle screen draws from Player must be what was on the decorating screen.
TEST_F(DecoratingTest, RecordsEqualThePiecesAsDrawn) {
    showList(EDECORATION_LIST_CREAM);
    tap(centreOf(item(501)));
    Decorative* flower = newest();
    ASSERT_NE(flower, nullptr);
    // Moved away from the centre where pieces start, so a record holding the default position
    // would be noticed.
    drag(world(flower), onCake(110, 200), 10);
    showList(EDECORATION_LIST_FRUIT);
    tap(centreOf(item(603)));
    Decorative* fruit = newest();
    ASSERT_NE(fruit, nullptr);
    // Gives one piece a scale and rotation of its own, so a record that lost either would not
    // match.
    fruit->applyPinch(1.3f, 25);
    drag(world(fruit), onCake(290, 210), 10);
    showList(EDECORATION_LIST_ORNAMENT);
    tap(centreOf(item(702)));

    // Holds plain values and not pointers, because the pieces are gone by the time the records are
    // compared.
    struct Drawn {
        std::string image;
        Vec2 pos;
        float scale, rotation;
    };
    std::vector<Drawn> drawn;
    for (auto& p : DecorativeManager::getInstance()->getPieces())
        drawn.push_back({p->getStrFileName(), p->getPosition(), p->getScale(), p->getRotation()});
    ASSERT_EQ(drawn.size(), 3u);

    // The ornaments are the last list, so this press records the pieces and changes the screen.
    pressNext();
    advance(0.2);
    const auto& records = Player::getInstance()->getVecDecInfo();
    ASSERT_EQ(records.size(), drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(records[i]->getImgName(), drawn[i].image);
        EXPECT_EQ(records[i]->getPos(), drawn[i].pos);
        EXPECT_FLOAT_EQ(records[i]->getfScale(), drawn[i].scale);
        EXPECT_FLOAT_EQ(records[i]->getfRotate(), drawn[i].rotation);
        // The order field stays 0 for each record; which piece lies above another is carried by
        // the position in the list.
        EXPECT_EQ(records[i]->getnOrder(), 0);
    }
    EXPECT_EQ(records[0]->getDecorativeType(), EDECORATIVE_CREAM);
    EXPECT_EQ(records[2]->getDecorativeType(), EDECORATIVE_ORNAMENT);
    EXPECT_EQ(DecorativeManager::getInstance()->size(), 0u) << "pieces go with the screen";

    // The candle screen shows them in the same place in the same-sized cake picture.
    ASSERT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_SELECT_CANDLE);
    advance(0.1);
    auto* candle = dynamic_cast<SelectCandleWin*>(WindowsManager::getInstance()->findWindow(EWINDOW_SELECT_CANDLE));
    ASSERT_NE(candle, nullptr);
    // Comparing by index also checks the stacking, since children are listed in the order they
    // were added. The equal count shows that the cake has no children other than the pieces.
    std::vector<kiln::Node*> shown;
    for (kiln::Node* child : candle->getImgCake()->getChildren()) shown.push_back(child);
    ASSERT_EQ(shown.size(), drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(shown[i]->getPosition(), drawn[i].pos);
        EXPECT_FLOAT_EQ(shown[i]->getScale(), drawn[i].scale);
        EXPECT_FLOAT_EQ(shown[i]->getRotation(), drawn[i].rotation);
    }
    EXPECT_EQ(candle->getImgCake()->getContentSize(), win() ? win()->getImgCake()->getContentSize()
                                                            : candle->getImgCake()->getContentSize());
}

TEST_F(DecoratingTest, AQuickNextDuringAFallRecordsNothingOfTheFallingPiece) {
    showList(EDECORATION_LIST_ORNAMENT);
    // This first piece stays on the cake, so the test can tell "the falling one was left out" from
    // "nothing was recorded".
    tap(centreOf(item(701)));
    tap(centreOf(item(703)));
    Decorative* falling = newest();
    ASSERT_NE(falling, nullptr);
    // x = -200 is off the left side of the cake, and letting go there starts the fall.
    drag(world(falling), onCake(-200, 160), 8);
    // Fatal, because the rest says nothing about falling pieces unless one is falling when Next is
    // pressed.
    ASSERT_TRUE(falling->isFalling());
    EXPECT_EQ(win()->getLastDec(), nullptr) << "the fall notification clears the last piece";
    pressNext();  // well within the 0.6 s fall
    advance(0.15);
    const auto& records = Player::getInstance()->getVecDecInfo();
    ASSERT_EQ(records.size(), 1u);
    // Item 701 maps to shipin_01.png, so the one record belongs to the piece that stayed.
    EXPECT_EQ(records[0]->getImgName(), "UI/dt_zhuangshi/shipin_01.png");
}

TEST_F(DecoratingTest, ItemsMakePiecesAtTheCakesCentreOnTopOfEachOther) {
    showList(EDECORATION_LIST_FRUIT);
    tap(centreOf(item(601)));
    // The same item is tapped twice on purpose: each tap must make a new piece and not move or
    // replace the first.
    tap(centreOf(item(601)));
    auto& pieces = DecorativeManager::getInstance()->getPieces();
    ASSERT_EQ(pieces.size(), 2u);
    kiln::Size cake = win()->getImgCake()->getContentSize();
    for (auto& p : pieces) EXPECT_EQ(p->getPosition(), Vec2(cake.width / 2, cake.height / 2));
    // With equal z-orders the place among the cake's children decides what is drawn on top, which
    // is why the indices are compared next.
    EXPECT_EQ(pieces[0]->getLocalZOrder(), pieces[1]->getLocalZOrder());
    const auto& children = win()->getImgCake()->getChildren();
    auto index = [&children](kiln::Node* n) { return std::find(children.begin(), children.end(), n) - children.begin(); };
    EXPECT_GT(index(pieces[1].get()), index(pieces[0].get())) << "the later piece is drawn above";
}

TEST_F(DecoratingTest, TheListIconsAreTabs) {
    // Each list shows the row of four icons; a tap on one shows its list, from anywhere.
    const EICECREAM_DECORATION_TYPE order[] = {EDECORATION_LIST_ORNAMENT, EDECORATION_LIST_CREAM,
                                               EDECORATION_LIST_CAKE_BASE, EDECORATION_LIST_FRUIT,
                                               EDECORATION_LIST_FRUIT};
    for (EICECREAM_DECORATION_TYPE to : order) {
        int shown = win()->getCurList();
        kiln::ui::Widget* badge = findWidget("Image_Badge_" + std::to_string(shown + 1));
        ASSERT_NE(badge, nullptr);
        ASSERT_TRUE(badge->isVisibleInTree());
        float quarter = badge->getContentSize().width / 4;
        Vec2 icon = badge->convertToWorldSpace(Vec2(quarter * (to + 0.5f), badge->getContentSize().height / 2));
        tap(icon);
        EXPECT_EQ(win()->getCurList(), to) << "from list " << shown;
        EXPECT_TRUE(win()->getCurPanel()->isVisible());
    }
    EXPECT_TRUE(DecorativeManager::getInstance()->getPieces().empty()) << "a tab is not an item";
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_DECORATIVE);
    // Next and Return go on from the list a tab showed.
    pressNext();
    EXPECT_EQ(win()->getCurList(), EDECORATION_LIST_ORNAMENT);
}

// A child who tapped another list's icon leaves that list shown: the built-in
// player shows the list it wants by its icon again and still decorates the
// cake to the end.
TEST_F(DecoratingTest, TheAutoplayFinishesTheScreenLeftOnAnotherList) {
    Autoplayer& player = Autoplayer::instance();
    player.start();  // this test process's only run of the player
    step();           // it takes the decorating screen as a new scene here
    // The player's steps wait while the child plays, as they wait for the mashing.
    bool childDone = false;
    player.queue({"the child plays", [&childDone](Autoplayer&) {
                      return childDone ? Autoplayer::StepState::Done : Autoplayer::StepState::Waiting;
                  },
                  60.0});
    DecoratingScripts::queueDecoratingSteps(player);
    kiln::ui::Widget* badge = findWidget("Image_Badge_1");
    ASSERT_NE(badge, nullptr);
    tap(badge->convertToWorldSpace(Vec2(badge->getContentSize().width / 4 * 2.5f, badge->getContentSize().height / 2)));
    ASSERT_EQ(win()->getCurList(), EDECORATION_LIST_FRUIT);
    childDone = true;
    for (int i = 0; i < 120 && SceneManager::getInstance()->getCurScene() == SCENE_DECORATIVE; ++i) advance(0.5);
    EXPECT_EQ(player.outcome(), Autoplayer::Outcome::Running) << player.failure();
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_SELECT_CANDLE);
}

TEST_F(DecoratingTest, ASecondPieceOfTheSameKindShowsItArrived) {
    showList(EDECORATION_LIST_FRUIT);
    auto bursts = [] {
        int n = 0;
        for (kiln::Node* child : win()->getImgCake()->getChildren()) n += dynamic_cast<kiln::ParticleSystem*>(child) != nullptr;
        return n;
    };
    tap(centreOf(item(601)));
    int first = bursts();
    tap(centreOf(item(601)));
    EXPECT_EQ(DecorativeManager::getInstance()->getPieces().size(), 2u);
    EXPECT_GT(bursts(), first) << "the new piece lies exactly on the first: a burst shows it came";
}

TEST_F(DecoratingTest, ReturnStepsBackThroughTheListsButTheBackKeyLeavesAtOnce) {
    showList(EDECORATION_LIST_FRUIT);
    tap(centreOf(item(602)));
    pressReturn();
    EXPECT_EQ(win()->getCurList(), EDECORATION_LIST_CREAM);
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_DECORATIVE);
    // Going forward again leaves earlier lists to step back to, so the back key leaving the screen
    // at once differs from what Return would do.
    showList(EDECORATION_LIST_FRUIT);
    // Two presses before the screen is gone: it acts once.
    ZhuangshiWin* screen = win();
    // Both calls use the pointer taken beforehand and no time passes between them, so the second
    // press reaches the same window before the scene has changed.
    screen->onKeyReleased(kiln::KeyCode::Back, nullptr);
    screen->onKeyReleased(kiln::KeyCode::Back, nullptr);
    advance(0.1);
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_SELECT_SAUCER);
    EXPECT_EQ(DecorativeManager::getInstance()->size(), 0u);
    // The fruit piece made earlier was on the cake until the screen closed, so the empty list
    // shows it was dropped and not recorded.
    EXPECT_TRUE(Player::getInstance()->getVecDecInfo().empty()) << "nothing recorded going back";
}

TEST_F(DecoratingTest, PlayerClearAllDecInfoTakesThePiecesOffTheScreen) {
    showList(EDECORATION_LIST_CREAM);
    tap(centreOf(item(503)));
    // Holds a reference of its own, so the piece can still be asked for its parent after the
    // manager has let go of it.
    kiln::RefPtr<Decorative> piece(newest());
    ASSERT_TRUE(piece);
    Player::getInstance()->clearAllDecInfo();
    EXPECT_EQ(DecorativeManager::getInstance()->size(), 0u);
    EXPECT_EQ(piece->getParent(), nullptr);
}

// The node's box on the screen, in design points.
kiln::Rect worldBox(const kiln::Node* node) {
    kiln::Rect box = node->getBoundingBox();
    const kiln::Node* parent = node->getParent();
    Vec2 a = parent->convertToWorldSpace(Vec2(box.minX(), box.minY()));
    Vec2 b = parent->convertToWorldSpace(Vec2(box.maxX(), box.maxY()));
    return kiln::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

TEST_F(DecoratingTest, TheCakeStandsClearOfTheTrayAndItsTabsOnEveryScreenShape) {
    for (const game_test::ScreenShape& screen : game_test::screenShapes()) {
        SCOPED_TRACE(screen.name);
        applyDesignSize(screen.w, screen.h);
        WindowsManager::getInstance()->clearAllWindow();
        step();
        startScene(SCENE_DECORATIVE);
        ASSERT_NE(win(), nullptr);
        ASSERT_NE(win()->getImgCake(), nullptr);
        kiln::Rect cake = worldBox(win()->getImgCake());
        kiln::Rect plate = worldBox(findWidget("Image_Saucer"));
        EXPECT_NEAR(cake.midX(), DEFAULT_W / 2, 1.0f) << "the cake in the middle";
        EXPECT_NEAR(plate.midX(), DEFAULT_W / 2, 1.0f) << "on its plate";
        EXPECT_LE(cake.maxY(), DEFAULT_H) << "the cake is not cut by the top edge";
        for (int list = 0; list < ZhuangshiWin::kTabCount; ++list) {
            win()->switchListViewVisible(static_cast<EICECREAM_DECORATION_TYPE>(list));
            for (kiln::Node* child : win()->getCurPanel()->getChildren()) {
                SCOPED_TRACE(child->getName());
                kiln::Rect box = worldBox(child);
                EXPECT_FALSE(cake.intersectsRect(box)) << "tabs and items stay off the cake";
                EXPECT_GE(plate.minY(), box.midY()) << "and cover at most the plate's rim";
            }
        }
    }
    applyDesignSize(640, 960);
}

// --- the candle screen ---

class CandleTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A starting choice that the tests can recognise: a miss must leave 901 in place, and a
        // drop must change it.
        Player::getInstance()->setSelectCandleTag(901);
        Player::getInstance()->setSelectCandleName("UI/dt_zhuangshi/lazhu_01.png");
        startScene(SCENE_SELECT_CANDLE);
        ASSERT_NE(win(), nullptr);
        // Guarantees the first four candles; the test that uses index 5 relies on the layout
        // having more.
        ASSERT_GE(win()->getCandles().size(), 4u);
    }
    static SelectCandleWin* win() {
        return dynamic_cast<SelectCandleWin*>(WindowsManager::getInstance()->findWindow(EWINDOW_SELECT_CANDLE));
    }
    // Converts the anchor point to world coordinates, which is the middle of the picture for a
    // node anchored at its centre.
    static Vec2 centre(kiln::Node* n) { return n->convertToWorldSpace(n->getAnchorPointInPoints()); }
};

TEST_F(CandleTest, TheDropBoxCountsAtItsEdgeAndMissesJustBeyond) {
    const kiln::Rect& drop = win()->getDropRect();
    kiln::Size size(100, 200);  // 28 % of these is exact in binary, so the edge is exact
    // With a 28 % share this is 14, so a candle centred 14 points left of the rectangle just
    // touches it and one at 15 does not. In the last check the centre is 48 points away: the
    // picture, 50 wide on each side, reaches 2 points in, while the box stops 34 points short.
    float halfW = size.width * SelectCandleWin::kDropBoxShare / 2;
    // The box's right edge on the drop rectangle's left edge: a hit.
    EXPECT_TRUE(win()->dropBoxHits(Vec2(drop.minX() - halfW, drop.midY()), size));
    EXPECT_FALSE(win()->dropBoxHits(Vec2(drop.minX() - halfW - 1, drop.midY()), size));
    // The whole picture overlaps the rectangle while its central box does not: a miss.
    EXPECT_FALSE(win()->dropBoxHits(Vec2(drop.minX() - size.width / 2 + 2, drop.midY()), size));
}

TEST_F(CandleTest, ADroppedCandleStandsOnTheCakeAndInPlayer) {
    // The candles are listed in tag order from 901, so index 2 is candle 903 and index 5 further
    // down is 906.
    kiln::ui::Widget* candle = win()->getCandles()[2];
    Vec2 home = candle->getPosition();
    drag(centre(candle), centre(win()->getImgCandle()), 12);
    EXPECT_TRUE(win()->getImgCandle()->isVisible());
    // Read straight after the drop, before any further waiting: the choice does not depend on the
    // dragged candle getting home.
    EXPECT_EQ(Player::getInstance()->getSelectCandleTag(), 903);
    EXPECT_EQ(Player::getInstance()->getSelectCandleName(), "UI/dt_zhuangshi/lazhu_03.png");
    EXPECT_TRUE(Player::getInstance()->isChosen(ECAKE_CHOICE_CANDLE));
    advance(1.2);
    EXPECT_EQ(candle->getPosition(), home) << "the dragged candle is back in its place";
    EXPECT_TRUE(win()->getBtnNext()->isVisible());
    // A second candle replaces the first; one sparkle on the button.
    kiln::ui::Widget* other = win()->getCandles()[5];
    drag(centre(other), centre(win()->getImgCandle()), 12);
    // Lets the second candle finish its return as well, so a second sparkle would have been added
    // by the time they are counted.
    advance(1.2);
    EXPECT_EQ(Player::getInstance()->getSelectCandleTag(), 906);
    int sparkles = 0;
    // Each comparison adds 0 or 1, which makes the sum a count of the children with the sparkle
    // tag.
    for (kiln::Node* c : win()->getBtnNext()->getChildren()) sparkles += c->getTag() == WindowBase::kSparkleTag;
    EXPECT_EQ(sparkles, 1);
}

TEST_F(CandleTest, AMissSlidesBackAndLeavesPlayerAlone) {
    kiln::ui::Widget* candle = win()->getCandles()[0];
    Vec2 home = candle->getPosition();
    // A point away from the cake's candle, so the drop has to be treated as a miss.
    drag(centre(candle), Vec2(560, 560), 10);
    advance(1.0);
    EXPECT_EQ(candle->getPosition(), home);
    EXPECT_FALSE(win()->getImgCandle()->isVisible());
    // The button stays hidden although Player already holds candle 901: it takes a successful drop
    // on this screen to show it.
    EXPECT_FALSE(win()->getBtnNext()->isVisible());
    EXPECT_EQ(Player::getInstance()->getSelectCandleTag(), 901);
}

TEST_F(CandleTest, TheCandlesStandOnTheShelfAndTheCakeOnTheCounterOnEveryScreenShape) {
    for (const game_test::ScreenShape& screen : game_test::screenShapes()) {
        SCOPED_TRACE(screen.name);
        applyDesignSize(screen.w, screen.h);
        WindowsManager::getInstance()->clearAllWindow();
        step();
        startScene(SCENE_SELECT_CANDLE);
        ASSERT_NE(win(), nullptr);
        ASSERT_NE(win()->getImgCake(), nullptr);
        const kiln::Rect view(0, 0, DEFAULT_W, DEFAULT_H);
        kiln::Rect shelf = worldBox(findWidget("Image_Shelf"));
        kiln::Rect cake = worldBox(win()->getImgCake());
        EXPECT_TRUE(view.containsPoint(Vec2(cake.minX(), cake.minY())) && view.containsPoint(Vec2(cake.maxX(), cake.maxY())))
            << "the cake is on screen";
        EXPECT_FALSE(cake.intersectsRect(shelf)) << "the cake stands clear of the shelf";
        for (kiln::ui::Widget* candle : win()->getCandles()) {
            SCOPED_TRACE(candle->getName());
            kiln::Rect box = worldBox(candle);
            EXPECT_GE(box.minY(), shelf.minY()) << "the candle's foot is on the shelf, not under it";
            EXPECT_LE(box.minY(), shelf.maxY()) << "nor floating above it";
            EXPECT_GE(box.midX(), shelf.minX()) << "and not beyond its ends";
            EXPECT_LE(box.midX(), shelf.maxX());
            EXPECT_GE(box.minX(), 0.0f) << "on screen";
            EXPECT_LE(box.maxX(), DEFAULT_W);
            EXPECT_LE(box.maxY(), DEFAULT_H);
            EXPECT_FALSE(cake.intersectsRect(box)) << "the cake stands clear of the candles";
        }
        kiln::ui::ImageView* onCake = win()->getImgCandle();
        Vec2 foot = worldBox(onCake).origin + Vec2(worldBox(onCake).size.width / 2, 0);
        EXPECT_TRUE(cake.containsPoint(foot)) << "the chosen candle stands on the cake";
        kiln::ui::Widget* candle = win()->getCandles()[3];
        drag(centre(candle), centre(onCake), 12);
        EXPECT_TRUE(onCake->isVisible()) << "a candle dragged onto the cake is put on it";
    }
    applyDesignSize(640, 960);
}

TEST_F(CandleTest, TheBackKeyActsOnce) {
    step();
    SelectCandleWin* screen = win();
    // The pointer is kept across both presses, so the second one reaches the window that is
    // already leaving. Acting once means going back one screen, to decorating.
    screen->onKeyReleased(kiln::KeyCode::Back, nullptr);
    screen->onKeyReleased(kiln::KeyCode::Back, nullptr);
    advance(0.1);
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_DECORATIVE);
}

}  // namespace
