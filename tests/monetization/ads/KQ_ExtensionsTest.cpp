/*
 * Tests the static helpers the ads code shares: device and network queries, flags kept in
 * preferences, text formatting, and logging and toasts that depend on the settings. The helpers
 * take no engine argument, so each test that needs one creates an engine first and changes its
 * device or preferences to steer them. The settings pointer and the ads-removed hook are static
 * and outlive a test, so whoever sets them has to clear them again. The logging tests share a
 * fixture that does this and also opens a device session to collect toasts.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/storage/PreferencesStore.h"
#include "monetization/ads/AdsSetting.h"
#include "monetization/ads/KQ_Extensions.h"
#include "platform/android/AndroidActivity.h"
#include "platform/common/DeviceSession.h"

namespace {
using monetization::AdType;
using monetization::KQ_Extensions;

// Compares the whole formatted line, level prefix included, so a message logged at the wrong level
// does not count.
bool Logged(const std::string& formatted) {
    for (const auto& line : engine::Log::Lines()) {
        if (line.Formatted() == formatted) return true;
    }
    return false;
}

engine::EngineOptions MemoryOnly() {
    engine::EngineOptions o;
    o.persistentPreferences = false;
    return o;
}

// Megabytes are divided by 1024 and rounded up to the next tenth: 921 gives 0.899 and so 0.9,
// while 922 gives 0.9004 and so 1.0. The comparison is exact, so the result must be the very float
// the literal gives; a rounding step done in another precision could miss it.
TEST(KQ_ExtensionsTest, RamSizeRoundsUpToATenthOfAGigabyteInSinglePrecision) {
    const struct {
        int mb;
        float gb;
    } cases[] = {{0, 0.0f},    {921, 0.9f},  {922, 1.0f},  {1024, 1.0f}, {1025, 1.1f},
                 {2800, 2.8f}, {2868, 2.9f}, {3000, 3.0f}, {3800, 3.8f}};
    for (const auto& c : cases) EXPECT_EQ(KQ_Extensions::RamSizeFor(c.mb), c.gb) << c.mb << " MB";

    engine::Engine eng(MemoryOnly());
    eng.Device().systemMemorySize = 2868;
    EXPECT_EQ(KQ_Extensions::RamSize(), 2.9f);
}

// The device is changed after the engine has been created, so the helpers have to read it on each
// call and not keep an earlier answer.
TEST(KQ_ExtensionsTest, PlatformAndInternetFollowTheDevice) {
    engine::Engine eng(MemoryOnly());
    EXPECT_TRUE(KQ_Extensions::AndroidPlatform());
    EXPECT_FALSE(KQ_Extensions::IOSPlatform());
    EXPECT_FALSE(KQ_Extensions::EditorPlatform());
    EXPECT_TRUE(KQ_Extensions::NotEditor());
    EXPECT_TRUE(KQ_Extensions::InternetAvailable());
    // Mobile data counts as internet just as the default connection does; only NotReachable gives
    // false.
    eng.Device().internetReachability = engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    EXPECT_TRUE(KQ_Extensions::InternetAvailable());
    eng.Device().internetReachability = engine::NetworkReachability::NotReachable;
    EXPECT_FALSE(KQ_Extensions::InternetAvailable());
    eng.Device().platform = engine::RuntimePlatform::Editor;
    EXPECT_TRUE(KQ_Extensions::EditorPlatform());
    EXPECT_FALSE(KQ_Extensions::NotEditor());
    EXPECT_FALSE(KQ_Extensions::AndroidPlatform());
}

// Only the value 1 means removed; 2 is read as not removed. The hook has to run before the
// preference is written, which the test shows by reading the preference from inside the hook.
TEST(KQ_ExtensionsTest, AdsRemovedCountsOnlyOneAndSetsTheManagersFlagFirst) {
    engine::Engine eng(MemoryOnly());
    EXPECT_FALSE(KQ_Extensions::AdsRemoved());
    eng.Prefs().SetInt("AdsRemoved", 2);
    EXPECT_FALSE(KQ_Extensions::AdsRemoved());
    std::vector<std::string> order;
    KQ_Extensions::OnAdsRemovedSet([&](bool v) {
        order.push_back(std::string("flag ") + (v ? "1" : "0") + " pref " +
                        std::to_string(eng.Prefs().GetInt("AdsRemoved", -1)));
    });
    KQ_Extensions::SetAdsRemoved(true);
    EXPECT_TRUE(KQ_Extensions::AdsRemoved());
    EXPECT_EQ(eng.Prefs().GetInt("AdsRemoved"), 1);
    KQ_Extensions::SetAdsRemoved(false);
    EXPECT_EQ(eng.Prefs().GetInt("AdsRemoved"), 0);
    // The first call still sees the old 2 and the second still sees the 1 written by the first, so
    // the flag changes ahead of the preference both times.
    EXPECT_EQ(order, (std::vector<std::string>{"flag 1 pref 2", "flag 0 pref 1"}));
    // The hook refers to local variables of this test, so it must be gone before they are
    // destroyed.
    KQ_Extensions::OnAdsRemovedSet(nullptr);
}

// The query has a side effect: when the key is missing it answers false and writes 1, so the same
// question asked again gives true. An extra call early in a run would therefore use up the one
// false answer.
TEST(KQ_ExtensionsTest, ShowAppOpenAfterwardsIsFalseOnlyOnTheVeryFirstQuery) {
    engine::Engine eng(MemoryOnly());
    EXPECT_FALSE(eng.Prefs().HasKey("ShowAppOpenAfterwards"));
    EXPECT_FALSE(KQ_Extensions::ShowAppOpenAfterwards());
    EXPECT_EQ(eng.Prefs().GetInt("ShowAppOpenAfterwards"), 1);
    EXPECT_TRUE(KQ_Extensions::ShowAppOpenAfterwards());
    // A later run finds the key.
    engine::Engine later(MemoryOnly());
    later.Prefs().SetInt("ShowAppOpenAfterwards", 1);
    EXPECT_TRUE(KQ_Extensions::ShowAppOpenAfterwards());
}

TEST(KQ_ExtensionsTest, AdmobTestIdsPerFormat) {
    EXPECT_EQ(KQ_Extensions::GetAdmobTestID(AdType::Banner), "ca-app-pub-3940256099942544/6300978111");
    EXPECT_EQ(KQ_Extensions::GetAdmobTestID(AdType::Mrec), KQ_Extensions::GetAdmobTestID(AdType::Banner));
    EXPECT_EQ(KQ_Extensions::GetAdmobTestID(AdType::Interstitial), "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(KQ_Extensions::GetAdmobTestID(AdType::Rewarded), "ca-app-pub-3940256099942544/5224354917");
    EXPECT_EQ(KQ_Extensions::GetAdmobTestID(AdType::AppOpen), "ca-app-pub-3940256099942544/3419835294");
    EXPECT_EQ(KQ_Extensions::GetAdmobTestID(AdType::NativeAd), "ca-app-pub-3940256099942544/2247696110");
    // A value outside the enumeration gives no identifier at all, not that of some other format.
    EXPECT_EQ(KQ_Extensions::GetAdmobTestID(static_cast<AdType>(9)), std::nullopt);
}

TEST(KQ_ExtensionsTest, StringAndEnumerationHelpers) {
    EXPECT_EQ(KQ_Extensions::FirstLetterSmall("RewardedAd"), "rewardedAd");
    EXPECT_EQ(KQ_Extensions::FirstLetterCapital("cash"), "Cash");
    EXPECT_EQ(KQ_Extensions::FirstLetterSmall("x"), "x");
    EXPECT_EQ(KQ_Extensions::FirstLetterSmall(""), "");

    // Commas and spaces at the end of the text are stripped before the closing brace, even when
    // they belong to the last value: "v,,  ," comes out as "v". Pairs keep the order in which they
    // were added.
    const struct {
        monetization::StringDictionary map;
        std::string text;
    } cases[] = {
        {{}, "{}"},
        {{{"a", "1"}, {"b", "2"}}, "{a : 1, b : 2}"},
        {{{"k", "v, "}}, "{k : v}"},
        {{{"k", "v,,  ,"}}, "{k : v}"},
        {{{"b", "2"}, {"a", "1"}}, "{b : 2, a : 1}"},  // insertion order, not sorted
    };
    for (const auto& c : cases) EXPECT_EQ(KQ_Extensions::DictionaryToString(c.map), c.text);

    EXPECT_EQ(KQ_Extensions::EnumIndex(AdType::Banner), 0);
    EXPECT_EQ(KQ_Extensions::EnumIndex(AdType::NativeAd), 5);
    // Numbers that name no enumerator give -1, so callers must check before using the result as an
    // index.
    EXPECT_EQ(KQ_Extensions::EnumIndex(static_cast<AdType>(42)), -1);
    EXPECT_EQ(KQ_Extensions::EnumIndex(monetization::AdSdkType::Admob), 1);
}

// Gives each logging test an empty log, an open device session and a settings component that the
// helpers are told to use.
struct LogFixture : ::testing::Test {
    LogFixture() : eng(MemoryOnly()) {
        // The log is static, so lines from earlier tests would otherwise satisfy or break the
        // checks here.
        engine::Log::Clear();
        platform::DeviceSession::Open(eng);
        node = eng.CreateNode("Ads");
        settings = node->AddComponent<monetization::AdsSetting>();
        KQ_Extensions::UseSettings(settings);
    }
    ~LogFixture() override {
        // The helpers let go of the settings and the session closes while the engine is still
        // alive; members are destroyed only after this body has run.
        KQ_Extensions::UseSettings(nullptr);
        platform::DeviceSession::Close();
    }
    std::vector<std::string> Toasts() { return platform::DeviceSession::Current()->Toasts(); }
    engine::Engine eng;
    engine::Node* node = nullptr;
    monetization::AdsSetting* settings = nullptr;
};

// debugLogs gates everything: without it nothing is logged and the toast setting has no effect.
// With both on, only the LogDebug message becomes a toast, so two calls give one.
TEST_F(LogFixture, LogDebugAndLogErrorAreGatedByDebugLogs) {
    const struct {
        bool debugLogs, toast;
        bool logged;
        std::size_t toasts;
    } cases[] = {{false, false, false, 0}, {false, true, false, 0}, {true, false, true, 0}, {true, true, true, 1}};
    for (const auto& c : cases) {
        engine::Log::Clear();
        settings->debugLogs = c.debugLogs;
        settings->showDebugOnToast = c.toast;
        // Toasts pile up over the four cases, so each case is judged by the difference.
        const std::size_t before = Toasts().size();
        KQ_Extensions::LogDebug("All SDKs Initialized");
        KQ_Extensions::LogError("Banner failed");
        EXPECT_EQ(Logged("info: All SDKs Initialized"), c.logged);
        EXPECT_EQ(Logged("error: Banner failed"), c.logged);
        EXPECT_EQ(Toasts().size() - before, c.toasts) << c.debugLogs << c.toast;
    }
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"All SDKs Initialized"}));
}

TEST_F(LogFixture, WithoutSettingsNothingIsLogged) {
    KQ_Extensions::UseSettings(nullptr);
    KQ_Extensions::LogDebug("quiet");
    KQ_Extensions::LogError("quiet too");
    EXPECT_FALSE(engine::Log::Contains("quiet"));
    // Destroyed settings read as none, too.
    KQ_Extensions::UseSettings(settings);
    // Logging is switched on before the node is destroyed, so the silence afterwards comes from
    // the missing settings and not from the debugLogs gate.
    settings->debugLogs = true;
    eng.Destroy(node);
    KQ_Extensions::LogDebug("gone");
    EXPECT_FALSE(engine::Log::Contains("gone"));
}

// Toasts need a running Android activity. Without one the call does nothing and the message is
// dropped, not kept for later.
TEST_F(LogFixture, ToastsAreShownOnTheUiThreadInOrderAndOnlyWithAnActivity) {
    KQ_Extensions::ShowAndroidToast("one");
    KQ_Extensions::ShowAndroidToast("two", true);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"one", "two"}));
    // No activity: not an Android device, or the activity is gone.
    eng.Device().platform = engine::RuntimePlatform::Editor;
    KQ_Extensions::ShowAndroidToast("editor");
    eng.Device().platform = engine::RuntimePlatform::Android;
    platform::DeviceSession::Current()->Activity()->running = false;
    KQ_Extensions::ShowAndroidToast("stopped");
    // Still the first two: neither the call on the editor platform nor the one with the stopped
    // activity has added any.
    EXPECT_EQ(Toasts().size(), 2u);
}

}  // namespace
