#include <gtest/gtest.h>

#include "content/GameRegistration.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/level/AnalyticsHooks.h"
#include "monetization/ads/AdsSetting.h"
#include "monetization/ads/KQ_Extensions.h"
#include "monetization/tracking/EventsTracker.h"
#include "monetization/tracking/FirebaseManager.h"
#include "platform/common/DeviceSession.h"

namespace {

TEST(StartupSceneTest, TheLibrarysObjectsOutliveEveryPassThroughSceneZeroOnce) {
    engine::Log::SetEcho(false);
    engine::EngineOptions o;
    o.persistentPreferences = false;
    engine::Engine eng(o);
    content::RegisterGame(eng);
    eng.Boot();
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
    engine::Log::SetEcho(true);
}

}  // namespace
