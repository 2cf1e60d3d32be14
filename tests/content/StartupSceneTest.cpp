// The start-up scene's library objects (settings, Firebase, the events
// tracker, the ads manager) survive every later pass through scene 0 (whose
// copies remove themselves), and the game's hooks keep reaching the live ones.
#include <gtest/gtest.h>

#include "content/GameRegistration.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/level/AdsHooks.h"
#include "game/level/AnalyticsHooks.h"
#include "monetization/ads/AdNetworkAdmob.h"
#include "monetization/ads/AdNetworkAppLovin.h"
#include "monetization/ads/AdsManager.h"
#include "monetization/ads/AdsSetting.h"
#include "monetization/ads/KQ_Extensions.h"
#include "monetization/tracking/EventsTracker.h"
#include "monetization/tracking/FirebaseManager.h"
#include "platform/ads/SandboxAds.h"
#include "platform/common/DeviceSession.h"
#include "tests/engine/core/EngineTestSupport.h"

namespace {

// A memory-only engine with the game registered and booted on scene 0.
class StartupSceneTest : public ::testing::Test {
protected:
    StartupSceneTest() {
        engine::Log::SetEcho(false);
        content::RegisterGame(eng);
        eng.Boot();
    }
    ~StartupSceneTest() override { engine::Log::SetEcho(true); }

    engine::Engine eng{enginetest::MemoryOnly()};
};

TEST_F(StartupSceneTest, TheLibrarysObjectsOutliveEveryPassThroughSceneZeroOnce) {
    eng.StepSeconds(3.0);
    ASSERT_EQ(eng.ActiveScene()->Name(), "GamePlay");
    auto* tracker = monetization::EventsTracker::Instance.Get();
    auto* firebase = monetization::FirebaseManager::instance.Get();
    monetization::AdsSetting* settings = monetization::KQ_Extensions::Settings();
    ASSERT_NE(tracker, nullptr);
    ASSERT_NE(firebase, nullptr);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(tracker->Ready());
    EXPECT_EQ(settings->interstitialGap, 20);  // the fetch found no "ADGap"
    ASSERT_NE(game::AnalyticsHooks::Instance(), nullptr);

    for (int pass = 0; pass < 3; ++pass) {  // after each level the game passes through scene 0
        eng.Scenes().LoadScene(0);
        eng.StepSeconds(1.0);
        // On scene 0 the pass's own Firebase object is a plain scene object beside the first.
        EXPECT_EQ(eng.ActiveScene()->Name(), "Splash");
        eng.StepSeconds(2.0);  // the 2-s loading screen hands over to the next level
        ASSERT_EQ(eng.ActiveScene()->Name(), "GamePlay");
        EXPECT_EQ(eng.FindComponentsByClass("FirebaseManager").size(), 1u);
    }
    EXPECT_EQ(monetization::EventsTracker::Instance.Get(), tracker);
    EXPECT_EQ(monetization::FirebaseManager::instance.Get(), firebase);
    EXPECT_EQ(monetization::KQ_Extensions::Settings(), settings);
    EXPECT_EQ(eng.FindComponentsByClass("EventsTracker").size(), 1u);
    EXPECT_EQ(eng.FindComponentsByClass("AdsSetting").size(), 1u);
    EXPECT_EQ(tracker->_sessionCount, 1);
    game::AnalyticsHooks* hooks = game::AnalyticsHooks::Instance();
    ASSERT_NE(hooks, nullptr);
    hooks->TrackLevelProgressionStatus(game::LevelProgressionStatus::Failed, 4);
    const auto analytics = platform::DeviceSession::Current()->Ledger().Describe();
    EXPECT_EQ(analytics["firebase"].back(),
              nlohmann::ordered_json::parse(R"({"name":"levelFailed","params":{"levNum":"4"}})"));
}

TEST_F(StartupSceneTest, TheManagerOutlivesEveryPassThroughSceneZeroAndTheHookReachesIt) {
    // Past the splash and its app-open ad (shown at the switch, closed about 5.5 s later).
    eng.StepSeconds(8.0);
    auto* manager = monetization::AdsManager::Instance.Get();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->admob && manager->admob->isInitialized);
    EXPECT_TRUE(manager->applovin && manager->applovin->isInitialized);
    for (int pass = 0; pass < 3; ++pass) {
        eng.Scenes().LoadScene(0);
        eng.StepSeconds(3.0);  // the 2-s loading screen
    }
    EXPECT_EQ(monetization::AdsManager::Instance.Get(), manager);
    EXPECT_EQ(eng.FindComponentsByClass("AdsManager").size(), 1u);
    EXPECT_EQ(eng.FindComponentsByClass("AdNetworkAdmob").size(), 1u);
    EXPECT_EQ(eng.FindComponentsByClass("AdSdkHost").size(), 1u);
    game::AdsHooks* hooks = game::AdsHooks::Instance();
    ASSERT_NE(hooks, nullptr);
    int answers = 0;
    bool value = false;
    hooks->PlayRewardedAd([&](bool v) { answers++, value = v; }, "ClaimRewardedCash");
    eng.StepSeconds(8.0);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(value);
    hooks->ShowMrec("LoadingPanel");
    EXPECT_TRUE(platform::ads::SandboxAds::Instance().OnScreen(platform::ads::SdkFormat::Mrec));
    hooks->HideMrec();
    EXPECT_FALSE(platform::ads::SandboxAds::Instance().OnScreen(platform::ads::SdkFormat::Mrec));
    EXPECT_EQ(monetization::AdsManager::OffMainThreadCalls(), 0);
}

}  // namespace
