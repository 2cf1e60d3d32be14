// The two loading overlays: the bar's fill curve, the quick finish, the 3-s
// first-load line with each kind's end at once, the events, and the ads
// manager's hooks.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/UiRect.h"
#include "monetization/ads/AdsManager.h"
#include "startup/MrecLoadingScreen.h"
#include "startup/SplashScreenManager.h"

using namespace startup;

namespace {
constexpr float kBarX = -800.0f;

struct LoadingOverlayTest : ::testing::Test {
    std::unique_ptr<engine::Engine> eng;
    engine::Node* canvas = nullptr;
    engine::UiRect* bar = nullptr;
    int ended = 0;

    void SetUp() override {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        engine::EngineOptions o;
        o.persistentPreferences = false;
        eng = std::make_unique<engine::Engine>(o);
        eng->Scenes().Register({0, "Start", [](engine::Engine&) {}, 0.5f});
        eng->Boot();
        canvas = eng->CreateNode("Canvas");
    }
    // The overlay, first among its siblings (the menu, the bar), over a bar at x = -800.
    template <class T>
    T* Make(bool later = false) {
        if (later) eng->StepSeconds(LoadingOverlay::kFirstLoadSeconds + 0.5);
        engine::Node* node = eng->CreateNode("Overlay", canvas);
        node->SetActive(false);
        eng->CreateNode("Menu", canvas);
        // The bar stays outside the overlay here, so it can be read after the overlay is gone.
        engine::Node* fill = eng->CreateNode("Bar", canvas);
        bar = fill->AddComponent<engine::UiRect>();
        bar->anchoredPosition = {kBarX, 25.0f};
        T* overlay = node->AddComponent<T>();
        overlay->loadingFillRT = engine::Ref<engine::UiRect>(bar);
        return overlay;
    }
    template <class T>
    void Show(T* overlay) {
        overlay->GetNode().SetActive(true);
        eng->Step();
    }
    bool Alive(const char* className) const { return !eng->FindComponentsByClass(className).empty(); }
};

TEST_F(LoadingOverlayTest, TheSplashFillsFastThenSlowAndEndsOnce) {
    auto* splash = Make<SplashScreenManager>();
    splash->onSplashScreenEnded.AddListener([this] { ++ended; });
    Show(splash);
    EXPECT_TRUE(SplashScreenManager::isLoading);
    EXPECT_EQ(SplashScreenManager::_instance.Get(), splash);
    EXPECT_TRUE(splash->_firstTimeLoad);
    EXPECT_EQ(splash->GetNode().SiblingIndex(), 2);  // drawn over the menu and the bar
    eng->StepSeconds(2.45 - 1.0 / 60);
    EXPECT_NEAR(splash->_lastFill, 0.7f, 0.01f);
    EXPECT_NEAR(bar->anchoredPosition.x, kBarX * 0.3f, 8.0f);
    EXPECT_EQ(bar->anchoredPosition.y, 0.0f);
    eng->StepSeconds(6.6 - 2.45);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(SplashScreenManager::isLoading);
    eng->StepSeconds(0.1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(SplashScreenManager::isLoading);
    EXPECT_FALSE(SplashScreenManager::_instance);
    EXPECT_EQ(bar->anchoredPosition.x, 0.0f);
    eng->Step();
    EXPECT_FALSE(Alive("SplashScreenManager"));
}

TEST_F(LoadingOverlayTest, QuickFinishRacesTo0925ThenTakesTheSlowRate) {
    struct Case {
        double askAt;         // s after the overlay starts
        double endsAfter;     // s after the start
    };
    // Asked at 0.5 s: 0.143 -> 0.7 at x30, -> 0.925 at x7.5, then 0.075 in 1.05 s
    // (less the overshoot of the last quick step, up to a quarter second).
    // Asked once the fill stands above 0.925 (from 5.6 s): no change, 6.65 s.
    for (const Case& c : {Case{0.5, 1.89}, Case{5.8, 6.65}}) {
        SCOPED_TRACE(c.askAt);
        SetUp();
        ended = 0;
        auto* splash = Make<SplashScreenManager>();
        splash->onSplashScreenEnded.AddListener([this] { ++ended; });
        Show(splash);
        eng->StepSeconds(c.askAt);
        SplashScreenManager::FillImmediately();
        EXPECT_TRUE(splash->_fillImmediately);
        eng->StepSeconds(c.endsAfter - c.askAt - 0.3);
        EXPECT_EQ(ended, 0);
        eng->StepSeconds(0.35);
        EXPECT_EQ(ended, 1);
    }
}

TEST_F(LoadingOverlayTest, FillImmediatelyWithoutARunningSplashLogsAndChangesNothing) {
    auto* mrec = Make<MrecLoadingScreen>(true);
    Show(mrec);
    SplashScreenManager::FillImmediately();
    EXPECT_TRUE(engine::Log::Contains("Splash Screen Instance was not found"));
    EXPECT_FALSE(mrec->_fillImmediately);
    EXPECT_FALSE(SplashScreenManager::isLoading);
}

TEST_F(LoadingOverlayTest, EachKindEndsAtOnceOnTheOtherSideOfTheFirstLoadLine) {
    struct Case {
        bool splash, later, flag;
        int events;
    };
    const Case cases[] = {
        {true, true, false, 0}, {true, true, true, 1},     // splash on a later load
        {false, false, false, 0}, {false, false, true, 1},  // MREC screen on the first load
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.splash ? "splash" : "mrec") + (c.flag ? " with" : " without") + " the flag");
        SetUp();
        ended = 0;
        LoadingOverlay* overlay = nullptr;
        if (c.splash) {
            auto* s = Make<SplashScreenManager>(c.later);
            s->invokeSplashScreenEndedOnSceneLoad = c.flag;
            s->onSplashScreenEnded.AddListener([this] { ++ended; });
            overlay = s;
        } else {
            auto* m = Make<MrecLoadingScreen>(c.later);
            m->invokeScreenEndFirstTime = c.flag;
            m->showMrec = true;
            m->onLoadingScreenEnded.AddListener([this] { ++ended; });
            overlay = m;
        }
        overlay->GetNode().SetActive(true);
        eng->Step();
        EXPECT_EQ(ended, c.events);
        EXPECT_FALSE(SplashScreenManager::isLoading);
        EXPECT_FALSE(MrecLoadingScreen::isLoading);
        EXPECT_EQ(bar->anchoredPosition.x, kBarX);  // the bar never moved
        eng->Step();
        EXPECT_FALSE(Alive(c.splash ? "SplashScreenManager" : "MrecLoadingScreen"));
    }
}

TEST_F(LoadingOverlayTest, TheMrecScreenFillsOnLaterLoadsWithoutAQuickFinish) {
    auto* mrec = Make<MrecLoadingScreen>(true);
    mrec->onLoadingScreenEnded.AddListener([this] { ++ended; });
    Show(mrec);
    EXPECT_FALSE(mrec->_firstTimeLoad);
    EXPECT_TRUE(MrecLoadingScreen::isLoading);
    EXPECT_FALSE(mrec->_mrecShown);  // showMrec is clear: never in charge of an MREC
    EXPECT_EQ(mrec->GetNode().SiblingIndex(), 2);
    eng->StepSeconds(6.6);
    EXPECT_EQ(ended, 0);
    eng->StepSeconds(0.1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(MrecLoadingScreen::isLoading);
}

TEST_F(LoadingOverlayTest, AnOverlayThatGoesWithItsSceneLeavesNothingLoading) {
    auto* splash = Make<SplashScreenManager>();
    Show(splash);
    ASSERT_TRUE(SplashScreenManager::isLoading);
    eng->Destroy(&splash->GetNode());
    eng->Step();
    EXPECT_FALSE(SplashScreenManager::isLoading);
}

TEST_F(LoadingOverlayTest, TheAdsManagerSeesTheSplash) {
    SplashScreenManager::ConnectToAdsManager();
    auto* splash = Make<SplashScreenManager>();
    Show(splash);
    ASSERT_TRUE(monetization::AdsManager::SplashIsLoading);
    EXPECT_TRUE(monetization::AdsManager::SplashIsLoading());
    monetization::AdsManager::SplashFillImmediately();
    EXPECT_TRUE(splash->_fillImmediately);
    nlohmann::ordered_json fields;
    ASSERT_TRUE(splash->Describe(fields));
    EXPECT_EQ(fields["_instance"], "Overlay");
    EXPECT_EQ(fields["isLoading"], true);
    EXPECT_EQ(fields["splashTime"], 7.0f);
    EXPECT_EQ(fields["onSplashScreenEnded"], 0);
    splash->SplashScreenEndedExample();
    EXPECT_TRUE(engine::Log::Contains("Splash Screen Ended"));
}
}  // namespace
