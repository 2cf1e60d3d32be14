// What the window draws of the sandbox ad SDKs: views where their positions
// put them, the full-screen ad with a countdown from when it went on
// screen, and the player's close reaching the sandbox.
#include <gtest/gtest.h>

#include "app/SandboxAdOverlays.h"
#include "engine/core/Engine.h"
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
    float x, y, w, h;
};

TEST(SandboxAdOverlays, ViewsLieWhereTheirPositionsSay) {
    const float mw = 300 * 2.625f, mh = 250 * 2.625f, bh = 50 * 2.625f;
    for (const PlaceCase c : {PlaceCase{"Banner", "Bottom", 0, 0, 1080, bh},
                              PlaceCase{"Banner", "BottomCenter", 0, 0, 1080, bh},
                              PlaceCase{"Banner", "Top", 0, 1920 - bh, 1080, bh},
                              PlaceCase{"MREC", "BottomCenter", (1080 - mw) / 2, 0, mw, mh},
                              PlaceCase{"MREC", "TopRight", 1080 - mw, 1920 - mh, mw, mh},
                              PlaceCase{"MREC", "Centered", (1080 - mw) / 2, (1920 - mh) / 2, mw, mh},
                              PlaceCase{"MREC", "CenterLeft", 0, (1920 - mh) / 2, mw, mh}}) {
        const engine::Rect r = app::SandboxAdOverlays::ViewRect(c.format, c.position);
        EXPECT_NEAR(r.x, c.x, 1e-3f) << c.format << " " << c.position;
        EXPECT_NEAR(r.y, c.y, 1e-3f) << c.format << " " << c.position;
        EXPECT_NEAR(r.width, c.w, 1e-3f) << c.format << " " << c.position;
        EXPECT_NEAR(r.height, c.h, 1e-3f) << c.format << " " << c.position;
    }
}

class SandboxAdOverlaysLive : public ::testing::Test {
protected:
    engine::Engine eng{enginetest::MemoryOnly()};
    app::SandboxAdOverlays overlays;
    int view = 0;
    void SetUp() override { platform::ads::ResetSandboxSdks(); }
    void TearDown() override { platform::ads::ResetSandboxSdks(); }
};

TEST_F(SandboxAdOverlaysLive, ShowsWhatTheSdksHaveOnScreenAndClosesTheFullScreenAd) {
    EXPECT_TRUE(overlays.VisibleAds().empty());
    SandboxAds& sandbox = SandboxAds::Instance();
    sandbox.ViewShown(SdkNetwork::Max, SdkFormat::Banner, "Banner", "BottomCenter", &view);
    auto ads = overlays.VisibleAds();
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
    ads = overlays.VisibleAds();
    ASSERT_EQ(ads.size(), 2u);
    const platform::AdOverlay full = ads[1];
    EXPECT_EQ(full.kind, platform::AdOverlayKind::FullScreen);
    EXPECT_EQ(full.network, "Admob");
    EXPECT_EQ(full.format, "Rewarded");
    EXPECT_EQ(full.placement, "ClaimRewardedCash");
    EXPECT_DOUBLE_EQ(full.secondsLeft, app::SandboxAdOverlays::kCountdownSeconds);
    eng.StepSeconds(2.0);
    EXPECT_NEAR(overlays.VisibleAds()[1].secondsLeft, app::SandboxAdOverlays::kCountdownSeconds - 2.0, 1e-6);
    eng.StepSeconds(4.0);
    EXPECT_DOUBLE_EQ(overlays.VisibleAds()[1].secondsLeft, 0.0);

    overlays.CloseAd(full.id);
    sandbox.Pump(sandbox.Now() + 1.0);
    EXPECT_TRUE(closed);
    ads = overlays.VisibleAds();
    ASSERT_EQ(ads.size(), 1u);
    sandbox.ViewHidden(&view);
    EXPECT_TRUE(overlays.VisibleAds().empty());
}

}  // namespace
