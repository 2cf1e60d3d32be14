/*
 * Checks the component that holds the ad settings: what a new one contains, how it describes
 * itself as JSON, and the two methods that rewrite its fields. Each test builds its own engine
 * with preferences kept in memory and adds the component to a node, so no test sees another's
 * values. The expected numbers and names are written out, so a changed default fails here before
 * it reaches a build.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "monetization/ads/AdsSetting.h"

namespace {
using monetization::AdSdkType;
using monetization::AdsSetting;

// Keeps preferences out of permanent storage, so that a run neither reads nor leaves anything on
// the machine.
engine::EngineOptions MemoryOnly() {
    engine::EngineOptions o;
    o.persistentPreferences = false;
    return o;
}

TEST(AdsSettingTest, ConstructionDefaultsAsDescribed) {
    engine::Engine eng(MemoryOnly());
    auto* s = eng.CreateNode("Ads")->AddComponent<AdsSetting>();
    nlohmann::ordered_json d;
    ASSERT_TRUE(s->Describe(d));
    EXPECT_EQ(d["maxSDKKey"], "");
    EXPECT_EQ(d["admobBannerSize"], "Full");
    EXPECT_EQ(d["admobBannerPos"], "Bottom");
    EXPECT_EQ(d["admobMrecPos"], "Bottom");
    EXPECT_EQ(d["applovinBannerPos"], "BottomCenter");
    EXPECT_EQ(d["applovinMrecPos"], "BottomCenter");
    EXPECT_EQ(d["screenRectPointX"], 0.5);
    EXPECT_EQ(d["screenRectPointY"], 1.0);
    // The value as authored: describing the component does not apply the minimum gap, which takes
    // a call to ApplyGapMinimum.
    EXPECT_EQ(d["interstitialGap"], 0);
    EXPECT_EQ(d["AdsCheckingTime"], 4.0);
    EXPECT_EQ(d["AllowtoCheckRewardedad"], true);
    EXPECT_EQ(d["debugLogs"], false);
    for (const char* key : {"bannerAdSdkType", "mrecAdSdkType", "interstitialAdPriority", "rewardedAdPriority"})
        EXPECT_EQ(d[key], "Applovin") << key;
    EXPECT_EQ(d["debugGeography"], "Disabled");
    EXPECT_EQ(d["eventsSdkType"], "None");
    EXPECT_EQ(d["userCashPref"], "UserCash");
    EXPECT_EQ(d["soundSettingsPref"], "SoundToggle");
    EXPECT_EQ(d["musicSettingPref"], "MusicToggle");
    EXPECT_EQ(d["hapticSettingPref"], "HapticsToggle");
    EXPECT_EQ(d["userLevPref"], "Level");
    EXPECT_EQ(d["adLoadingIcon"], nullptr);
    EXPECT_EQ(d["UseSolarEngine"], false);
    EXPECT_EQ(d.size(), 53u);  // every field of the record
}

TEST(AdsSettingTest, SecretsAreNeverDescribedInTheClear) {
    engine::Engine eng(MemoryOnly());
    auto* s = eng.CreateNode("Ads")->AddComponent<AdsSetting>();
    s->maxSDKKey = "max-secret-key";
    s->SolorEnginAppKey = "se-secret";
    nlohmann::ordered_json d;
    s->Describe(d);
    EXPECT_EQ(d["maxSDKKey"], "(set)");
    EXPECT_EQ(d["SolorEnginAppKey"], "(set)");
    // Both values set above contain the word "secret", so one search through the whole text covers
    // them, whatever field they might leak into.
    EXPECT_EQ(d.dump().find("secret"), std::string::npos);
}

// The threshold and the new value differ: anything below 16 becomes 20, but 16 itself stays 16
// although it is less than 20. Negative gaps are raised as well, and the result tells whether the
// value was changed.
TEST(AdsSettingTest, GapMinimumRaisesOnlyGapsBelowSixteen) {
    engine::Engine eng(MemoryOnly());
    auto* s = eng.CreateNode("Ads")->AddComponent<AdsSetting>();
    const struct {
        int authored, running;
        bool raised;
    } cases[] = {{0, 20, true}, {15, 20, true}, {16, 16, false}, {-3, 20, true}, {45, 45, false}};
    for (const auto& c : cases) {
        s->interstitialGap = c.authored;
        EXPECT_EQ(s->ApplyGapMinimum(), c.raised) << c.authored;
        EXPECT_EQ(s->interstitialGap, c.running) << c.authored;
    }
}

TEST(AdsSettingTest, OverrideAllPrioritiesSetsTheFourPreferences) {
    engine::Engine eng(MemoryOnly());
    auto* s = eng.CreateNode("Ads")->AddComponent<AdsSetting>();
    s->OverrideAllPrioritiesTo(AdSdkType::Admob);
    EXPECT_EQ(s->bannerAdSdkType, AdSdkType::Admob);
    EXPECT_EQ(s->mrecAdSdkType, AdSdkType::Admob);
    EXPECT_EQ(s->interstitialAdPriority, AdSdkType::Admob);
    EXPECT_EQ(s->rewardedAdPriority, AdSdkType::Admob);
    // Switching back shows that the override sets the value each time and is not a one-way change.
    s->OverrideAllPrioritiesTo(AdSdkType::Applovin);
    EXPECT_EQ(s->rewardedAdPriority, AdSdkType::Applovin);
    EXPECT_EQ(s->bannerAdSdkType, AdSdkType::Applovin);
}

}  // namespace
