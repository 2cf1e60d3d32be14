// The ads manager of the start-up scene survives every later pass through
// scene 0 (whose copy removes itself), and the game's ad hook keeps reaching
// the live one.
#include <gtest/gtest.h>

#include "content/GameRegistration.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/level/AdsHooks.h"
#include "monetization/ads/AdNetworkAdmob.h"
#include "monetization/ads/AdNetworkAppLovin.h"
#include "monetization/ads/AdsManager.h"
#include "platform/ads/SandboxAds.h"

namespace {

// The scene passes happen between two looks at the same manager: first it must exist with both
// networks initialised, then it must be the very same object and still serve a rewarded ad and an
// MREC through the hooks.
TEST(AdsStartupSceneTest, TheManagerOutlivesEveryPassThroughSceneZeroAndTheHookReachesIt) {
    engine::Log::SetEcho(false);
    engine::EngineOptions o;
    o.persistentPreferences = false;
    engine::Engine eng(o);
    content::RegisterGame(eng);
    eng.Boot();
    eng.StepSeconds(4.0);
    // Kept so that the check after the passes compares identity: a fresh manager set up the same
    // way would still fail it.
    auto* manager = monetization::AdsManager::Instance.Get();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->admob && manager->admob->isInitialized);
    EXPECT_TRUE(manager->applovin && manager->applovin->isInitialized);
    for (int pass = 0; pass < 3; ++pass) {
        eng.Scenes().LoadScene(0);
        eng.StepSeconds(1.0);
    }
    EXPECT_EQ(monetization::AdsManager::Instance.Get(), manager);
    // The pointer check alone would miss a second copy left beside the live one, so the components
    // are counted too.
    EXPECT_EQ(eng.FindComponentsByClass("AdsManager").size(), 1u);
    EXPECT_EQ(eng.FindComponentsByClass("AdNetworkAdmob").size(), 1u);
    EXPECT_EQ(eng.FindComponentsByClass("AdSdkHost").size(), 1u);
    game::AdsHooks* hooks = game::AdsHooks::Instance();
    ASSERT_NE(hooks, nullptr);
    int answers = 0;
    bool value = false;
    // The answer comes through a callback, so the calls are counted as well as the value kept:
    // that tells one answer from none or a repeated one.
    hooks->PlayRewardedAd([&](bool v) { answers++, value = v; }, "ClaimRewardedCash");
    eng.StepSeconds(8.0);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(value);
    hooks->ShowMrec("LoadingPanel");
    EXPECT_TRUE(platform::ads::SandboxAds::Instance().OnScreen(platform::ads::SdkFormat::Mrec));
    hooks->HideMrec();
    EXPECT_FALSE(platform::ads::SandboxAds::Instance().OnScreen(platform::ads::SdkFormat::Mrec));
    EXPECT_EQ(monetization::AdsManager::OffMainThreadCalls(), 0);
    engine::Log::SetEcho(true);
}

}  // namespace
