/*
 * Checks how the Firebase start-up retries, when it counts as initialized, and how remote values
 * reach the game. Each test sets the simulated service through Restart, creates the objects, steps
 * the clock and then reads the static state of FirebaseManager, the preferences or the ad
 * settings. Preferences outlive Restart, which the retry test uses to imitate earlier launches.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "monetization/ads/AdsSetting.h"
#include "monetization/tracking/FirebaseManager.h"
#include "platform/firebase/FirebaseRemoteConfig.h"
#include "tests/monetization/ServicesFixture.h"

namespace {
using monetization::FirebaseManager;
using monetization_test::ServicesFixture;

class FirebaseManagerTest : public ServicesFixture {
protected:
    // Game-clock times of the dependency errors.
    std::vector<double> errorTimes;
    int listener = 0;
    // Matches by prefix because the dependency status follows the colon. The time is taken while
    // the line is being logged, which gives the spacing of the attempts.
    void Listen() {
        listener = engine::Log::AddListener([this](const engine::LogLine& line) {
            if (line.text.rfind("Could not resolve Firebase dependencies: ", 0) == 0)
                errorTimes.push_back(engine::Time::GameTime());
        });
    }
    // The listener holds a pointer to this fixture. The destructor body runs before errorTimes is
    // destroyed, so no later log line can write into a dead vector, even if a test stopped early.
    ~FirebaseManagerTest() override { engine::Log::RemoveListener(listener); }
};

// Each failed check logs one error. Below 3 the counter goes up and another check follows; at 3
// the error is the last one. An absent key behaves like 1: errors at 1, 2 and 3, so three of them
// and a stored 3. A stored 2 gives two errors, a stored 3 one. Success neither creates the key nor
// resets it.
TEST_F(FirebaseManagerTest, TheRetryRuleCountsAcrossLaunchesAndIsNeverReset) {
    const struct {
        const char* name;
        std::optional<int> storedCount;
        bool available;
        std::size_t errors;
        std::optional<int> countAfter;  // nullopt: the key stays absent
    } cases[] = {
        {"fresh install, unavailable", std::nullopt, false, 3, 3},
        {"counter at 2", 2, false, 2, 3},
        {"counter at 3", 3, false, 1, 3},
        {"fresh install, available", std::nullopt, true, 0, std::nullopt},
        {"counter at 3, available", 3, true, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart([&](platform::ServiceSettings& s) {
            s.firebaseStatus = c.available ? platform::DependencyStatus::Available
                                           : platform::DependencyStatus::UnavailableMissing;
        });
        // The key from the previous case survives Restart, so the cases with no stored count need
        // it removed.
        eng->Prefs().DeleteKey("FBCount");
        if (c.storedCount) eng->Prefs().SetInt("FBCount", *c.storedCount);
        errorTimes.clear();
        Listen();
        CreateObjects();
        // Three errors 3.2 s apart are over within about 7 s, so 12 s leaves room for an unwanted
        // fourth one to show up.
        eng->StepSeconds(12.0);
        engine::Log::RemoveListener(listener);
        EXPECT_EQ(errorTimes.size(), c.errors);
        for (std::size_t i = 1; i < errorTimes.size(); ++i)  // 3 s of waiting plus the 0.2 s check
            EXPECT_NEAR(errorTimes[i] - errorTimes[i - 1], 3.2, 0.05);
        EXPECT_EQ(FirebaseManager::hasInitialized, c.available);
        if (c.countAfter) {
            // The default of -1 keeps a missing key from passing as a stored count.
            EXPECT_EQ(eng->Prefs().GetInt("FBCount", -1), *c.countAfter);
        } else {
            EXPECT_FALSE(eng->Prefs().HasKey("FBCount"));
        }
    }
    EXPECT_TRUE(Logged("error: Could not resolve Firebase dependencies: UnavailableMissing"));
}

TEST_F(FirebaseManagerTest, TheCheckCompletesAfterItsLatencyAndSwitchesAnalyticsOn) {
    Restart([](platform::ServiceSettings& s) { s.firebaseLatency = 0.5; });
    CreateObjects();
    // The two looks at 0.4 s and 0.6 s lie on either side of the latency of 0.5 s. The remote
    // config handle appears together with the initialized flag.
    eng->StepSeconds(0.4);
    EXPECT_FALSE(FirebaseManager::hasInitialized);
    EXPECT_EQ(FirebaseManager::_remoteConfig, nullptr);
    eng->StepSeconds(0.2);
    EXPECT_TRUE(FirebaseManager::hasInitialized);
    EXPECT_NE(FirebaseManager::_remoteConfig, nullptr);
    // Initialize again once started does nothing.
    const int checks = platform::DeviceSession::Current()->App().checks;
    FirebaseManager::Initialize();
    EXPECT_EQ(platform::DeviceSession::Current()->App().checks, checks);
}

// A missing key and a failed fetch end differently: after a successful fetch the missing key gives
// the default of 20, while a failed fetch leaves the 45 untouched. Text that is no number becomes
// 0 and not the default.
TEST_F(FirebaseManagerTest, RemoteValuesReachTheGapThroughTheFetchAsTheyCome) {
    const struct {
        const char* name;
        std::optional<std::string> remoteGap;
        bool fetchOk;
        int gap;
    } cases[] = {
        {"remote 5, below the start-up minimum", "5", true, 5},
        {"remote 30", "30", true, 30},
        {"no remote key", std::nullopt, true, 20},
        {"failed fetch keeps the running gap", "5", false, 45},
        {"not a number reads as 0", "abc", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart([&](platform::ServiceSettings& s) {
            if (c.remoteGap) s.remoteValues["ADGap"] = *c.remoteGap;
            s.fetchSucceeds = c.fetchOk;
        });
        // The running gap of 45 differs from the result of each successful fetch, so a value that
        // was never applied cannot pass unnoticed.
        CreateObjects(true, 45);
        eng->StepSeconds(2.0);
        EXPECT_EQ(settings->interstitialGap, c.gap);
        EXPECT_EQ(platform::DeviceSession::Current()->RemoteConfig().fetches, 1);
    }
}

// The type of the default picks the conversion. The default is used only when there is no handle
// or no such key. A key that is present but does not convert gives zero or false: "no" reads false
// against a default of true, and "7.5" reads 0 and not 1.5.
TEST_F(FirebaseManagerTest, TypedReadsConvertTheRemoteTextOrGiveTheDefault) {
    // Before any handle: defaults.
    EXPECT_EQ(FirebaseManager::GetRemoteConfigValue("ADGap", 20), 20);
    Restart([](platform::ServiceSettings& s) {
        s.remoteValues = {{"int", "4294967301"}, {"neg", "-7"}, {"flag", "true"}, {"off", "no"},
                          {"ratio", "7"},        {"frac", "7.5"}, {"text", "hello"}};
    });
    CreateObjects();
    eng->StepSeconds(1.0);
    ASSERT_NE(FirebaseManager::_remoteConfig, nullptr);
    EXPECT_EQ(FirebaseManager::GetRemoteConfigValue("int", 0), 5);  // low 32 bits of 2^32 + 5
    EXPECT_EQ(FirebaseManager::GetRemoteConfigValue("neg", 0), -7);
    EXPECT_TRUE(FirebaseManager::GetRemoteConfigValue("flag", false));
    EXPECT_FALSE(FirebaseManager::GetRemoteConfigValue("off", true));
    EXPECT_EQ(FirebaseManager::GetRemoteConfigValue("ratio", 1.5f), 7.0f);
    EXPECT_EQ(FirebaseManager::GetRemoteConfigValue("frac", 1.5f), 0.0f);  // only whole numbers keep their value
    EXPECT_EQ(FirebaseManager::GetRemoteConfigValue("text", "none"), "hello");
    EXPECT_EQ(FirebaseManager::GetRemoteConfigValue("absent", "none"), "none");
    EXPECT_EQ(FirebaseManager::GetRemoteConfigValue("absent", 20), 20);
    EXPECT_TRUE(FirebaseManager::GetRemoteConfigValue("absent", true));
}

TEST_F(FirebaseManagerTest, ASecondObjectLeavesTheInstanceAndGoesWithItsScene) {
    CreateObjects();
    auto* first = FirebaseManager::instance.Get();
    ASSERT_NE(first, nullptr);
    // Unlike a second tracker, a second manager is not destroyed after the step, so the raw
    // pointer can still be used below. It stays in the ordinary scene, while the first one sits in
    // the persistent scene.
    auto* second = eng->CreateNode("FirebaseManager")->AddComponent<FirebaseManager>();
    eng->Step();
    EXPECT_EQ(FirebaseManager::instance.Get(), first);
    EXPECT_EQ(first->NodePtr()->OwnerScene(), eng->PersistentScene());
    EXPECT_NE(second->NodePtr()->OwnerScene(), eng->PersistentScene());
    nlohmann::ordered_json out;
    // Only the registered instance describes itself, so a duplicate adds no second entry.
    EXPECT_FALSE(second->Describe(out));
    EXPECT_TRUE(first->Describe(out));
}

}  // namespace
