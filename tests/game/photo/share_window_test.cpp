// The photo window: it frames the picture of the open windows, writes one
// whole PNG of it to exactly the host's path (on a worker) after save is pressed,
// says "saved" only once that file is there, says it could not be saved (and
// leaves no file, half or whole) when writing fails, shares only an existing
// file and only after the grown-ups' check, and closes by its cross or the back key.
#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Common/DesignSize.h"
#include "Config/MessageTbl.h"
#include "Scene/SceneManager.h"
#include "SoundManager/SoundMapping.h"
#include "Actors/SkGirl.h"
#include "Windows/JiesuanWin.h"
#include "Windows/MessageBoxWin.h"
#include "Windows/ParentalGate.h"
#include "Windows/ParentalGateWin.h"
#include "Windows/ShareWindow.h"
#include "Windows/WindowsManager.h"
#include "kiln/core/director.h"
#include "kiln/core/scene.h"
#include "kiln/events/notification_center.h"
#include "kiln/files/file_utils.h"
#include "kiln/platform/host_recording.h"
#include "kiln/render/canvas_pool.h"
#include "kiln/render/image.h"
#include "kiln/render/render_counters.h"
#include "kiln/render/render_texture.h"
#include "kiln/render/sprite.h"
#include "kiln/spine/skeleton_animation.h"
#include "support/game_harness.h"

namespace {

namespace fs = std::filesystem;
using kiln::Color4B;

// Opens the photo window over the finished-cake screen and watches its effects: files in a folder,
// calls recorded by the host, message boxes and pixels. SetUp gives each test an empty folder of
// its own, starts the photo scene and shows the window. Writing takes several frames, so a test
// presses a button, may check that nothing has happened yet, and calls finishWrite() before it
// looks for the file. Failures come from the host's path, a swapped photo writer or a file size
// limit on the process. Pixels are compared by the summed gaps in red, green and blue, without
// alpha.
int difference(Color4B a, Color4B b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class ShareWindowTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ParentalGate::setEnabled(true);
        ShareWindow::setPhotoWriter(nullptr);
        folder_ = game_test::testDataDir() + "/Pictures-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        path_ = folder_ + "/cake.png";
        host().setPhotoPath(path_);
        kiln::NotificationCenter::instance().addObserver(this, ShareWindow::kCloseNotification,
                                                         [this](kiln::Ref*) { ++closeNotes_; });
        startScene(SCENE_PHOTO);
        advance(0.7);
        heldBeforeWindow_ = canvasesHeld();
        WindowsManager::getInstance()->showWindow(EWINDOW_SHARE);
        advance(0.1);  // its picture is made over the frames after it opens
    }
    void TearDown() override {
        kiln::NotificationCenter::instance().removeAllObservers(this);
        ShareWindow::setPhotoWriter(nullptr);
        ParentalGate::setEnabled(true);
        GameTest::TearDown();
    }

    // Canvases lent by the pool and not given back yet.
    static int canvasesHeld() {
        kiln::CanvasPool& pool = kiln::CanvasPool::instance();
        return pool.size() - pool.freeCount();
    }
    static ShareWindow* window() {
        return dynamic_cast<ShareWindow*>(WindowsManager::getInstance()->findWindow(EWINDOW_SHARE));
    }
    // The frames until a photo asked for now is written and reported.
    void finishWrite() {
        for (int i = 0; i < ShareWindow::kPhotoWriteFrames; ++i) step();
    }
    // A button's tap whose finger lifts now, with no frame run after it.
    void press(const std::string& name) {
        kiln::Vec2 at = centreOf(findWidget(name));
        touchDown(at);
        touchUp(at);
    }
    // The texts of the message boxes on screen, oldest first.
    static std::vector<std::string> messages() {
        std::vector<std::string> texts;
        for (kiln::Node* child : kiln::Director::instance().getRunningScene()->getChildren()) {
            auto* box = dynamic_cast<MessageBoxWin*>(child);
            if (box && !box->isClosing() && box->getTextMsg()) texts.push_back(box->getTextMsg()->getString());
        }
        return texts;
    }
    static std::string message(int id) { return MessageTbl::getInstance()->getStringByID(id); }
    // Every file in the photo folder (a temporary file left behind would show here).
    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder_, ec)) names.push_back(entry.path().filename().string());
        return names;
    }
    void passGate() {
        ParentalGateWin* gate = ParentalGate::current();
        ASSERT_NE(gate, nullptr);
        kiln::Vec2 at = centreOf(findWidget(gate->getAnswerButtonName()));
        touchDown(at);
        advance(ParentalGateWin::kHoldSeconds + 0.1);
        touchUp(at);
    }
    // Taps OK on the open message box once it takes touches, and lets it go.
    void closeMessage() {
        advance(0.4);
        tap(centreOf(findWidget("Button_Ok")));
        advance(0.5);
    }
    // The composed picture's pixel at a design point.
    static Color4B compositeAt(kiln::Vec2 p) {
        kiln::Image* image = window()->getCompositeRender()->createImage(true);
        return image->getPixel(static_cast<int>(p.x), image->getHeight() - 1 - static_cast<int>(p.y));
    }

    std::string folder_;
    std::string path_;
    int closeNotes_ = 0;
    int heldBeforeWindow_ = 0;
};

TEST_F(ShareWindowTest, OpensWithTheFramedPictureOfTheOpenWindowsAndTheCameraSound) {
    ShareWindow* win = window();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->getLocalZOrder(), 11);
    std::vector<std::string> effects = playedEffects();
    EXPECT_NE(std::find(effects.begin(), effects.end(), SoundMapping::getSoundPath(SOUND_CAMERA)), effects.end());

    // The composite is the finished-cake screen's own picture.
    WindowBase* cake = WindowsManager::getInstance()->findWindow(EWINDOW_JIESUAN);
    kiln::RefPtr<kiln::RenderTexture> own(cake->getPictureRender());
    kiln::Image* expected = own->createImage(true);
    for (kiln::Vec2 p : {kiln::Vec2(40, 900), kiln::Vec2(320, 700), kiln::Vec2(600, 300), kiln::Vec2(100, 40)}) {
        SCOPED_TRACE(p.x);
        Color4B want = expected->getPixel(static_cast<int>(p.x), expected->getHeight() - 1 - static_cast<int>(p.y));
        EXPECT_LT(difference(compositeAt(p), want), 6);
    }
    // Framed: the design screen is the frame's shape, so all of it fills the panel exactly.
    kiln::Node* framed = win->getPhotoPanel()->getChildByTag(ShareWindow::kPictureTag);
    ASSERT_NE(framed, nullptr);
    kiln::Size panel = win->getPhotoPanel()->getContentSize();
    EXPECT_EQ(win->getPhotoCrop(), kiln::Rect(0, 0, 640, 960));
    EXPECT_FLOAT_EQ(framed->getScaleX() * framed->getContentSize().width, panel.width);
    EXPECT_FLOAT_EQ(framed->getScaleY() * framed->getContentSize().height, panel.height);
    EXPECT_FALSE(win->getHolder()->isVisible());
    EXPECT_TRUE(win->getCapturePath().empty());
    EXPECT_FALSE(win->isFlushed());
}

TEST_F(ShareWindowTest, SaveWritesOneWholePngOfTheCompositeAndOnlyThenSaysSaved) {
    press("Button_photos");
    // Asked for, not written yet: nothing said, nothing in the gallery.
    EXPECT_TRUE(window()->isWriting());
    EXPECT_TRUE(window()->getCapturePath().empty());
    EXPECT_TRUE(messages().empty());
    finishWrite();
    ASSERT_TRUE(fs::exists(path_));
    // The exact list proves two things at once: the photo is there, and nothing else is.
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"cake.png"}) << "a temporary file was left behind";
    EXPECT_EQ(window()->getCapturePath(), path_);
    // The gallery is told once, and with the same path that the host gave.
    EXPECT_EQ(host().argumentsOf("addPhotoToGallery"), std::vector<std::string>{path_});
    EXPECT_TRUE(window()->isFlushed());
    EXPECT_EQ(messages(), std::vector<std::string>{message(2)});

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(kiln::FileUtils::instance().readBytes(path_, bytes));
    EXPECT_EQ(kiln::Image::detectFormat(bytes.data(), bytes.size()), kiln::ImageFormat::Png);
    kiln::RefPtr<kiln::Image> photo(new kiln::Image());
    // Gives up the count that new started with, so the RefPtr is the only owner.
    photo->release();
    ASSERT_TRUE(photo->initWithImageData(bytes.data(), bytes.size(), path_));
    EXPECT_EQ(photo->getWidth(), 640);
    EXPECT_EQ(photo->getHeight(), 960);
    for (kiln::Vec2 p : {kiln::Vec2(40, 900), kiln::Vec2(320, 700), kiln::Vec2(600, 300), kiln::Vec2(100, 40)}) {
        SCOPED_TRACE(p.x);
        // The file keeps 16 bits a pixel, as the photo canvas does.
        Color4B got = photo->getPixel(static_cast<int>(p.x), 959 - static_cast<int>(p.y));
        // A wider bound than the 6 used between canvases, because fewer bits a channel move each
        // colour further.
        EXPECT_LT(difference(got, compositeAt(p)), 24);
        // Checked apart, since difference() leaves alpha out.
        EXPECT_EQ(got.a, 255);
    }

    // Pressed again once the box is closed: the same file, no second write, "saved" again.
    auto written = fs::last_write_time(path_);
    closeMessage();
    tap(centreOf(findWidget("Button_photos")));
    advance(0.1);
    EXPECT_EQ(host().countOf("newPhotoPath"), 1);
    EXPECT_EQ(host().countOf("addPhotoToGallery"), 1);
    EXPECT_EQ(fs::last_write_time(path_), written);
    EXPECT_EQ(messages(), std::vector<std::string>{message(2)});
}

TEST_F(ShareWindowTest, ThePhotosPixelsAreReadOnceInAFrameWithNoFingerDownAndASaveWritesThem) {
    // A finger held on the window (not on a button) from before the read is due.
    const kiln::Vec2 finger(20, 20);
    const kiln::RenderCounts before = kiln::renderCounts();
    touchDown(finger);
    step(12);
    EXPECT_EQ(window()->getPictureStep(), ShareWindow::PictureStep::ReadSavePicture);
    EXPECT_FALSE(window()->hasSavePixels()) << "nothing is read while the finger is down";
    touchUp(finger);
    step();
    EXPECT_TRUE(window()->hasSavePixels());
    EXPECT_EQ(window()->getPictureStep(), ShareWindow::PictureStep::Done);
    // Saved later (nothing more is read back), the file is written from those pixels, told as many frames after the press as ever.
    press("Button_photos");
    for (int i = 1; i < ShareWindow::kPhotoWriteFrames; ++i) step();
    EXPECT_TRUE(window()->isWriting());
    step();
    EXPECT_FALSE(window()->isWriting());
    EXPECT_EQ(window()->getCapturePath(), path_);
    EXPECT_EQ(messages(), std::vector<std::string>{message(2)});
    kiln::RenderCounts counted = kiln::renderCounts() - before;
    EXPECT_EQ(counted.photoReadBacks, 1u);
    EXPECT_EQ(counted.readBacks, 0u);
}

TEST_F(ShareWindowTest, OnATallScreenItsDimCoversTheWholeScreenBelowAndItsButtons) {
    WindowsManager::getInstance()->clearAllWindow();
    step();
    applyDesignSize(1080, 2400);
    kiln::Director::instance().setDesignResolutionSize(DEFAULT_W, DEFAULT_H, kiln::ResolutionPolicy::ShowAll);
    startScene(SCENE_PHOTO);
    advance(0.7);
    WindowsManager::getInstance()->showWindow(EWINDOW_SHARE);
    advance(0.2);
    ASSERT_NE(window(), nullptr);
    kiln::Size visible = kiln::Director::instance().getVisibleSize();
    ASSERT_GT(visible.height, 960);
    kiln::ui::Widget* dim = findWidget("Panel_Dim", window());
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getContentSize(), visible);
    // The cake screen's way back sits at the top, above the layout's 960 points.
    kiln::Vec2 back = centreOf(findWidget("Button_Return", WindowsManager::getInstance()->findWindow(EWINDOW_JIESUAN)));
    ASSERT_GT(back.y, 960);
    tap(back);
    step();
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_PHOTO);
    EXPECT_NE(window(), nullptr);
    WindowsManager::getInstance()->clearAllWindow();
    step();
    applyDesignSize(640, 960);
    kiln::Director::instance().setDesignResolutionSize(DEFAULT_W, DEFAULT_H, kiln::ResolutionPolicy::ShowAll);
}

// A widget's or node's rectangle in design points.
kiln::Rect worldBox(kiln::Node* node) {
    return node->getParent()->getNodeToWorldTransform().applyToRect(node->getBoundingBox());
}
bool holds(const kiln::Rect& outer, const kiln::Rect& inner) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
           inner.maxY() <= outer.maxY();
}

// From a tablet to the tallest phone, the preview and the saved photo are the
// screen cut to the frame's shape, never squashed, with the whole cake and the
// girl's face in them.
TEST_F(ShareWindowTest, OnEveryScreenShapeThePhotoKeepsItsProportionsAndHoldsTheCakeAndTheGirl) {
    struct Shape {
        int w, h;
    };
    for (Shape shape : {Shape{1536, 2048}, Shape{768, 1024}, Shape{640, 960}, Shape{720, 1280}, Shape{1080, 2340},
                        Shape{1440, 3360}}) {
        SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
        WindowsManager::getInstance()->clearAllWindow();
        step();
        applyDesignSize(shape.w, shape.h);
        kiln::Director::instance().setDesignResolutionSize(DEFAULT_W, DEFAULT_H, kiln::ResolutionPolicy::ShowAll);
        host().setPhotoPath(folder_ + "/cake-" + std::to_string(shape.w) + ".png");
        startScene(SCENE_PHOTO);
        advance(0.7);
        WindowsManager::getInstance()->showWindow(EWINDOW_SHARE);
        advance(0.2);
        ShareWindow* win = window();
        ASSERT_NE(win, nullptr);
        ASSERT_EQ(win->getPictureStep(), ShareWindow::PictureStep::Done);

        // The preview: one scale both ways, covering the panel by less than a point.
        kiln::Node* framed = win->getPhotoPanel()->getChildByTag(ShareWindow::kPictureTag);
        ASSERT_NE(framed, nullptr);
        EXPECT_FLOAT_EQ(framed->getScaleX(), framed->getScaleY());
        kiln::Size panel = win->getPhotoPanel()->getContentSize();
        kiln::Size drawn(framed->getScaleX() * framed->getContentSize().width,
                         framed->getScaleY() * framed->getContentSize().height);
        EXPECT_GE(drawn.width, panel.width - 0.01f);
        EXPECT_GE(drawn.height, panel.height - 0.01f);
        EXPECT_LT(drawn.width, panel.width + 1);
        EXPECT_LT(drawn.height, panel.height + 1);
        // The composite is the screen's part one point to a pixel.
        const kiln::Rect crop = win->getPhotoCrop();
        EXPECT_EQ(win->getCompositeRender()->getPixelsWide(), static_cast<int>(crop.size.width));
        EXPECT_EQ(win->getCompositeRender()->getPixelsHigh(), static_cast<int>(crop.size.height));

        // The cake, saucer to candle, and the girl's face are in it. The part
        // past the screen's sides, if any, stays thin.
        auto* cake = dynamic_cast<JiesuanWin*>(WindowsManager::getInstance()->findWindow(EWINDOW_JIESUAN));
        ASSERT_NE(cake, nullptr);
        for (const char* part : {"Image_Saucer", "Image_Cake", "Image_Candle"}) {
            SCOPED_TRACE(part);
            EXPECT_TRUE(holds(crop, worldBox(findWidget(part, cake))));
        }
        kiln::Vec2 chin = cake->getSkGirl()->getParent()->convertToWorldSpace(cake->getSkGirl()->getPosition());
        kiln::SkeletonAnimation* girl = cake->getSkGirl()->getSkGirlAni();
        ASSERT_NE(girl, nullptr);
        kiln::Rect head = girl->getNodeToWorldTransform().applyToRect(girl->getSkeletonBoundingBox());
        EXPECT_LE(crop.minY(), chin.y);
        EXPECT_GE(crop.maxY(), head.maxY());
        EXPECT_LE(crop.minX(), chin.x - 100);
        EXPECT_GE(crop.maxX(), chin.x + 100);
        kiln::Size visible = kiln::Director::instance().getVisibleSize();
        EXPECT_LE(crop.size.width, visible.width * 1.12f);
        EXPECT_LE(crop.size.height, visible.height);

        // The saved photo: the framed picture as it is, the frame's shape.
        press("Button_photos");
        finishWrite();
        ASSERT_FALSE(win->getCapturePath().empty());
        kiln::RefPtr<kiln::Image> photo(new kiln::Image());
        photo->release();
        ASSERT_TRUE(photo->initWithFile(win->getCapturePath()));
        EXPECT_EQ(photo->getWidth(), static_cast<int>(crop.size.width));
        EXPECT_EQ(photo->getHeight(), static_cast<int>(crop.size.height));
        EXPECT_NEAR(static_cast<float>(photo->getWidth()) / photo->getHeight(), panel.width / panel.height, 0.005f);
    }
    WindowsManager::getInstance()->clearAllWindow();
    step();
    applyDesignSize(640, 960);
    kiln::Director::instance().setDesignResolutionSize(DEFAULT_W, DEFAULT_H, kiln::ResolutionPolicy::ShowAll);
}

TEST_F(ShareWindowTest, AFailedWriteSaysSoLeavesNoFileAndCanBeTriedAgain) {
    // All cases run in one window, one after another, so each also shows that the failure before
    // it left the window able to try again.
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"the host has no place for photos", [this] { host().setPhotoPath(""); }},
        {"the folder is missing", [this] { host().setPhotoPath(folder_ + "/gone/cake.png"); }},
        {"a file is in the way of the folder",
         [this] {
             kiln::FileUtils::writeFileAtomically(folder_ + "/blocker", "x");
             host().setPhotoPath(folder_ + "/blocker/cake.png");
         }},
        {"another photo took the name meanwhile",
         [this] {
             kiln::FileUtils::writeFileAtomically(folder_ + "/taken.png", "another game's photo");
             host().setPhotoPath(folder_ + "/taken.png");
         }},
        {"the writer fails", [] {
             ShareWindow::setPhotoWriter([](const kiln::Image&, const std::string&) { return false; });
         }},
        {"the writer says yes but no file came", [] {
             // The writer's word is not enough: the window has to find the file before it says
             // "saved".
             ShareWindow::setPhotoWriter([](const kiln::Image&, const std::string&) { return true; });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        // Compared with the count before the press, so that the check concerns this case alone.
        int galleryBefore = host().countOf("addPhotoToGallery");
        tap(centreOf(findWidget("Button_photos")));
        finishWrite();
        EXPECT_EQ(messages(), std::vector<std::string>{message(ShareWindow::kSaveFailedMessageId)});
        EXPECT_FALSE(fs::exists(path_));
        // The two files put there by the cases themselves stay for the later rounds; any other
        // name is a leftover of the failed write.
        for (const std::string& name : filesInFolder())
            EXPECT_TRUE(name == "blocker" || name == "taken.png") << "left behind: " << name;
        // True from the fourth case onwards, so the earlier photo is checked again after each
        // later failure too.
        if (fs::exists(folder_ + "/taken.png")) {
            std::ifstream other(folder_ + "/taken.png");
            std::string kept((std::istreambuf_iterator<char>(other)), std::istreambuf_iterator<char>());
            EXPECT_EQ(kept, "another game's photo") << "an earlier photo was replaced";
        }
        EXPECT_EQ(host().countOf("addPhotoToGallery"), galleryBefore);
        EXPECT_TRUE(window()->getCapturePath().empty());
        EXPECT_FALSE(window()->isFlushed());
        // The box has to go before the next round, or its text would be listed again and it could
        // take the next tap.
        closeMessage();
        ASSERT_TRUE(messages().empty());
        // Put right, it is tried again.
        host().setPhotoPath(path_);
        ShareWindow::setPhotoWriter(nullptr);
    }
    // After six failures the same window, with the path and the writer put right, still saves.
    tap(centreOf(findWidget("Button_photos")));
    finishWrite();
    EXPECT_TRUE(fs::exists(path_));
    EXPECT_EQ(messages(), std::vector<std::string>{message(2)});
}

// A disk that fills up half-way through the file: the real writer, with the
// process allowed only a few hundred bytes per file.
TEST_F(ShareWindowTest, AFullDiskLeavesNoHalfFile) {
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // By default this signal ends the process when a write passes the limit; ignored, the write
    // fails with an error that the code can report.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = old;
    // Only the soft limit is lowered, so the process may raise it again afterwards.
    tiny.rlim_cur = 600;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    press("Button_photos");
    finishWrite();
    // Put back before the expectations, because the limit holds for the whole process, including a
    // log file the test output may go to.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(filesInFolder().empty());
    EXPECT_EQ(messages(), std::vector<std::string>{message(ShareWindow::kSaveFailedMessageId)});
    EXPECT_EQ(host().countOf("addPhotoToGallery"), 0);
}

TEST_F(ShareWindowTest, ShareAsksTheGrownUpsFirstThenSharesTheWrittenFile) {
    tap(centreOf(findWidget("Button_email")));
    ASSERT_NE(ParentalGate::current(), nullptr);
    EXPECT_EQ(host().countOf("newPhotoPath"), 0) << "nothing is made before the check is passed";
    ParentalGateWin* gate = ParentalGate::current();
    kiln::Vec2 at = centreOf(findWidget(gate->getAnswerButtonName()));
    touchDown(at);
    // Stops short of a sure pass, so that the loop below can end on the very frame in which the
    // check closes, with the file still unwritten.
    advance(ParentalGateWin::kHoldSeconds);
    // Passed in this frame; the file comes once written, and only then is it shared.
    while (ParentalGate::current()) step();
    EXPECT_EQ(host().countOf("shareFile"), 0);
    EXPECT_TRUE(window()->getCapturePath().empty());
    finishWrite();
    EXPECT_TRUE(fs::exists(path_));
    EXPECT_EQ(host().argumentsOf("shareFile"), std::vector<std::string>{path_});
    // The finger stayed down through the whole write, so sharing did not wait for the release.
    touchUp(at);
    step();
    EXPECT_TRUE(messages().empty()) << "sharing does not say saved";

    // Shared again: the same file, after the check again.
    tap(centreOf(findWidget("Button_email")));
    passGate();
    finishWrite();
    // Two shares of one path with a single request for a new path: the second reuses the file but
    // not the first pass of the check.
    EXPECT_EQ(host().argumentsOf("shareFile"), (std::vector<std::string>{path_, path_}));
    EXPECT_EQ(host().countOf("newPhotoPath"), 1);
}

TEST_F(ShareWindowTest, ShareDoesNothingWhenTheCheckIsNotPassedOrThereIsNoFile) {
    // The first half leaves by the check's cross; the second passes the check but has no place to
    // write.
    tap(centreOf(findWidget("Button_email")));
    tap(centreOf(findWidget("Button_GateClose")));
    advance(0.2);
    EXPECT_EQ(ParentalGate::current(), nullptr);
    EXPECT_EQ(host().countOf("newPhotoPath"), 0);
    EXPECT_EQ(host().countOf("shareFile"), 0);
    EXPECT_NE(window(), nullptr) << "the check's cross closed only the check";

    host().setPhotoPath("");
    tap(centreOf(findWidget("Button_email")));
    passGate();
    advance(0.2);
    EXPECT_EQ(host().countOf("shareFile"), 0);
    // A share that fails still tells the player, although one that works says nothing.
    EXPECT_EQ(messages(), std::vector<std::string>{message(ShareWindow::kSaveFailedMessageId)});
    EXPECT_NE(window(), nullptr);
}

TEST_F(ShareWindowTest, SaveAndShareInQuickSuccessionWriteOneFile) {
    // With the check off, share acts within the press, so all three requests come before the first
    // frame.
    ParentalGate::setEnabled(false);
    press("Button_photos");
    press("Button_email");
    press("Button_photos");
    EXPECT_EQ(host().countOf("newPhotoPath"), 1);
    EXPECT_EQ(host().countOf("shareFile"), 0);
    finishWrite();
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"cake.png"});
    EXPECT_EQ(host().argumentsOf("shareFile"), std::vector<std::string>{path_});
    // The three requests join one write: the file goes to the gallery once.
    EXPECT_EQ(host().countOf("addPhotoToGallery"), 1);
    // Each of the two save presses gets its own "saved", while the share between them adds no
    // message.
    EXPECT_EQ(messages(), (std::vector<std::string>{message(2), message(2)}));
}

TEST_F(ShareWindowTest, ClosingWhileTheFileIsWrittenStillWritesItWhole) {
    struct Case {
        const char* what;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"the back key", [this] { pressBack(); }},
        {"the cross", [this] { press("Button_close"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before closed the window, so it is opened again; the first round uses the one
        // from SetUp.
        if (!window()) {
            WindowsManager::getInstance()->showWindow(EWINDOW_SHARE);
            step();
        }
        // A photo already at this path would make the save fail instead of being replaced.
        fs::remove(path_);
        host().clearCalls();
        press("Button_photos");
        // Closed before any frame has run, while the write is still pending.
        c.close();
        // Long enough for the write to finish and for the cross's shrinking to end.
        advance(0.7);
        EXPECT_EQ(window(), nullptr);
        EXPECT_EQ(filesInFolder(), std::vector<std::string>{"cake.png"});
        EXPECT_EQ(host().argumentsOf("addPhotoToGallery"), std::vector<std::string>{path_});
        // The result is still reported although the window that asked for it has gone.
        EXPECT_EQ(messages(), std::vector<std::string>{message(2)});
        closeMessage();
    }
}

TEST_F(ShareWindowTest, UnderTheOpenWindowTheScreenBelowIsAStillOfItselfUntilItCloses) {
    kiln::Scene* scene = kiln::Director::instance().getRunningScene();
    kiln::RefPtr<kiln::Sprite> still(window()->getStillBelow());  // held here, to look at after it goes
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(scene->getCoveringChild(), still.get());
    EXPECT_LT(still->getLocalZOrder(), window()->getLocalZOrder());
    // The still is the cake screen as it was drawn (away from the buttons, which its photo leaves out).
    WindowBase* cake = WindowsManager::getInstance()->findWindow(EWINDOW_JIESUAN);
    ASSERT_NE(cake, nullptr);
    EXPECT_TRUE(cake->isVisible()) << "the screen below keeps running, only its drawing is skipped";
    kiln::RefPtr<kiln::RenderTexture> own(cake->getPictureRender());
    kiln::Image* expected = own->createImage(true);
    kiln::RefPtr<kiln::RenderTexture> drawn = kiln::RenderTexture::create(640, 960);
    drawn->beginWithClear(0, 0, 0, 0);
    drawn->drawNode(still.get());
    drawn->end();
    kiln::Image* shown = drawn->createImage(true);
    for (kiln::Vec2 p : {kiln::Vec2(320, 700), kiln::Vec2(600, 300), kiln::Vec2(320, 400)}) {
        SCOPED_TRACE(p.x);
        int row = expected->getHeight() - 1 - static_cast<int>(p.y);
        EXPECT_LT(difference(shown->getPixel(static_cast<int>(p.x), row),
                             expected->getPixel(static_cast<int>(p.x), row)), 6);
    }

    // Closing brings the screen below back before the window shrinks away.
    press("Button_close");
    step();
    EXPECT_EQ(window()->getStillBelow(), nullptr);
    EXPECT_EQ(scene->getCoveringChild(), nullptr);
    EXPECT_EQ(still->getParent(), nullptr);
    // Once gone, it holds no canvas: the still's and its picture's are back in the pool.
    advance(0.7);
    ASSERT_EQ(window(), nullptr);
    still = nullptr;
    own = nullptr;  // this test's own picture of the cake screen
    EXPECT_EQ(canvasesHeld(), heldBeforeWindow_);
}

TEST_F(ShareWindowTest, AWindowGoneWhileItsPictureIsMadeLeavesNoCanvasHeld) {
    for (int frames = 1; frames <= 7; ++frames) {
        SCOPED_TRACE(frames);
        WindowsManager::getInstance()->clearWindow(EWINDOW_SHARE);
        step();
        int held = canvasesHeld();
        WindowsManager::getInstance()->showWindow(EWINDOW_SHARE);
        step(frames);
        WindowsManager::getInstance()->clearWindow(EWINDOW_SHARE);
        step();
        EXPECT_EQ(window(), nullptr);
        EXPECT_EQ(canvasesHeld(), held);
    }
}

TEST_F(ShareWindowTest, TheBackKeyTakesTheStillAwayWithTheWindow) {
    kiln::Scene* scene = kiln::Director::instance().getRunningScene();
    ASSERT_NE(window()->getStillBelow(), nullptr);
    pressBack();
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(scene->getCoveringChild(), nullptr);
    // The covering child may be unset while the sprite stays behind as an ordinary child, so the
    // children are searched as well.
    for (kiln::Node* child : scene->getChildren())
        EXPECT_EQ(dynamic_cast<kiln::Sprite*>(child), nullptr) << "no still is left in the scene";
}

TEST_F(ShareWindowTest, TheCrossShrinksItAwayAndTellsTheCakeScreenOnce) {
    press("Button_close");
    // The second press comes while the window is already closing and must not send another notice.
    press("Button_close");
    step();
    EXPECT_EQ(closeNotes_, 1);
    advance(0.4);
    // Still there after 0.4 seconds but smaller, and gone 0.15 seconds later, so the shrinking
    // ends between the two.
    ASSERT_NE(window(), nullptr);
    EXPECT_LT(window()->getScaleX(), 0.9f);
    advance(0.15);
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_PHOTO);
}

TEST_F(ShareWindowTest, TheBackKeyClosesItAtOnceWithoutTellingAndGoesNoFurther) {
    pressBack();
    EXPECT_EQ(window(), nullptr);
    // Unlike the cross, the key sends no close notice, and the window is gone without a frame in
    // between.
    EXPECT_EQ(closeNotes_, 0);
    // Time for a scene change to show, had the key reached the cake screen too.
    advance(0.3);
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_PHOTO) << "the screen below heard the key";
    EXPECT_NE(WindowsManager::getInstance()->findWindow(EWINDOW_JIESUAN), nullptr);
}

TEST_F(ShareWindowTest, ANewWindowMakesANewFile) {
    tap(centreOf(findWidget("Button_photos")));
    finishWrite();
    closeMessage();
    pressBack();
    advance(0.5);
    // A fresh name, because a window never writes over an existing photo.
    std::string second = folder_ + "/cake-2.png";
    host().setPhotoPath(second);
    WindowsManager::getInstance()->showWindow(EWINDOW_SHARE);
    step();
    // The path of a written photo belongs to its window, so a new one starts with none and has to
    // ask the host again.
    EXPECT_TRUE(window()->getCapturePath().empty());
    tap(centreOf(findWidget("Button_photos")));
    finishWrite();
    // The first photo stays beside the second.
    EXPECT_TRUE(fs::exists(path_));
    EXPECT_TRUE(fs::exists(second));
}

}  // namespace
