// The more-games window, the menu bar's more button and the title icon, fed
// from cache files and pictures put in the writable directory by hand.
#include <string>

#include "Scene/SceneManager.h"
#include "Windows/MainWin.h"
#include "Windows/MenuCtrl.h"
#include "Windows/MoreGameForm.h"
#include "Windows/ParentalGate.h"
#include "Windows/ParentalGateWin.h"
#include "Windows/WindowsManager.h"
#include "kiln/platform/host_recording.h"
#include "kiln/ui/image_view.h"
#include "promo_fixture.h"

namespace promo_test {
namespace {

using kiln::Vec2;

// Each test puts a list and its picture on the device, opens a window over them and checks what is
// shown and what a tap leads to. cacheWith makes the list with the feed's own writer, so the text
// has the form the feed reads back, and it uses one name for both the address and the local file.
// The files must be written before the window opens or the scene starts, because no test asks for
// a reload afterwards. A tap that leads out of the game goes through the grown-ups' check, which
// answerGate passes or fails, and the host's recorded openUrl calls show whether a link was
// opened.
std::string cacheWith(const std::string& name, const std::string& click, const std::string& tips = "A game") {
    return AdController::writeCache({AdResource("http://promo.example/" + name, click, tips, name)});
}

class MoreGameFormTest : public PromoTest {
protected:
    void SetUp() override {
        PromoTest::SetUp();
        ParentalGate::setEnabled(true);
        // A server is set (nothing is offered without one) but never answers: the entries come from the device.
        feed()->setServerAddress("http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()));
        startEmptyScene();
    }
    // Holds the right (or a wrong) answer of the open grown-ups' check.
    void answerGate(bool right) {
        ParentalGateWin* gate = ParentalGate::current();
        ASSERT_NE(gate, nullptr) << "no grown-ups' check is open";
        std::string name = gate->getAnswerButtonName();
        for (int i = 0; i < ParentalGateWin::kChoiceCount; ++i) {
            std::string button = ParentalGateWin::answerButtonName(i);
            if ((button == name) != right) continue;
            kiln::Vec2 at = centreOf(findWidget(button));
            touchDown(at);
            advance(ParentalGateWin::kHoldSeconds + 0.2);
            touchUp(at);
            step();
            return;
        }
    }
    // A more-games list of one game with a w x h picture on the device.
    void cacheCrossEntry(int w, int h, const std::string& click = "https://games.example/pie") {
        writeFile(picture("pie.png"), pngBytes(w, h) + std::string(1, '\0'));
        writeFile(list("more.json"), cacheWith("pie.png", click));
        checkStoredPictures();
    }
    // Opens the window and, unless told not to, waits until its picture has replaced the card.
    MoreGameForm* openForm(bool untilThePictureShows = true) {
        WindowsManager::getInstance()->showWindow(EWINDOW_MORE_GAME);
        if (untilThePictureShows) advance(MoreGameForm::kPictureDecodeAhead + 0.02);
        return dynamic_cast<MoreGameForm*>(WindowsManager::getInstance()->findWindow(EWINDOW_MORE_GAME));
    }
    static bool formOpen() { return WindowsManager::getInstance()->findWindow(EWINDOW_MORE_GAME) != nullptr; }
};

TEST_F(MoreGameFormTest, ThePictureFillsTheScreenLandscapeTurnedUpright) {
    struct Case {
        kiln::Size picture, screen;
        float scaleX, scaleY, rotation;
    };
    // A picture wider than high is turned by 90 degrees, so its width runs along the screen's
    // height: 200x100 on 640x960 gives 960/200 = 4.8 and 640/100 = 6.4. The two scales are
    // independent and the picture may be stretched. A square is not turned (640/320 = 2, 960/320 =
    // 3), and a picture without width gets scale 1 and no turn instead of a division by zero.
    for (Case c : {Case{{200, 100}, {640, 960}, 4.8f, 6.4f, 90},
                   Case{{100, 200}, {640, 960}, 6.4f, 4.8f, 0},
                   Case{{320, 320}, {640, 960}, 2.0f, 3.0f, 0},
                   Case{{960, 640}, {720, 960}, 1.0f, 1.125f, 90},
                   Case{{0, 100}, {640, 960}, 1.0f, 1.0f, 0}}) {
        SCOPED_TRACE(testing::Message() << c.picture.width << "x" << c.picture.height);
        MoreGameForm::Fit fit = MoreGameForm::fitToScreen(c.picture, c.screen);
        EXPECT_FLOAT_EQ(fit.scaleX, c.scaleX);
        EXPECT_FLOAT_EQ(fit.scaleY, c.scaleY);
        EXPECT_FLOAT_EQ(fit.rotation, c.rotation);
    }
}

TEST_F(MoreGameFormTest, ALandscapePictureIsShownUprightOverTheWholeScreen) {
    cacheCrossEntry(200, 100);
    MoreGameForm* form = openForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->getLocalZOrder(), 20);
    ASSERT_NE(form->getAdResource(), nullptr);
    EXPECT_EQ(form->getAdResource()->getClickUrl(), "https://games.example/pie");
    kiln::ui::Widget* picture = form->getImgMore();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isVisible());
    // The fit lives in scale and rotation alone; the content size stays that of the picture file.
    EXPECT_EQ(picture->getContentSize(), kiln::Size(200, 100));
    EXPECT_FLOAT_EQ(picture->getScaleX(), 4.8f);
    EXPECT_FLOAT_EQ(picture->getScaleY(), 6.4f);
    EXPECT_FLOAT_EQ(picture->getRotation(), 90);
    EXPECT_EQ(picture->getPosition(), Vec2(320, 480));
    // The box is taken after the turn: 100 x 6.4 = 640 across and 200 x 4.8 = 960 up. The
    // tolerance allows for rounding in the rotation.
    kiln::Rect box = picture->getBoundingBox();
    EXPECT_NEAR(box.size.width, 640, 0.01);
    EXPECT_NEAR(box.size.height, 960, 0.01);
}

TEST_F(MoreGameFormTest, TheCloseButtonAppearsAfterTwoSecondsAndCloses) {
    cacheCrossEntry(100, 150);
    MoreGameForm* form = openForm(false);
    ASSERT_NE(form, nullptr);
    kiln::ui::Button* close = form->getBtnClose();
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->isVisible());
    advance(1.9);
    EXPECT_FALSE(close->isVisible());
    advance(0.15);
    EXPECT_TRUE(close->isVisible());
    clearSounds();
    tap(centreOf(close));
    EXPECT_TRUE(formOpen()) << "closes 0.2 s after the tap";
    advance(0.25);
    EXPECT_FALSE(formOpen());
    EXPECT_TRUE(playedEffects().empty()) << "neither handler plays a sound";
    EXPECT_EQ(host().countOf("openUrl"), 0);
}

TEST_F(MoreGameFormTest, ATapOnThePictureAsksAGrownUpThenOpensTheLinkOnce) {
    cacheCrossEntry(200, 100);
    MoreGameForm* form = openForm();
    ASSERT_NE(form, nullptr);
    // Away from the middle on purpose: the picture covers the whole 640x960 screen, so a tap here
    // must hit it too.
    Vec2 at(320, 300);
    tap(at);
    EXPECT_NE(ParentalGate::current(), nullptr);
    EXPECT_TRUE(formOpen()) << "closes 0.1 s after the tap";
    advance(0.15);
    EXPECT_FALSE(formOpen());
    EXPECT_EQ(host().countOf("openUrl"), 0) << "nothing leaves the game before the check is passed";
    // The form is already gone at this point, so the link has to outlive the window it was tapped
    // in.
    answerGate(true);
    // Comparing the whole list checks the address and also that there was exactly one call.
    EXPECT_EQ(host().argumentsOf("openUrl"), std::vector<std::string>{"https://games.example/pie"});
}

TEST_F(MoreGameFormTest, ASecondTapOrAFailedCheckOpensNothingMore) {
    cacheCrossEntry(200, 100);
    ASSERT_NE(openForm(), nullptr);
    Vec2 at(320, 300);
    // The check swallows the second tap, and the picture is asleep anyway.
    tap(at);
    ParentalGateWin* first = ParentalGate::current();
    tap(at);
    EXPECT_EQ(ParentalGate::current(), first);
    advance(0.2);
    answerGate(true);
    EXPECT_EQ(host().countOf("openUrl"), 1);

    host().clearCalls();
    ASSERT_NE(openForm(), nullptr);
    tap(at);
    answerGate(false);
    advance(ParentalGateWin::kRetryPause + 0.1);
    answerGate(false);  // the second wrong answer closes the check
    advance(1.0);
    EXPECT_EQ(ParentalGate::current(), nullptr);
    EXPECT_EQ(host().countOf("openUrl"), 0);
}

TEST_F(MoreGameFormTest, ThePictureSleepsHalfASecondAfterATap) {
    cacheCrossEntry(200, 100);
    MoreGameForm* form = openForm();
    ASSERT_NE(form, nullptr);
    // Calls the handler directly, without a touch, so the picture's state can be read before any
    // frame has run.
    form->imgMoreCallBack(kiln::ui::Widget::TouchEventType::ENDED);
    EXPECT_FALSE(form->getImgMore()->isEnabled());
    // The squash keeps to the picture's own fit rather than scale 1.
    advance(0.05);
    // The fit for 200x100 is 4.8 across. A squash worked out from scale 1 would land far below 4.
    EXPECT_GT(form->getImgMore()->getScaleX(), 4.0f);
}

TEST_F(MoreGameFormTest, WithoutAnEntryTheCardShowsAndOnlyCloseCloses) {
    // A list whose only picture is not a picture.
    writeFile(picture("broken.png"), "not a picture");
    writeFile(list("more.json"), cacheWith("broken.png", "https://games.example/broken"));
    checkStoredPictures();
    MoreGameForm* form = openForm(false);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->getAdResource(), nullptr);
    auto* card = dynamic_cast<kiln::ui::ImageView*>(form->getImgMore());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getPicture().getName(), "UI/more/more_card.png");
    EXPECT_FLOAT_EQ(card->getScaleX(), 1.0f);
    tap(centreOf(card));
    advance(0.5);
    EXPECT_TRUE(formOpen());
    EXPECT_EQ(host().countOf("openUrl"), 0);
    advance(1.6);
    tap(centreOf(form->getBtnClose()));
    advance(0.25);
    EXPECT_FALSE(formOpen());
}

TEST_F(MoreGameFormTest, TouchesDoNotReachTheScreenBelow) {
    startScene(SCENE_GATE);
    MenuCtrl* menu = dynamic_cast<MenuCtrl*>(WindowsManager::getInstance()->findWindow(EWINDOW_MENU_CTRL));
    ASSERT_NE(menu, nullptr);
    MoreGameForm* form = openForm(false);
    ASSERT_NE(form, nullptr);
    tap(centreOf(menu->getBtnMenuList()));
    advance(0.4);
    EXPECT_FALSE(menu->isMenuListExpanded());
}

TEST_F(MoreGameFormTest, TheMenuBarsMoreButtonOpensItWhileTheFeedHasEntries) {
    cacheCrossEntry(120, 200);
    startScene(SCENE_GATE);
    MenuCtrl* menu = dynamic_cast<MenuCtrl*>(WindowsManager::getInstance()->findWindow(EWINDOW_MENU_CTRL));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->getBtnMore()->isVisible());
    tap(centreOf(menu->getBtnMenuList()));
    advance(0.4);
    tap(centreOf(menu->getBtnMore()));
    advance(0.1 + MoreGameForm::kPictureDecodeAhead);
    MoreGameForm* form = dynamic_cast<MoreGameForm*>(WindowsManager::getInstance()->findWindow(EWINDOW_MORE_GAME));
    ASSERT_NE(form, nullptr);
    EXPECT_NE(form->getAdResource(), nullptr);
}

TEST_F(MoreGameFormTest, TheTitleIconShowsAnIconEntryAndOpensItsLink) {
    writeFile(picture("bun.png"), pngBytes(96, 96) + std::string(1, '\0'));
    writeFile(list("icon.json"), cacheWith("bun.png", "https://games.example/bun"));
    checkStoredPictures();
    startScene(SCENE_MAIN);
    MainWin* title = dynamic_cast<MainWin*>(WindowsManager::getInstance()->findWindow(EWINDOW_MAIN));
    ASSERT_NE(title, nullptr);
    advance(1.1);
    ASSERT_TRUE(title->getImgIconAd()->isVisible());
    ASSERT_NE(title->getIconAd(), nullptr);
    tap(centreOf(title->getImgIconAd()));
    advance(0.6);
    EXPECT_EQ(host().countOf("openUrl"), 0) << "nothing leaves the game before the check is passed";
    answerGate(true);
    EXPECT_EQ(host().argumentsOf("openUrl"), std::vector<std::string>{"https://games.example/bun"});
}

TEST_F(MoreGameFormTest, TheTitleIconFitsItsSlotAtAnySizeAndStaysUnderTheButtons) {
    struct Case {
        int w, h;
    };
    for (Case c : {Case{96, 96}, Case{1024, 1024}, Case{1024, 200}, Case{20, 600}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        clearDataDir();
        feed()->reset();
        const std::string name = "bun" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".png";
        writeFile(picture(name), pngBytes(c.w, c.h) + std::string(1, '\0'));
        writeFile(list("icon.json"), cacheWith(name, "https://games.example/bun"));
        checkStoredPictures();
        WindowsManager::getInstance()->clearAllWindow();  // the last case's title goes
        startScene(SCENE_MAIN);
        auto* title = dynamic_cast<MainWin*>(WindowsManager::getInstance()->findWindow(EWINDOW_MAIN));
        ASSERT_NE(title, nullptr);
        kiln::Rect slot = title->getImgIconAd()->getBoundingBox();
        advance(MainWin::kIconAdDelay + 0.1);
        ASSERT_TRUE(title->getImgIconAd()->isVisible());
        kiln::Rect shown = title->getImgIconAd()->getBoundingBox();
        ASSERT_NE(title->getIconAd(), nullptr);
        EXPECT_EQ(title->getIconAd()->getLocalIcon(), name);
        EXPECT_LE(shown.size.width, slot.size.width + 0.01);
        EXPECT_LE(shown.size.height, slot.size.height + 0.01);
        EXPECT_NEAR(std::max(shown.size.width, shown.size.height), slot.size.width, 0.01) << "as large as fits";
        EXPECT_NEAR(shown.size.width / shown.size.height, float(c.w) / float(c.h), 0.01) << "its shape kept";
        EXPECT_NEAR(shown.origin.x + shown.size.width / 2, slot.origin.x + slot.size.width / 2, 0.01) << "centred in it";
        EXPECT_LT(title->getImgIconAd()->getLocalZOrder(), title->getPanelStart()->getLocalZOrder());
        EXPECT_LT(title->getImgIconAd()->getLocalZOrder(), title->getBtnSoundOn()->getLocalZOrder());
    }
}

// The case that made the game unplayable: a big picture over the start button,
// on this start and on every later one. Past 1024 on a side it is not shown at
// all; up to that it is fitted into its slot.
TEST_F(MoreGameFormTest, ABigIconNeverTakesTheStartButtonsTap) {
    for (int side : {1400, 1024}) {
        clearDataDir();
        const std::string name = "huge" + std::to_string(side) + ".png";
        writeFile(picture(name), pngBytes(side, side) + std::string(1, '\0'));
        writeFile(list("icon.json"), cacheWith(name, "https://games.example/huge"));
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(testing::Message() << side << " x " << side << (start == 0 ? ", first start" : ", restarted"));
            feed()->reset();
            checkStoredPictures();
            WindowsManager::getInstance()->clearAllWindow();
            startScene(SCENE_MAIN);
            auto* title = dynamic_cast<MainWin*>(WindowsManager::getInstance()->findWindow(EWINDOW_MAIN));
            ASSERT_NE(title, nullptr);
            advance(MainWin::kIconAdDelay + 0.1);
            EXPECT_EQ(title->getIconAd() != nullptr, side <= promo::kMaxPictureSide);
            tap(centreOf(title->getPanelStart()));
            EXPECT_EQ(ParentalGate::current(), nullptr) << "the tap on start is start's";
            advance(MainWin::kStartDelay + 0.1);
            EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_SECOND_LOADING);
        }
    }
}

}  // namespace
}  // namespace promo_test
