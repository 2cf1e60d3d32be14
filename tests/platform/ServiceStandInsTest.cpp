/*
 * Runs the Firebase, ByteBrew and SolarEngine services on an engine whose time moves only when a
 * test steps frames, so each delay can be looked at just before and just after it ends. The
 * fixture opens a DeviceSession on that engine; tests steer the services through its Settings and
 * read what was accepted from its Ledger. The analytics calls are static and take no session, so
 * the session has to be open before the first of them. Each service has its own starting order,
 * and events sent too early must leave no trace in the ledger.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/analytics/ByteBrew.h"
#include "platform/analytics/SolarEngine.h"
#include "platform/common/DeviceSession.h"
#include "platform/common/ServiceTask.h"
#include "platform/firebase/ConfigValue.h"
#include "platform/firebase/FirebaseAnalytics.h"
#include "platform/firebase/FirebaseApp.h"
#include "platform/firebase/FirebaseRemoteConfig.h"

namespace {
using namespace platform;

class StandInsTest : public ::testing::Test {
protected:
    // The engine is built first, from options that need no member of the fixture, and the session
    // is then opened on it. Clearing the log makes each later search see this test's lines only.
    StandInsTest() : eng(Options()) {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        session = &DeviceSession::Open(eng);
    }
    // Echo is a setting of the whole process, so it is turned back on for the tests that follow.
    ~StandInsTest() override { engine::Log::SetEcho(true); }
    static engine::EngineOptions Options() {
        engine::EngineOptions o;
        o.persistentPreferences = false;
        // Ten frames a second make a frame 0.1 s, so StepFrames(2) is 0.2 s and StepFrames(3) is
        // 0.3 s. The frame counts in the tests depend on this rate.
        o.fps = 10;
        return o;
    }
    // The size of a null or empty entry is 0, so a service that accepted nothing counts as 0.
    std::size_t Accepted(const char* service) { return session->Ledger().Describe()[service].size(); }
    engine::Engine eng;
    DeviceSession* session;
};

TEST_F(StandInsTest, AServiceTaskCompletesOnItsWorkerButShowsOnlyAfterItsLatency) {
    Worker worker("test");
    std::thread::id ranOn;
    // The delay of 0.25 s lies between two and three frames: at 0.2 s the task must still look
    // unfinished, at 0.3 s finished.
    auto task = ServiceTask<int>::Run(worker, 0.25, [&] {
        ranOn = std::this_thread::get_id();
        return 42;
    });
    worker.WaitIdle();  // done on the worker already...
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_FALSE(task.IsCompleted());  // ...but not visible before its latency
    eng.StepFrames(2);
    EXPECT_FALSE(task.IsCompleted());
    eng.StepFrames(1);  // 0.3 s of real time
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 42);
    // A task that was not started by Run stays incomplete and does not fail when asked.
    EXPECT_FALSE(ServiceTask<int>().IsCompleted());
}

TEST_F(StandInsTest, FirebaseAcceptsEventsOnlyOnceAvailableAndWhileCollecting) {
    FirebaseAnalytics::LogEvent("early");
    EXPECT_EQ(FirebaseApp::DefaultInstance(), nullptr);
    EXPECT_EQ(FirebaseRemoteConfig::DefaultInstance(), nullptr);
    // The check takes its answer from this setting. It completes even when the answer is bad, and
    // Firebase stays absent.
    session->Settings().firebaseStatus = DependencyStatus::UnavailableDisabled;
    auto failed = FirebaseApp::CheckAndFixDependenciesAsync();
    eng.StepFrames(3);
    ASSERT_TRUE(failed.IsCompleted());
    EXPECT_EQ(failed.Result(), DependencyStatus::UnavailableDisabled);
    FirebaseAnalytics::LogEvent("still absent");
    session->Settings().firebaseStatus = DependencyStatus::Available;
    auto ok = FirebaseApp::CheckAndFixDependenciesAsync();
    eng.StepFrames(3);
    ASSERT_TRUE(ok.IsCompleted());
    EXPECT_NE(FirebaseApp::DefaultInstance(), nullptr);
    FirebaseAnalytics::LogEvent("ad_impression", {{"value", 0.5}, {"currency", std::string("USD")}, {"n", std::int64_t{3}}});
    // Events sent while collection is off are dropped, not held back: turning it on again below
    // adds nothing to the ledger.
    FirebaseAnalytics::SetAnalyticsCollectionEnabled(false);
    FirebaseAnalytics::LogEvent("not collected");
    FirebaseAnalytics::SetAnalyticsCollectionEnabled(true);
    const auto a = session->Ledger().Describe();
    // Of the four events sent, the first came before any check, the second after a failed one and
    // the last while collection was off. Only ad_impression remains.
    ASSERT_EQ(a["firebase"].size(), 1u);
    // The number, the text and the integer must keep their JSON types and not all turn into
    // strings.
    EXPECT_EQ(a["firebase"][0]["params"], nlohmann::ordered_json::parse(R"({"value":0.5,"currency":"USD","n":3})"));
    EXPECT_EQ(a["counts"]["firebase"]["ad_impression"], 1);
}

TEST_F(StandInsTest, ByteBrewDropsEventsUntilInitialised) {
    ByteBrew::NewCustomEvent("before");
    ByteBrew::InitializeByteBrew();
    // The call only begins the initialisation, which needs frames to finish.
    EXPECT_FALSE(ByteBrew::IsByteBrewInitialized());
    ByteBrew::NewCustomEvent("during", {{"k", "v"}});
    EXPECT_TRUE(engine::Log::Contains("ByteBrew: not initialised; event 'during' dropped"));
    eng.StepFrames(2);
    EXPECT_TRUE(ByteBrew::IsByteBrewInitialized());
    ByteBrew::NewCustomEvent("after", {{"k", "v"}});
    // "before" and "during" were dropped for good; they are not sent later when the initialisation
    // completes.
    EXPECT_EQ(Accepted("bytebrew"), 1u);
    ByteBrew::InitializeByteBrew();  // a second call changes nothing
    EXPECT_TRUE(ByteBrew::IsByteBrewInitialized());
}

TEST_F(StandInsTest, SolarEngineNeedsPreInitialisationWithTheSameKey) {
    SolarEngineImpression record;
    record.ad_platform = "admob";
    record.ad_type = 3;
    record.ad_ecpm = 2.5;
    record.is_rendered = true;
    SolarEngine::TrackAdImpression(record);  // nothing asked yet
    SolarEngine::Initialize("key", {});      // no pre-initialisation
    EXPECT_TRUE(engine::Log::Contains("initialize called before preInit"));
    SolarEngine::PreInitSeSDK("key");
    // A key that differs from the earlier one is refused, and the service can still be initialised
    // with the right key afterwards.
    SolarEngine::Initialize("other", {});
    EXPECT_TRUE(engine::Log::Contains("differs from preInit's"));
    // The search covers each log line since the fixture cleared the log, so a message merely
    // containing the word "another" would fail this too.
    EXPECT_EQ(engine::Log::Contains("other"), false) << "keys are never logged";
    SolarEngine::TrackAdImpression(record);
    // Neither the call before any setup nor the one after the refused key was accepted.
    EXPECT_EQ(Accepted("solarengine"), 0u);
    SolarEngine::Initialize("key", {});
    EXPECT_FALSE(SolarEngine::IsInitialized());
    SolarEngine::TrackAdImpression(record);  // buffered by the SDK: accepted
    eng.StepFrames(2);
    EXPECT_TRUE(SolarEngine::IsInitialized());
    const auto a = session->Ledger().Describe();
    // The single entry was sent after Initialize but before it finished. ByteBrew drops events at
    // that stage; this service takes them.
    ASSERT_EQ(a["solarengine"].size(), 1u);
    EXPECT_EQ(a["solarengine"][0]["name"], "ad_impression");
    EXPECT_EQ(a["solarengine"][0]["params"]["ad_type"], 3);
    // The record's ad_appid was left unset, and it shows as JSON null instead of an empty string.
    EXPECT_EQ(a["solarengine"][0]["params"]["ad_appid"], nullptr);
}

TEST_F(StandInsTest, RemoteConfigActivatesWhatTheFetchSawAndReadsItsValues) {
    // The dependency check has to finish with Available first, since DefaultInstance is null until
    // then.
    session->Settings().firebaseStatus = DependencyStatus::Available;
    auto check = FirebaseApp::CheckAndFixDependenciesAsync();
    eng.StepFrames(3);
    ASSERT_TRUE(check.IsCompleted());
    FirebaseRemoteConfig* rc = FirebaseRemoteConfig::DefaultInstance();
    ASSERT_NE(rc, nullptr);
    session->Settings().remoteValues["ADGap"] = "30";
    auto fetch = rc->FetchAndActivateAsync();
    session->Settings().remoteValues["ADGap"] = "99";  // after the fetch started: not seen
    // Nothing is activated yet, so the value is only the built-in fallback, and its source says
    // so.
    EXPECT_EQ(rc->GetValue("ADGap").source, ValueSource::StaticValue);
    eng.StepFrames(3);
    ASSERT_TRUE(fetch.IsCompleted());
    EXPECT_TRUE(fetch.Result());
    EXPECT_EQ(rc->GetValue("ADGap").source, ValueSource::RemoteValue);
    // The fetch works on the values as they were when it began: 30, not the 99 set while it was
    // under way.
    EXPECT_EQ(rc->GetValue("ADGap").LongValue(), 30);
    session->Settings().fetchSucceeds = false;
    auto failed = rc->FetchAndActivateAsync();
    eng.StepFrames(3);
    ASSERT_TRUE(failed.IsCompleted());
    // A failed fetch still completes; the failure shows in the result.
    EXPECT_FALSE(failed.Result());
    EXPECT_EQ(rc->GetValue("ADGap").LongValue(), 30);  // the last activated values stay

    // LongValue wants the whole text to be an integer, so "7.5" and "12abc" give 0 and not 7 or
    // 12, and twenty nines, beyond the 64-bit range, give 0 as well. BooleanValue goes by certain
    // words, as "TRUE" shows in capitals too, and not by being non-zero: "1" is true but "30" is
    // false.
    const struct {
        const char* text;
        std::int64_t asLong;
        bool asBool;
    } values[] = {{"30", 30, false},  {"-4", -4, false}, {"+8", 8, false},   {"1", 1, true},   {"TRUE", 0, true},
                  {"yes", 0, true},   {"on", 0, true},   {"7.5", 0, false},  {"", 0, false},   {"12abc", 0, false},
                  {"99999999999999999999", 0, false}};
    for (const auto& v : values) {
        ConfigValue value{ValueSource::RemoteValue, v.text};
        EXPECT_EQ(value.LongValue(), v.asLong) << v.text;
        EXPECT_EQ(value.BooleanValue(), v.asBool) << v.text;
    }
}

}  // namespace
