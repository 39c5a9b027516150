// The built-in player's photo steps, against a stand-in finished-cake screen
// with a camera button: they save one photo through the real photo window and
// message box, close both, and leave the player running; a photo that cannot
// be saved is said so and the steps still go through.
#include <filesystem>
#include <string>
#include <vector>

#include "Autoplay/Autoplayer.h"
#include "Autoplay/PhotoScripts.h"
#include "Windows/ShareWindow.h"
#include "Windows/WindowsManager.h"
#include "kiln/core/director.h"
#include "kiln/core/scene.h"
#include "kiln/platform/host_recording.h"
#include "kiln/ui/layout.h"
#include "support/game_harness.h"

namespace {

namespace fs = std::filesystem;

// A cake screen in miniature: a pink picture and a camera button that opens the photo window.
class CameraWin : public WindowBase {
public:
    static CameraWin* create() { return createWindow<CameraWin>(); }
    bool init() override {
        if (!WindowBase::init()) return false;
        auto* panel = kiln::ui::Layout::create();
        panel->setContentSize(getContentSize());
        panel->setBackGroundColor(kiln::Color3B(244, 124, 155));
        setMLayout(panel);
        addChild(panel);
        auto* camera = kiln::ui::Button::create("UI/menu/menu_btn_camera.png", "UI/menu/menu_btn_camera_p.png");
        camera->setName("Button_Camera");
        camera->setPosition(560, 400);
        panel->addChild(camera);
        bindButton(camera, [] { WindowsManager::getInstance()->showWindow(EWINDOW_SHARE); });
        return true;
    }
    kiln::RenderTexture* getPictureRender() override { return renderLayoutPicture(); }
};

class PhotoScriptTest : public game_test::GameTest {};

TEST_F(PhotoScriptTest, SavesOnePhotoThenClosesTheWindowAndGoesOn) {
    startEmptyScene();
    kiln::Director::instance().getRunningScene()->addChild(CameraWin::create());
    std::string folder = game_test::testDataDir() + "/Pictures-script";
    fs::remove_all(folder);
    fs::create_directories(folder);
    Autoplayer& player = Autoplayer::instance();
    player.start();  // this test process's only run of the player

    // First no place for photos, then a folder: both runs of the steps get through.
    for (bool saved : {false, true}) {
        SCOPED_TRACE(saved);
        host().setPhotoPath(saved ? folder + "/cake.png" : "");
        clearLog();
        PhotoScripts::queuePhotoSteps(player);
        advance(8.0);
        EXPECT_EQ(player.outcome(), Autoplayer::Outcome::Running) << player.failure();
        EXPECT_EQ(WindowsManager::getInstance()->findWindow(EWINDOW_SHARE), nullptr);
        EXPECT_EQ(fs::exists(folder + "/cake.png"), saved);
        EXPECT_TRUE(logged(saved ? "autoplay: the photo is saved to " + folder + "/cake.png"
                                 : "autoplay: the photo could not be saved"));
    }
    EXPECT_EQ(host().countOf("addPhotoToGallery"), 1);
    EXPECT_EQ(host().countOf("shareFile"), 0);
}

}  // namespace
