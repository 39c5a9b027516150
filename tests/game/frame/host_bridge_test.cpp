// The platform bridge hands every request to the host; start-up fixes the
// design size and the frame loop stops in the background.
#include <gtest/gtest.h>

#include <cctype>
#include <ctime>
#include <string>

#include "AppDelegate.h"
#include "Jni/SDKHelper.h"
#include "Promotion/AdController.h"
#include "Common/DesignSize.h"
#include "kiln/core/director.h"
#include "kiln/platform/host_recording.h"
#include "support/game_harness.h"

namespace {

using game_test::GameTest;

// Calls SDKHelper, AdController and AppDelegate directly and checks what reaches the recording
// host, what is logged and how the shared Director changes. Answers that the host gives back, the
// photo path and the network state, are set before the requests that read them. The two start-up
// tests differ in whether the Director still has its view when launching begins.
class HostBridgeTest : public GameTest {};

TEST_F(HostBridgeTest, RequestsGoToTheHost) {
    SDKHelper* sdk = SDKHelper::getInstance();
    host().setPhotoPath("/photos/cake-1.png");
    host().setNetworkConnected(false);
    sdk->openUrl("https://example.org/game");
    sdk->share("/photos/cake-1.png");
    EXPECT_EQ(sdk->getCaptureImgPath(), "/photos/cake-1.png");
    sdk->flushCapturePicture("/photos/cake-1.png");
    EXPECT_FALSE(sdk->isNetConnected());
    sdk->openUrl(nullptr);  // nothing
    using Call = kiln::RecordingHost::Call;
    // The whole list is compared, so order and count matter as well as content. getCaptureImgPath
    // shows up as newPhotoPath with an empty argument, and the null openUrl leaves no entry.
    EXPECT_EQ(host().calls(), (std::vector<Call>{{"openUrl", "https://example.org/game"},
                                                  {"shareFile", "/photos/cake-1.png"},
                                                  {"newPhotoPath", ""},
                                                  {"addPhotoToGallery", "/photos/cake-1.png"},
                                                  {"isNetworkConnected", ""}}));
}

TEST_F(HostBridgeTest, MoreOpensNothingOnTheDesktop) {
    SDKHelper::getInstance()->more();
    EXPECT_TRUE(host().calls().empty());
    // With no host call to look for, the log line is the only sign that more() ran.
    EXPECT_TRUE(logged("SDKHelper::more"));
}

TEST_F(HostBridgeTest, TheTimeStampIsFourteenDigitsOfLocalTime) {
    std::time_t before = std::time(nullptr);
    std::string stamp = SDKHelper::getInstance()->getCurrTime();
    ASSERT_EQ(stamp.size(), 14u);
    // isdigit is undefined for negative values, and plain char may be signed, hence the cast.
    for (char c : stamp) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c))) << stamp;
    std::tm local{};
    localtime_r(&before, &local);
    EXPECT_EQ(std::stoi(stamp.substr(0, 4)), local.tm_year + 1900);
    // Characters 0 to 3 hold the year, 4 and 5 the month, 8 and 9 the hour on a 24-hour clock.
    int month = std::stoi(stamp.substr(4, 2));
    EXPECT_GE(month, 1);
    EXPECT_LE(month, 12);
    EXPECT_LE(std::stoi(stamp.substr(8, 2)), 23);
}

TEST_F(HostBridgeTest, ThePromotionFeedHasNothingYet) {
    AdController::getInstance()->requestAdinit();
    EXPECT_EQ(AdController::getInstance()->getCrossAd(), nullptr);
    EXPECT_EQ(AdController::getInstance()->getIconAd(), nullptr);
    EXPECT_TRUE(host().calls().empty());
}

TEST_F(HostBridgeTest, StartUpFixesTheDesignSizeAndRunsTheLogo) {
    kiln::Director& director = kiln::Director::instance();
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60.0);
    // The shared view is 640 x 960 pixels.
    EXPECT_FLOAT_EQ(director.getWinSize().width, 640);
    EXPECT_FLOAT_EQ(director.getWinSize().height, 960);
    // 640 / 640 and 960 / 960 both give a scale of 1.
    EXPECT_FLOAT_EQ(SCALE_W, 1);
    EXPECT_FLOAT_EQ(SCALE_H, 1);
    ASSERT_NE(director.getRunningScene(), nullptr);

    app.applicationDidEnterBackground();
    EXPECT_FALSE(director.isAnimating());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director.isAnimating());
}

TEST_F(HostBridgeTest, StartUpWithoutAViewReportsFailure) {
    // The view has to go before launching, because applicationDidFinishLaunching reports its
    // absence through its return value.
    kiln::Director::instance().setView(nullptr);
    AppDelegate app;
    EXPECT_FALSE(app.applicationDidFinishLaunching());
    EXPECT_TRUE(logged("no view", kiln::LogLevel::Warning));
}

}  // namespace
