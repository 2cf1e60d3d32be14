// What the window draws of the sandbox ad SDKs: views where their positions
// put them, the full-screen ad with a countdown from when it went on
// screen, and the player's close reaching the sandbox.
#include <gtest/gtest.h>

#include "app/SandboxAdOverlays.h"
#include "engine/core/Engine.h"
#include "platform/ads/AdViewGeometry.h"
#include "platform/ads/SandboxAds.h"
#include "platform/ads/SandboxSdks.h"
#include "tests/engine/core/EngineTestSupport.h"

namespace {
using platform::ads::SandboxAds;
using platform::ads::SdkFormat;
using platform::ads::SdkNetwork;

struct PlaceCase {
    const char* format;
    const char* position;
    int screenW, screenH;
    float x, y, w, h;
};

// Real sizes at a phone's density: a 1080-px-wide screen is 360 dp at 3 px
// per dp (banner 960 x 150, MREC 900 x 750), a 720-px one 2 px per dp.
TEST(SandboxAdOverlays, ViewsLieWhereTheirPositionsSay) {
    for (const PlaceCase c : {PlaceCase{"Banner", "Bottom", 1080, 1920, 60, 0, 960, 150},
                              PlaceCase{"Banner", "BottomCenter", 1080, 1920, 60, 0, 960, 150},
                              PlaceCase{"Banner", "Top", 1080, 1920, 60, 1770, 960, 150},
                              PlaceCase{"MREC", "BottomCenter", 1080, 1920, 90, 0, 900, 750},
                              PlaceCase{"MREC", "TopRight", 1080, 1920, 180, 1170, 900, 750},
                              PlaceCase{"MREC", "Centered", 1080, 1920, 90, 585, 900, 750},
                              PlaceCase{"MREC", "Center", 1080, 2340, 90, 795, 900, 750},
                              PlaceCase{"MREC", "CenterLeft", 1080, 1920, 0, 585, 900, 750},
                              PlaceCase{"Banner", "Bottom", 720, 1280, 40, 0, 640, 100},
                              // MAX's custom point: the top-left corner, in dp from the screen's top-left.
                              PlaceCase{"MREC", "10.0,20.0", 1080, 1920, 30, 1920 - 60 - 750, 900, 750}}) {
        const auto format = std::string(c.format) == "MREC" ? SdkFormat::Mrec : SdkFormat::Banner;
        const engine::Rect r = platform::ads::AdViewGeometry::ViewRect(format, c.position, c.screenW, c.screenH);
        const std::string what = std::string(c.format) + " " + c.position + " on " + std::to_string(c.screenW) + "x" +
                                 std::to_string(c.screenH);
        EXPECT_NEAR(r.x, c.x, 1e-3f) << what;
        EXPECT_NEAR(r.y, c.y, 1e-3f) << what;
        EXPECT_NEAR(r.width, c.w, 1e-3f) << what;
        EXPECT_NEAR(r.height, c.h, 1e-3f) << what;
    }
}

// The window's overlays place views on the running engine's device screen.
TEST(SandboxAdOverlays, ViewsFollowTheDeviceScreen) {
    engine::Engine eng{enginetest::MemoryOnly()};
    eng.Device().screenWidth = 1080;
    eng.Device().screenHeight = 2520;
    const engine::Rect top = app::SandboxAdOverlays::ViewRect("Banner", "Top");
    EXPECT_FLOAT_EQ(top.y, 2520 - 150);
    const engine::Rect mrec = app::SandboxAdOverlays::ViewRect("MREC", "Centered");
    EXPECT_FLOAT_EQ(mrec.y, (2520 - 750) / 2.0f);
}

class SandboxAdOverlaysLive : public ::testing::Test {
protected:
    engine::Engine eng{enginetest::MemoryOnly()};
    app::SandboxAdOverlays overlays;
    int view = 0;
    // One list through the whole test, as a window keeps it: every answer
    // must overwrite what an earlier one left.
    std::vector<platform::AdOverlay> listed;
    const std::vector<platform::AdOverlay>& Visible() {
        overlays.VisibleAds(listed);
        return listed;
    }
    void SetUp() override { platform::ads::ResetSandboxSdks(); }
    void TearDown() override { platform::ads::ResetSandboxSdks(); }
};

// A list kept from frame to frame holds what the last frame had: a banner
// and a full-screen ad in reverse, say. Each entry must be rewritten whole.
TEST_F(SandboxAdOverlaysLive, AKeptListIsRewrittenWholeAndCutToWhatIsOnScreen) {
    listed = {{9, platform::AdOverlayKind::FullScreen, "Admob", "Interstitial", "a long stale placement name", {1, 2, 3, 4}, 3.0},
              {8, platform::AdOverlayKind::Banner, "Admob", "Banner", "stale", {}, 1.0},
              {7, platform::AdOverlayKind::Banner, "Admob", "Banner", "stale", {}, 0.0}};
    SandboxAds& sandbox = SandboxAds::Instance();
    sandbox.ViewShown(SdkNetwork::Max, SdkFormat::Mrec, "Mrec", "Centered", &view);
    const auto& ads = Visible();
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0].id, 2);
    EXPECT_EQ(ads[0].kind, platform::AdOverlayKind::Mrec);
    EXPECT_EQ(ads[0].network, "Applovin");
    EXPECT_EQ(ads[0].format, "MREC");
    EXPECT_EQ(ads[0].placement, "Mrec");
    EXPECT_DOUBLE_EQ(ads[0].secondsLeft, 0.0);
    const engine::Rect expected = app::SandboxAdOverlays::ViewRect("MREC", "Centered");
    EXPECT_FLOAT_EQ(ads[0].rect.width, expected.width);
    EXPECT_FLOAT_EQ(ads[0].rect.y, expected.y);
    sandbox.ViewHidden(&view);
    EXPECT_TRUE(Visible().empty());
}

TEST_F(SandboxAdOverlaysLive, ShowsWhatTheSdksHaveOnScreenAndClosesTheFullScreenAd) {
    EXPECT_TRUE(Visible().empty());
    SandboxAds& sandbox = SandboxAds::Instance();
    sandbox.ViewShown(SdkNetwork::Max, SdkFormat::Banner, "Banner", "BottomCenter", &view);
    auto ads = Visible();
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0].kind, platform::AdOverlayKind::Banner);
    EXPECT_EQ(ads[0].network, "Applovin");
    EXPECT_EQ(ads[0].format, "Banner");
    EXPECT_FLOAT_EQ(ads[0].rect.y, 0.0f);

    bool closed = false;
    platform::ads::PresentationEvents events;
    events.closed = [&] { closed = true; };
    sandbox.SetViewer(platform::ads::ViewerMode::Stay, 5.0);
    sandbox.Present(SdkNetwork::Admob, SdkFormat::Rewarded, "ClaimRewardedCash", events);
    ads = Visible();
    ASSERT_EQ(ads.size(), 2u);
    const platform::AdOverlay full = ads[1];
    EXPECT_EQ(full.kind, platform::AdOverlayKind::FullScreen);
    EXPECT_EQ(full.network, "Admob");
    EXPECT_EQ(full.format, "Rewarded");
    EXPECT_EQ(full.placement, "ClaimRewardedCash");
    EXPECT_DOUBLE_EQ(full.secondsLeft, app::SandboxAdOverlays::kCountdownSeconds);
    eng.StepSeconds(2.0);
    EXPECT_NEAR(Visible()[1].secondsLeft, app::SandboxAdOverlays::kCountdownSeconds - 2.0, 1e-6);
    eng.StepSeconds(4.0);
    EXPECT_DOUBLE_EQ(Visible()[1].secondsLeft, 0.0);

    overlays.CloseAd(full.id);
    sandbox.Pump(sandbox.Now() + 1.0);
    EXPECT_TRUE(closed);
    ads = Visible();
    ASSERT_EQ(ads.size(), 1u);
    sandbox.ViewHidden(&view);
    EXPECT_TRUE(Visible().empty());
}

}  // namespace
