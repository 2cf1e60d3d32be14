// The older splash with the real ads manager: the bar over `splashTime`, the
// banner at the bottom from 0.8 s, the direct load of scene 1, and on later
// passes the loading picture, 2 s and the "LoadingScreen" MREC at the top.
#include "startup/SplashManager_old.h"

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "tests/monetization/ads/AdsFixture.h"

namespace monetization_test {
namespace {
using startup::SplashManager_old;

// Each test registers the two scenes, enters scene 0 and steps the engine's clock, then reads what
// the splash did to its nodes, the sandbox's screen and its statics. `splash` is a raw pointer
// into scene 0, so it is read only until the switch to "Game"; after that the tests look at the
// scene name and static state.
class SplashManagerOldTest : public AdsFixture {
protected:
    // ShowSplashImage is static and a finished pass leaves it true, so without a reset on both
    // sides one test's end would turn the next test's first pass into a later one.
    SplashManagerOldTest() { SplashManager_old::ResetProcessState(); }
    ~SplashManagerOldTest() override { SplashManager_old::ResetProcessState(); }

    // Scene 0 carries the old splash (authored `splashTime`), scene 1 is the game.
    void RegisterScenes(float splashTime) {
        // The builder runs when the scene is loaded, after RegisterScenes has returned, so it
        // captures `splashTime` by value.
        eng->Scenes().Register({0, "OldSplash", [splashTime](engine::Engine& e) {
                                    auto* splash = e.CreateNode("splash")->AddComponent<SplashManager_old>();
                                    splash->splashTime = splashTime;
                                    splash->firstSplash = engine::Ref<engine::Node>(e.CreateNode("firstSplash"));
                                    engine::Node* loading = e.CreateNode("loadingSplash");
                                    // The picture and the bar start inactive, so a later pass that
                                    // finds them active proves the splash switched them on.
                                    loading->SetActive(false);
                                    splash->loadingSplash = engine::Ref<engine::Node>(loading);
                                    engine::Node* bar = e.CreateNode("fillbar");
                                    bar->SetActive(false);
                                    splash->fillbar = engine::Ref<engine::Node>(bar);
                                    auto* fill = e.CreateNode("fill", bar)->AddComponent<engine::Image>();
                                    fill->type = engine::ImageType::Filled;
                                    splash->fill = engine::Ref<engine::Image>(fill);
                                },
                                0.5f});
        eng->Scenes().Register({1, "Game", [](engine::Engine& e) { e.CreateNode("game"); }, 0.5f});
    }
    // The first frame performs the scene switch and the second runs the splash, so its clock has
    // already begun when this returns; the tests' timings allow for these two frames.
    void EnterSplash() {
        eng->Scenes().LoadScene(0);
        Frames(1);
        ASSERT_EQ(eng->ActiveScene()->Name(), "OldSplash");
        Frames(1);  // Start and the first Update
        splash = static_cast<SplashManager_old*>(eng->FindInstance("SplashManager_old"));
        ASSERT_NE(splash, nullptr);
    }
    // A node that is not found counts as inactive.
    bool Active(const char* name) const {
        engine::Node* n = eng->FindNodeByName(name);
        return n && n->ActiveSelf();
    }
    std::string Scene() const { return eng->ActiveScene()->Name(); }

    SplashManager_old* splash = nullptr;
};

TEST_F(SplashManagerOldTest, TheFirstPassFillsOverItsTimeShowsTheBannerAtTheBottomAndLoadsSceneOne) {
    StartAll();
    // Starts with no banner on screen, so the one found after 0.8 s is the splash's own.
    manager->HideBanner();
    RegisterScenes(3.0f);
    EnterSplash();
    EXPECT_TRUE(Active("firstSplash"));
    EXPECT_FALSE(Active("loadingSplash"));
    EXPECT_FALSE(Active("fillbar"));
    EXPECT_FALSE(sandbox.OnScreen(SdkFormat::Banner));
    Run(0.8);
    ASSERT_TRUE(sandbox.OnScreen(SdkFormat::Banner)) << "ShowAd at 0.8 s";
    EXPECT_NE(sandbox.OnScreen(SdkFormat::Banner)->position.find("Bottom"), std::string::npos);
    // Together with the 0.8 s and EnterSplash's two frames this comes to 1.5 s, half of the 3 s.
    // The tolerance of 0.01 is 0.03 s of filling, a little under two frames.
    Run(1.5 - 0.8 - 2.0 / 60);
    EXPECT_NEAR(splash->fill->FillAmount(), 0.5f, 0.01f);
    EXPECT_FALSE(splash->callOnce);
    Run(1.5 + 2.0 / 60);
    EXPECT_EQ(Scene(), "Game");
    EXPECT_TRUE(SplashManager_old::ShowSplashImage);
    EXPECT_FALSE(sandbox.OnScreen(SdkFormat::Mrec));
}

TEST_F(SplashManagerOldTest, ALaterPassShowsTheLoadingPictureAndTheMrecAtTheTopForTwoSeconds) {
    sandbox.SetFill(SdkNetwork::Max, SdkFormat::Mrec, false);  // one MREC network, so the one hidden is the one shown
    StartAll();
    // The authored 7 s differs from the 2 s expected below, which shows that a later pass
    // overrides it.
    RegisterScenes(7.0f);
    // Set before the scene loads, this makes the pass a later one without playing a first.
    SplashManager_old::ShowSplashImage = true;
    EnterSplash();
    EXPECT_EQ(splash->splashTime, 2.0f);
    EXPECT_FALSE(Active("firstSplash"));
    EXPECT_TRUE(Active("loadingSplash"));
    EXPECT_TRUE(Active("fillbar"));
    ASSERT_TRUE(sandbox.OnScreen(SdkFormat::Mrec));
    EXPECT_EQ(sandbox.OnScreen(SdkFormat::Mrec)->placement, "LoadingScreen");
    EXPECT_NE(sandbox.OnScreen(SdkFormat::Mrec)->position.find("Top"), std::string::npos);
    Run(1.0);
    // One second plus EnterSplash's two frames, over 2 s: (1 + 2/60) / 2 = 0.5 + 1/60.
    EXPECT_NEAR(splash->fill->FillAmount(), 0.5f + 1.0f / 60, 0.02f);
    Run(1.0 + 2.0 / 60);
    EXPECT_EQ(Scene(), "Game");
    EXPECT_FALSE(sandbox.OnScreen(SdkFormat::Mrec)) << "hidden when the game loads";
}

TEST_F(SplashManagerOldTest, AZeroSplashTimeLoadsTheGameOnItsFirstFrame) {
    StartAll();
    RegisterScenes(0.0f);
    // EnterSplash does not fit here: it looks for the splash after its second frame, and by then
    // the game scene has replaced it.
    eng->Scenes().LoadScene(0);
    Frames(1);
    ASSERT_NE(eng->FindInstance("SplashManager_old"), nullptr);
    Frames(1);
    EXPECT_EQ(Scene(), "Game");
    EXPECT_TRUE(SplashManager_old::ShowSplashImage);
}

}  // namespace
}  // namespace monetization_test
