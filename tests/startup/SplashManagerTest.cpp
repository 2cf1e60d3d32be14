// Scene 0's loader on the real start-up and game scenes, on the engine's
// virtual clock (60 fps): the first pass (6 s or the load, whichever is
// later, or earlier when an app-open ad is ready, which it then shows),
// later passes (2 s with the "LoadingPanel" MREC, hidden at the switch),
// the bar, and the faults that must not strand the player.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "content/GamePlayScene.h"
#include "content/GameRegistration.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/PreferencesStore.h"
#include "monetization/ads/AdsManager.h"
#include "platform/ads/SandboxAds.h"
#include "startup/SplashManager.h"
#include "tests/engine/core/EngineTestSupport.h"

namespace {
using platform::ads::SandboxAds;
using platform::ads::SdkFormat;
using platform::ads::SdkNetwork;
using startup::SplashManager;

constexpr double kFrame = 1.0 / 60;
// AdMob asks for its first app-open ad at 62/60 s with the sandbox's
// defaults; this latency makes it ready on the frame at 1.5 s.
constexpr double kAppOpenAtOneAndAHalf = 1.5 - 62.0 / 60 - 0.005;

class SplashManagerTest : public ::testing::Test {
protected:
    SplashManagerTest() {
        engine::Log::SetEcho(false);
        NewRun();
    }
    ~SplashManagerTest() override {
        run->Shutdown();
        engine::Log::SetEcho(true);
    }
    // A fresh start of the app (one engine at a time).
    void NewRun() {
        if (run) run->Shutdown();
        run.reset();
        engine::Log::Clear();
        run = std::make_unique<engine::Engine>(enginetest::MemoryOnly());
        content::RegisterGame(*run);
    }

    // The game scene with another background load time (it holds at 0.9 after it).
    void GameSceneLoadsIn(float seconds) {
        E().Scenes().Register({1, "GamePlay", [](engine::Engine& e) { content::BuildGamePlayScene(e); }, seconds});
    }
    std::string SceneName() const { return E().ActiveScene() ? E().ActiveScene()->Name() : ""; }
    SplashManager* Splash() const { return static_cast<SplashManager*>(E().FindInstance("SplashManager")); }
    double Now() const { return engine::Time::UnscaledTime(); }
    // Frame by frame until `done`; false when `limit` seconds pass first.
    template <class Done>
    bool RunUntil(Done done, double limit) {
        const double until = Now() + limit;
        while (!done()) {
            if (Now() >= until) return false;
            E().Step();
        }
        return true;
    }
    // The time of the frame at whose end the game scene came.
    std::optional<double> RunToGame(double limit) {
        if (!RunUntil([&] { return SceneName() == "GamePlay"; }, limit)) return std::nullopt;
        return Now();
    }
    static std::optional<platform::ads::ViewOnScreen> FullScreen() {
        return SandboxAds::Instance().OnScreen(SdkFormat::Interstitial);
    }
    static std::optional<platform::ads::ViewOnScreen> Mrec() { return SandboxAds::Instance().OnScreen(SdkFormat::Mrec); }
    // The first pass, then a level's end by loading scene 0.
    void PastTheSplashAndBackToSceneZero() {
        E().Boot();
        ASSERT_TRUE(RunToGame(10.0));
        E().StepSeconds(8.0);  // the splash's app-open ad has closed again
        ASSERT_FALSE(FullScreen());
        E().Scenes().LoadScene(0);
        E().Step();
        ASSERT_EQ(SceneName(), "Splash");
    }

    engine::Engine& E() const { return *run; }
    std::unique_ptr<engine::Engine> run;
};

TEST_F(SplashManagerTest, WithoutAnAdTheSplashEndsAtSixSecondsOrWhenTheLoadIsReadyWhicheverIsLater) {
    const struct {
        float loadSeconds;
        double switchAt;
    } cases[] = {{0.5f, 6.0}, {8.0f, 8.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loadSeconds);
        NewRun();
        GameSceneLoadsIn(c.loadSeconds);
        SandboxAds::Instance().SetFill(SdkNetwork::Admob, SdkFormat::AppOpen, false);
        E().Boot();
        E().Step();
        SplashManager* splash = Splash();
        ASSERT_NE(splash, nullptr);
        EXPECT_EQ(splash->loadingTime, 6.0f);
        EXPECT_FALSE(SplashManager::NotAsASplash);
        EXPECT_FALSE(splash->_asyncScene->allowSceneActivation);
        E().StepSeconds(3.0 - kFrame);
        EXPECT_NEAR(splash->FillImage->FillAmount(), 0.5f, 0.001f);
        const auto at = RunToGame(12.0);
        ASSERT_TRUE(at);
        // The load starts on the first frame and is seen ready on the frame after it reaches 0.9.
        EXPECT_GE(*at, c.switchAt - 1e-6);
        EXPECT_LE(*at, c.switchAt + 2 * kFrame + 1e-6);
        EXPECT_TRUE(SplashManager::NotAsASplash);
        EXPECT_FALSE(FullScreen()) << "there was no app-open ad to show";
    }
}

TEST_F(SplashManagerTest, AnAppOpenAdReadyAtOneAndAHalfSecondsReleasesTheSplashThenWithTheBarAtAQuarter) {
    // A slow load keeps scene 0 after the release, so the bar can be read.
    GameSceneLoadsIn(3.0f);
    SandboxAds::Instance().SetLatency(SdkNetwork::Admob, SdkFormat::AppOpen, kAppOpenAtOneAndAHalf);
    E().Boot();
    ASSERT_TRUE(RunUntil([&] { return Splash() && Splash()->sceneLoaded; }, 3.0));
    SplashManager& splash = *Splash();
    EXPECT_NEAR(Now(), 1.5, 1e-6);
    EXPECT_NEAR(splash.timeDifference, 1.5f, 1e-4f);
    EXPECT_NEAR(splash.FillImage->FillAmount(), 0.25f, 1e-4f);
    EXPECT_TRUE(splash._asyncScene->allowSceneActivation);
    EXPECT_TRUE(SplashManager::NotAsASplash);
    ASSERT_TRUE(FullScreen());
    EXPECT_EQ(FullScreen()->format, SdkFormat::AppOpen);
    EXPECT_EQ(FullScreen()->placement, "SplashEnd");
    EXPECT_TRUE(engine::Log::Contains("Appopen CanShow  admob InSplash"));
    // The bar stands still; the switch waits for the load.
    E().StepSeconds(1.0);
    EXPECT_NEAR(splash.FillImage->FillAmount(), 0.25f, 1e-4f);
    const auto at = RunToGame(3.0);
    ASSERT_TRUE(at);
    EXPECT_NEAR(*at, 3.0, kFrame + 1e-6);
}

TEST_F(SplashManagerTest, WithTheLoadAlreadyReadyTheGameSceneComesOnTheFrameTheAppOpenAdIsReady) {
    SandboxAds::Instance().SetLatency(SdkNetwork::Admob, SdkFormat::AppOpen, kAppOpenAtOneAndAHalf);
    E().Boot();
    const auto at = RunToGame(10.0);
    ASSERT_TRUE(at);
    EXPECT_NEAR(*at, 1.5, 1e-6);
    ASSERT_TRUE(FullScreen());
    EXPECT_EQ(FullScreen()->placement, "SplashEnd");
}

// On a later run of the install the ads manager's start-up offer shows the
// ad first, within the frame it loads; the splash ends on that frame too.
TEST_F(SplashManagerTest, OnALaterRunTheManagersOwnAppOpenOfferEndsTheSplashAsWell) {
    E().Prefs().SetInt("ShowAppOpenAfterwards", 1);
    SandboxAds::Instance().SetLatency(SdkNetwork::Admob, SdkFormat::AppOpen, kAppOpenAtOneAndAHalf);
    E().Boot();
    const auto at = RunToGame(10.0);
    ASSERT_TRUE(at);
    EXPECT_NEAR(*at, 1.5, kFrame + 1e-6);
    ASSERT_TRUE(FullScreen());
    EXPECT_EQ(FullScreen()->placement, "SplashEnd");
    EXPECT_TRUE(engine::Log::Contains("AdsManager: ShowApp open Called"));
    int appOpens = 0;
    for (const auto& shown : SandboxAds::Instance().Shows()) appOpens += shown.format == SdkFormat::AppOpen;
    EXPECT_LE(appOpens, 1);
}

TEST_F(SplashManagerTest, ALaterPassIsATwoSecondLoadingScreenWithTheMrecAndNoAppOpenAd) {
    // AdMob's MREC only: the sandbox's MAX MREC, once loaded, takes the MREC
    // slot from the one on screen.
    SandboxAds::Instance().SetFill(SdkNetwork::Max, SdkFormat::Mrec, false);
    PastTheSplashAndBackToSceneZero();
    E().Step();  // the loader starts
    SplashManager& splash = *Splash();
    EXPECT_EQ(splash.loadingTime, 2.0f);
    ASSERT_TRUE(Mrec());
    EXPECT_EQ(Mrec()->placement, "LoadingPanel");
    EXPECT_TRUE(monetization::AdsManager::MrecIsVisible);
    const double entered = Now() - 2 * kFrame;  // the frame of the switch to scene 0 and the loader's first
    E().StepSeconds(1.0);
    EXPECT_NEAR(splash.FillImage->FillAmount(), static_cast<float>((Now() - entered) / 2.0), 0.01f);
    EXPECT_TRUE(Mrec());
    const auto at = RunToGame(3.0);
    ASSERT_TRUE(at);
    EXPECT_GE(*at - entered, 2.0 - 1e-6);
    EXPECT_LE(*at - entered, 2.0 + 3 * kFrame);
    EXPECT_FALSE(Mrec()) << "hidden at the switch";
    EXPECT_FALSE(FullScreen()) << "no app-open ad on a later pass";
    EXPECT_TRUE(SplashManager::NotAsASplash);
}

// A level that ends while the game clock is held (the new-warrior card sets
// the time scale to 0) still gets through the loading screen.
TEST_F(SplashManagerTest, AHeldGameClockDoesNotHoldTheLoadingScreen) {
    PastTheSplashAndBackToSceneZero();
    engine::Time::SetTimeScale(0.0f);
    const auto at = RunToGame(4.0);
    ASSERT_TRUE(at) << "the loading screen waited on the held game clock";
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(SplashManagerTest, AScreenLeftBeforeItsSwitchHidesItsMrec) {
    PastTheSplashAndBackToSceneZero();
    E().Step();
    ASSERT_TRUE(Mrec());
    E().Scenes().LoadScene("GamePlay");  // scene 0 torn down under the loader
    E().Step();
    EXPECT_EQ(SceneName(), "GamePlay");
    EXPECT_FALSE(Mrec());
}

// With no game scene to load the loader says so and stays, filling its bar.
TEST(SplashManagerAloneTest, AGameSceneThatCannotLoadIsLoggedAndTheScreenStays) {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    SplashManager::ResetProcessState();
    engine::Engine eng{enginetest::MemoryOnly()};
    eng.Scenes().Register({0, "Splash", [](engine::Engine& e) { e.CreateNode("loader")->AddComponent<SplashManager>(); }, 0.5f});
    eng.Boot();
    eng.StepSeconds(7.0);
    EXPECT_EQ(eng.ActiveScene()->Name(), "Splash");
    EXPECT_TRUE(engine::Log::Contains("SplashManager: the scene 'GamePlay' cannot be loaded"));
    auto* splash = static_cast<SplashManager*>(eng.FindInstance("SplashManager"));
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->sceneLoaded);
    EXPECT_FALSE(SplashManager::NotAsASplash);
    engine::Log::SetEcho(true);
}

}  // namespace
