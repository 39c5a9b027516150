// The finished-cake screen and the girl: the decorations where Player
// recorded them, the flame on the candle, the photo flash and the camera's
// wiggle, the picture without its buttons, where each button leads, and the
// girl's animations, callbacks and sounds.
#include <gtest/gtest.h>

#include "Actors/SkGirl.h"
#include "Common/DesignSize.h"
#include "Config/CandleTbl.h"
#include "Scene/SceneManager.h"
#include "Windows/JiesuanWin.h"
#include "Windows/WindowsManager.h"
#include "finish_fixture.h"
#include "kiln/core/director.h"
#include "kiln/core/scene.h"
#include "kiln/events/notification_center.h"
#include "kiln/particles/particle_system.h"
#include "kiln/render/layer_color.h"
#include "kiln/spine/skeleton_animation.h"
#include "kiln/ui/image_view.h"

namespace {

using kiln::Vec2;

// Two fixtures drive the real screen and the girl and read the results back. JiesuanTest seeds
// Player with a cake picture and two decorations, opens the window by starting SCENE_PHOTO, then
// taps, advances time and checks nodes, pixels, scenes and Player's list. GirlTest puts a SkGirl
// into an empty scene and counts her callbacks and the sounds played. Player, the window and scene
// managers and the file search path are shared singletons, so what one test changes has to be put
// back before the next.
class JiesuanTest : public game_test::GameTest {
protected:
    // The pictures and Player's choices must be in place before open(), because the window is
    // built from them. The two decorations differ in position, scale and rotation, so a swapped or
    // shared record shows up as a mismatch.
    void SetUp() override {
        GameTest::SetUp();
        finish_test::usePictures();
        Player* player = Player::getInstance();
        player->setSelectCakeName("Test/cake.png");
        Player::DecInfoList list;
        list.push_back(finish_test::decoration("Test/piece.png", Vec2(40, 100), 1.5f, 30));
        list.push_back(finish_test::decoration("Test/quad.png", Vec2(160, 60), 0.75f, -45));
        player->updateDecInfo(std::move(list));
    }
    // Windows are closed and one frame runs while the test pictures are still on the search path;
    // the base class is torn down last.
    void TearDown() override {
        WindowsManager::getInstance()->clearAllWindow();
        step();
        finish_test::forgetPictures();
        GameTest::TearDown();
    }
    // Uses EXPECT because gtest's ASSERT macros only work in functions returning void. The result
    // can therefore be null, and a caller that uses it has to assert on it first.
    JiesuanWin* open() {
        startScene(SCENE_PHOTO);
        auto* win = dynamic_cast<JiesuanWin*>(WindowsManager::getInstance()->findWindow(EWINDOW_JIESUAN));
        EXPECT_NE(win, nullptr);
        step();  // the drool starts in the first frame
        return win;
    }

    // Built with the fixture object, so it copies Player's values before SetUp() overwrites them,
    // and it gives them back in its destructor, after TearDown().
    finish_test::PlayerKeeper keep_;
};

TEST_F(JiesuanTest, TheCakeStandsClearAboveTheGirlsHeadOnEveryScreenShape) {
    struct Screen {
        const char* name;
        float w, h;
    };
    const Screen screens[] = {{"2:3", 640, 960}, {"3:4 tablet", 768, 1024}, {"tall phone", 1080, 2400}};
    Player::getInstance()->setSelectSaucerName("UI/dt_tuopan/tuopan_02.png");
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        applyDesignSize(screen.w, screen.h);
        JiesuanWin* win = open();
        ASSERT_NE(win, nullptr);
        auto* girl = dynamic_cast<kiln::SkeletonAnimation*>(win->getSkGirl()->getSkGirlAniNode());
        ASSERT_NE(girl, nullptr);
        kiln::Rect head = girl->getSkeletonBoundingBox();
        float headTop = girl->convertToWorldSpace(Vec2(head.midX(), head.maxY())).y;
        kiln::Node* saucer = findWidget("Image_Saucer");
        kiln::Rect plate = saucer->getBoundingBox();
        Vec2 plateBottom = saucer->getParent()->convertToWorldSpace(Vec2(plate.midX(), plate.minY()));
        EXPECT_GT(plateBottom.y, headTop) << "the plate does not sit on her hair";
        EXPECT_NEAR(plateBottom.x, DEFAULT_W / 2, 1.0f) << "the cake in the middle";
        EXPECT_NEAR(girl->convertToWorldSpace(Vec2(head.midX(), 0)).x, DEFAULT_W / 2, 30.0f) << "and the girl under it";
        WindowsManager::getInstance()->clearAllWindow();
        step();
    }
    applyDesignSize(640, 960);
}

TEST_F(JiesuanTest, TheCakeShowsEveryRecordedDecorationAndTheBurningCandle) {
    // Set before open(), so the window already finds this tag when it is built.
    Player::getInstance()->setSelectCandleTag(903);
    JiesuanWin* win = open();
    ASSERT_NE(win, nullptr);
    std::vector<kiln::ui::ImageView*> pieces;
    for (kiln::Node* child : win->getImgCake()->getChildren())
        if (auto* image = dynamic_cast<kiln::ui::ImageView*>(child)) pieces.push_back(image);
    const auto& records = Player::getInstance()->getVecDecInfo();
    // Must be an ASSERT: the loop below indexes pieces by record number and would run past the end
    // if there were fewer. It also means that no other ImageView may sit directly under the cake.
    ASSERT_EQ(pieces.size(), records.size());
    // Pairs by index, so the pieces must be added in the order of the records: piece 0 is expected
    // at (40, 100) with scale 1.5 and rotation 30.
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(pieces[i]->getPosition(), records[i]->getPos()) << i;
        EXPECT_FLOAT_EQ(pieces[i]->getScaleX(), records[i]->getfScale()) << i;
        EXPECT_FLOAT_EQ(pieces[i]->getRotation(), records[i]->getfRotate()) << i;
        EXPECT_EQ(pieces[i]->getLocalZOrder(), 1) << i;
        EXPECT_TRUE(pieces[i]->hasTexture()) << i;
    }
    kiln::ui::Widget* candle = win->getImgCandle();
    EXPECT_EQ(candle->getTag(), 903);
    kiln::ParticleSystem* flame = nullptr;
    for (kiln::Node* child : candle->getChildren())
        if (auto* p = dynamic_cast<kiln::ParticleSystem*>(child)) flame = p;
    ASSERT_NE(flame, nullptr);
    EXPECT_EQ(flame->getPosition(), CandleTbl::getInstance()->getFirePosByCandleTag(903));
    EXPECT_EQ(flame->getLocalZOrder(), 3);
    // Depends on the extra frame run by open(), since the drool is not yet playing when the window
    // is created.
    EXPECT_EQ(win->getSkGirl()->getCurAniName(), "liukoushui");
}

TEST_F(JiesuanTest, EveryPhotoFlashesAndTheCameraWigglesOnlyAfterAPhotoWindowClosed) {
    JiesuanWin* win = open();
    ASSERT_NE(win, nullptr);
    kiln::ui::Button* camera = win->getBtnCamera();
    advance(3);
    EXPECT_FLOAT_EQ(camera->getRotation(), 0) << "still before the first photo";
    // Two rounds, because a flash layer left faded out by the first photo would only fail on the
    // second.
    for (int photo = 0; photo < 2; ++photo) {
        tap(centreOf(camera));
        EXPECT_TRUE(win->getFlashLayer()->isVisible());
        // The limit is below the full 255, so the fade may already have begun by the time the tap
        // returns.
        EXPECT_GT(win->getFlashLayer()->getOpacity(), 200) << "each flash starts fully white";
        EXPECT_FALSE(camera->isTouchEnabled());
        EXPECT_FALSE(win->getBtnEat()->isTouchEnabled());
        // By 0.45 seconds the flash must be over: the share window is open and the camera takes
        // touches again.
        advance(0.45);
        EXPECT_NE(WindowsManager::getInstance()->findWindow(EWINDOW_SHARE), nullptr) << photo;
        EXPECT_TRUE(camera->isTouchEnabled());
        WindowsManager::getInstance()->clearWindow(EWINDOW_SHARE);
        // The wiggle is timed from this notification, so the 2.15 seconds that follow reach just
        // past the two-second wait and land inside the movement.
        kiln::NotificationCenter::instance().postNotification(JiesuanWin::kShareClosed);
        advance(2.15);
        EXPECT_NE(camera->getRotation(), 0) << "wiggling two seconds after the photo window closed";
        advance(0.3);
    }
    // The camera may be tilted at this point, so the tap itself has to bring the rotation back to
    // 0; no time is advanced before the check.
    tap(centreOf(camera));
    EXPECT_FLOAT_EQ(camera->getRotation(), 0) << "upright again at the next camera tap";
}

TEST_F(JiesuanTest, ThePictureLeavesOutTheFourButtonsAndTheFlash) {
    JiesuanWin* win = open();
    ASSERT_NE(win, nullptr);
    kiln::RefPtr<kiln::RenderTexture> picture = win->getPictureRender();
    ASSERT_NE(picture, nullptr);
    for (kiln::ui::Widget* button :
         {static_cast<kiln::ui::Widget*>(win->getBtnReturn()), static_cast<kiln::ui::Widget*>(win->getBtnNext()),
          static_cast<kiln::ui::Widget*>(win->getBtnEat()), static_cast<kiln::ui::Widget*>(win->getBtnCamera())})
        EXPECT_TRUE(button->isVisible()) << button->getName() << " is back at once";
    kiln::RefPtr<kiln::Image> image = picture->createImage(true);
    // The eat button's centre shows the backdrop, not the pink button (row 0 is the top).
    Vec2 eat = centreOf(win->getBtnEat());
    kiln::Color4B at = image->getPixel(int(eat.x), 959 - int(eat.y));
    EXPECT_FALSE(at.r > 200 && at.g < 160) << finish_test::str(at);
    // The cake is there.
    int cakeY = static_cast<int>(win->getImgCake()->getPositionY()) - 50;
    kiln::Color4B cake = image->getPixel(240, 959 - cakeY);
    EXPECT_TRUE(finish_test::near(cake, kiln::Color4B(250, 230, 200, 255))) << finish_test::str(cake);
}

TEST_F(JiesuanTest, NextDropsTheDecorationsWhileEatAndReturnKeepThem) {
    struct Case {
        const char* button;
        int scene;
        size_t decorationsLeft;
    };
    // Next has to stay last: it empties the decoration list, which SetUp() fills only once per
    // test.
    const Case cases[] = {
        {"Button_Eat", SCENE_EAT, 2}, {"Button_Return", SCENE_SELECT_CANDLE, 2}, {"Button_Next", SCENE_MAIN, 0}};
    for (const Case& c : cases) {
        SceneManager::getInstance()->setPreScene(SCENE_SELECT_CANDLE);
        open();
        // Set a second time so that the previous scene is the candle screen at the moment of the
        // tap, whatever opening the photo scene did to it.
        SceneManager::getInstance()->setPreScene(SCENE_SELECT_CANDLE);
        tap(centreOf(findWidget(c.button)));
        EXPECT_EQ(SceneManager::getInstance()->getCurScene(), c.scene) << c.button;
        EXPECT_EQ(Player::getInstance()->getVecDecInfo().size(), c.decorationsLeft) << c.button;
        if (c.decorationsLeft == 0) break;
    }
}

class GirlTest : public game_test::GameTest {
protected:
    SkGirl* makeGirl() {
        startEmptyScene();
        SkGirl* girl = SkGirl::create();
        kiln::Director::instance().getRunningScene()->addChild(girl);
        return girl;
    }
    // Counts played effects whose path contains the given text, each effect at most once.
    int played(const std::string& file) const {
        int n = 0;
        for (const std::string& e : playedEffects()) n += e.find(file) != std::string::npos;
        return n;
    }
};

TEST_F(GirlTest, TheBlowCallsBackOnceWithTheCandleOutAndItsSoundAndOtherAnimationsDoNot) {
    SkGirl* girl = makeGirl();
    int completes = 0, candleOut = 0;
    girl->setSkGirlAniYawnCompleteListener([&] { ++completes; });
    girl->setSkGirlAniYawnEventListener([&] { ++candleOut; });
    // Eating runs first with both listeners attached, to show that its passes leave the completion
    // count at 0 before the blow is tested.
    girl->playGirlAniByType(ESKGIRL_ANI_EAT);
    advance(2);
    EXPECT_EQ(completes, 0) << "chi passes do not count";
    EXPECT_GT(played("sound_girl_eat"), 0);
    clearSounds();
    girl->playGirlAniByType(ESKGIRL_ANI_BLOW);
    EXPECT_EQ(girl->getCurAniType(), ESKGIRL_ANI_BLOW);
    advance(3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(candleOut, 1);
    // The trailing dot matches the whole base name with any extension, so a longer name beginning
    // with sound_chui is not counted.
    EXPECT_EQ(played("Sound/android/sound_chui."), 1);
    EXPECT_EQ(girl->getCurAniName(), "chuiqi") << "holds her last pose";
}

TEST_F(GirlTest, AnUnknownAnimationIsRefusedAndAReplayStartsFromTheSetUpPose) {
    SkGirl* girl = makeGirl();
    girl->playGirlAniByType(ESKGIRL_ANI_LAUGH);
    advance(0.5);
    clearLog();
    // 4 has no animation. The call must log and return without touching the state, so type and
    // name still report the laugh.
    girl->playGirlAniByType(4);
    EXPECT_TRUE(logged("Girl::playGirlAniByType::eType over"));
    EXPECT_EQ(girl->getCurAniType(), ESKGIRL_ANI_LAUGH);
    EXPECT_EQ(girl->getCurAniName(), "daxiao");
    girl->playGirlAniByType(ESKGIRL_ANI_LAUGH);
    // Fetched after the replay and read before time advances: half a second of laughing has
    // passed, so 0 proves a restart and not a continuation.
    kiln::TrackEntry* entry = static_cast<kiln::SkeletonAnimation*>(girl->getSkGirlAniNode())->getCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_FLOAT_EQ(entry->getTrackTime(), 0);
    girl->stopGirlAni();
    // A running track would have moved to about 0.5 by now.
    advance(0.5);
    EXPECT_FLOAT_EQ(entry->getTrackTime(), 0) << "paused";
}

}  // namespace
