// Vibration through the simulated phone: the service's initialisation, the
// one-shot amplitude mapping, the API-level paths, the waveform's checks and
// log lines, errors, and the game-level manager with its preference.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferencesStore.h"
#include "game/feedback/AndroidHapticManager.h"
#include "game/feedback/AndroidHapticManagerNew.h"
#include "game/feedback/HapticsManager.h"
#include "platform/android/AndroidDevice.h"
#include "tests/game/GameSceneFixture.h"

using namespace game;
using platform::android::AndroidDevice;
using Calls = std::vector<std::string>;

namespace {
// A fresh process: factory phone, statics as at start, empty log.
void FreshProcess() {
    // These objects are process-wide, so a log level, an API level or an initialised vibrator left
    // by one test would show up in the next. Both wrappers' statics, the simulated phone and the
    // log are therefore reset together.
    AndroidHapticManagerNew::ResetStatics();
    AndroidHapticManager::ResetStatics();
    AndroidDevice::Instance().Reset();
    engine::Log::Clear();
    // Turning the echo off does not stop recording: the tests still find their lines through
    // Contains and Lines.
    engine::Log::SetEcho(false);
}

// Only the calls that make the phone move or stop.
Calls Actions() {
    Calls out;
    for (const std::string& c : AndroidDevice::Instance().Calls()) {
        // With a start position of 0, rfind compares at the front of the string, so this is a
        // prefix test. "create" covers one-shot, waveform and predefined effects, while queries
        // such as hasVibrator() fall out and the expected lists stay short.
        if (c.rfind("vibrate", 0) == 0 || c.rfind("create", 0) == 0 || c.rfind("cancel", 0) == 0) out.push_back(c);
    }
    return out;
}

struct HapticServiceTest : ::testing::Test {
    std::unique_ptr<engine::Engine> eng;
    // FreshProcess resets the singleton in place, so this reference stays good when a test resets
    // the phone halfway through.
    AndroidDevice& device = AndroidDevice::Instance();

    void SetUp() override {
        FreshProcess();
        engine::EngineOptions o;
        o.persistentPreferences = false;
        eng = std::make_unique<engine::Engine>(o);
    }
    void TearDown() override { FreshProcess(); }
    // The service initialised on the phone as it is set up now, record cleared.
    void Initialised() {
        // The first request is what triggers initialisation, so any request would serve here.
        // Clearing the calls afterwards leaves the record starting at the request under test.
        // Phone settings that initialisation reads, such as the API level, must be set before this
        // runs.
        AndroidHapticManagerNew::VibratePredefined(0);
        device.ClearCalls();
    }
};

TEST_F(HapticServiceTest, InitialisesOnceFromThePhone) {
    // Set before the first request, because the default amplitude is taken over during
    // initialisation.
    device.defaultAmplitude = 180;
    AndroidHapticManagerNew::LogLevel = logLevel::Info;
    AndroidHapticManagerNew::Vibrate(50);
    EXPECT_TRUE(AndroidHapticManagerNew::isInitialized);
    EXPECT_EQ(AndroidHapticManagerNew::GetApiLevel(), 33);
    EXPECT_EQ(AndroidHapticManagerNew::GetDefaultAmplitude(), 180);
    EXPECT_EQ(AndroidHapticManagerNew::PredefinedEffect::EFFECT_HEAVY_CLICK, 5);
    EXPECT_EQ(AndroidHapticManagerNew::PredefinedEffect::EFFECT_TICK, 2);
    EXPECT_TRUE(engine::Log::Contains("Vibration component initialized"));
    // Drops the calls made by initialisation, so that the second request can be compared in full.
    device.ClearCalls();
    AndroidHapticManagerNew::Vibrate(50);
    // The full record is compared here, queries included, to show that a second request does not
    // look up the service again. The omitted amplitude gives 255, not the phone's default of 180,
    // and without the cancel argument there is no cancel().
    EXPECT_EQ(device.Calls(), (Calls{"hasVibrator()", "hasVibrator()", "hasAmplitudeControl()", "createOneShot(50,255)", "vibrate(effect)"}));
}

// Amplitudes from 1 to 255 pass through, 0 selects the phone's default, and negative values or
// values above 255 become 255. Without amplitude control each of these requests is sent as 255.
TEST_F(HapticServiceTest, OneShotAmplitudeMapping) {
    struct Case {
        std::int32_t requested;
        const char* withControl;
    };
    const Case cases[] = {{-1, "createOneShot(40,255)"}, {-7, "createOneShot(40,255)"}, {300, "createOneShot(40,255)"},
                          {255, "createOneShot(40,255)"}, {0, "createOneShot(40,200)"},  {128, "createOneShot(40,128)"},
                          {1, "createOneShot(40,1)"}};
    // 200 differs from 255 and from the requested values, so a result of 200 can have come from
    // the default alone.
    device.defaultAmplitude = 200;
    for (bool control : {true, false}) {
        // The service is already initialised when this flips to false. The new value still takes
        // effect because amplitude control is asked for on each one-shot request.
        device.amplitudeControl = control;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.requested) + (control ? " with" : " without") + " amplitude control");
            device.ClearCalls();
            AndroidHapticManagerNew::Vibrate(40, c.requested, false);
            EXPECT_EQ(Actions(), (Calls{control ? c.withControl : "createOneShot(40,255)", "vibrate(effect)"}));
        }
    }
}

// Minus one is Android's own marker for "default amplitude" and not a strength. It is stored as 1,
// so a request for 0 goes from 0 to the stored default and out as createOneShot(40,1).
TEST_F(HapticServiceTest, ASystemDefaultAmplitudeOfMinusOneBecomesOne) {
    device.defaultAmplitude = -1;
    AndroidHapticManagerNew::Vibrate(40, 0, false);
    EXPECT_EQ(AndroidHapticManagerNew::defaultAmplitude, 1);
    EXPECT_EQ(Actions(), (Calls{"createOneShot(40,1)", "vibrate(effect)"}));
}

// Three ranges are told apart: below 26 the plain millisecond call, from 26 the effect objects,
// and from 29 predefined effects as well. Levels 25, 26, 28 and 29 sit on both sides of the two
// borders.
TEST_F(HapticServiceTest, ApiLevelPaths) {
    struct Case {
        int api;
        Calls oneShot, predefined;
    };
    const Case cases[] = {
        {25, {"cancel()", "vibrate(50)"}, {}},
        {26, {"cancel()", "createOneShot(50,255)", "vibrate(effect)"}, {}},
        {28, {"cancel()", "createOneShot(50,255)", "vibrate(effect)"}, {}},
        {29, {"cancel()", "createOneShot(50,255)", "vibrate(effect)"}, {"cancel()", "createPredefined(5)", "vibrate(effect)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.api);
        FreshProcess();
        // This has to stand between the reset, which puts the phone back to its factory level, and
        // Initialised(), which makes the service read the level.
        device.apiLevel = c.api;
        Initialised();
        AndroidHapticManagerNew::Vibrate(50, -1, true);
        EXPECT_EQ(Actions(), c.oneShot);
        device.ClearCalls();
        AndroidHapticManagerNew::VibratePredefined(AndroidHapticManagerNew::PredefinedEffect::EFFECT_HEAVY_CLICK, true);
        // Below 29 the request does nothing at all: although cancel is passed as true, not even
        // cancel() is sent, so a running vibration would continue.
        EXPECT_EQ(Actions(), c.predefined);
        EXPECT_EQ(AndroidHapticManagerNew::HasAmplitudeControl(), c.api >= 26);
        // The effect class exists on Android from API 26, so the service holds no handle to it on
        // older phones.
        EXPECT_EQ(static_cast<bool>(AndroidHapticManagerNew::vibrationEffectClass), c.api >= 26);
    }
}

TEST_F(HapticServiceTest, WithoutAVibratorOrActivityEveryRequestIsDropped) {
    for (bool activity : {false, true}) {
        SCOPED_TRACE(activity ? "no vibrator hardware" : "no running activity");
        FreshProcess();
        AndroidHapticManagerNew::LogLevel = logLevel::Warning;
        device.activityRunning = activity;
        // The vibrator is absent in both rounds; the loop varies whether an activity is running on
        // top of that.
        device.vibratorPresent = false;
        AndroidHapticManagerNew::Vibrate(50);
        AndroidHapticManagerNew::Vibrate(std::vector<std::int64_t>{0, 100}, std::nullopt, -1, false);
        AndroidHapticManagerNew::VibratePredefined(0, true);
        AndroidHapticManagerNew::Cancel();
        // A missing vibrator does not count as a failed initialisation. The service is marked
        // ready and the requests are dropped at the vibrator check instead.
        EXPECT_TRUE(AndroidHapticManagerNew::isInitialized);
        EXPECT_EQ(Actions(), Calls{});
        // The log prefix spells out the arguments in order: pattern, amplitudes, repeat index,
        // cancel flag. Absent amplitudes are written as (null).
        EXPECT_TRUE(engine::Log::Contains("Vibrate ((0, 100), (null), -1, False): Device doesn't have Vibrator"));
    }
}

TEST_F(HapticServiceTest, OffAndroidTheServiceNeverInitialises) {
    eng->Device().platform = engine::RuntimePlatform::Editor;
    AndroidHapticManagerNew::LogLevel = logLevel::Warning;
    AndroidHapticManagerNew::Vibrate(50);
    AndroidHapticManagerNew::Vibrate(std::vector<std::int64_t>{10}, std::nullopt, -1, true);
    EXPECT_FALSE(AndroidHapticManagerNew::isInitialized);
    // Checks the whole record and not Actions(), since off Android even the queries to the phone
    // must not happen.
    EXPECT_TRUE(device.Calls().empty());
    EXPECT_TRUE(engine::Log::Contains("Vibrate ((10), (null), -1, True): Not initialized"));
}

TEST_F(HapticServiceTest, WaveformChecksAndLogLines) {
    using Longs = std::vector<std::int64_t>;
    using Ints = std::vector<std::int32_t>;
    struct Case {
        const char* name;
        bool control;
        std::optional<Ints> amplitudes;
        Calls sent;
        const char* line;
    };
    const Case cases[] = {
        {"no amplitudes", true, std::nullopt, {"createWaveform([0,100,50],1)", "vibrate(effect)"},
         "info: Vibrate ((0, 100, 50), (null), 1, False): Effect called"},
        {"amplitudes clamped, 0 sent as 1", true, Ints{0, 300, -4}, {"createWaveform([0,100,50],[1,255,1],1)", "vibrate(effect)"},
         "info: Vibrate ((0, 100, 50), (0, 300, -4), 1, False): Effect with amplitudes called"},
        {"amplitudes of another length", true, Ints{100}, {"createWaveform([0,100,50],1)", "vibrate(effect)"},
         "warning: Vibrate ((0, 100, 50), (100), 1, False): Length of Amplitudes array is not equal to Pattern array. "
         "Amplitudes will be ignored."},
        {"no amplitude control", false, Ints{10, 20, 30}, {"createWaveform([0,100,50],1)", "vibrate(effect)"},
         "warning: Vibrate ((0, 100, 50), (10, 20, 30), 1, False): Device doesn't have Amplitude Control, but Amplitudes was set"},
    };
    // Warning is the wider setting and lets info lines through too, which the first two cases
    // need.
    AndroidHapticManagerNew::LogLevel = logLevel::Warning;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device.amplitudeControl = c.control;
        // Runs before the log is cleared, so the initialisation message is not among the lines
        // searched below. From the second case on the service is already initialised, and the
        // changed amplitude control is still noticed.
        Initialised();
        engine::Log::Clear();
        // Waveform amplitudes follow other rules than the one-shot: they are clamped to 1..255, so
        // {0, 300, -4} is sent as [1,255,1]. In a one-shot, 0 would mean the phone's default and
        // -4 would become 255.
        AndroidHapticManagerNew::Vibrate(Longs{0, 100, 50}, c.amplitudes, 1, false);
        EXPECT_EQ(Actions(), c.sent);
        bool found = false;
        // Compares the whole formatted line, severity included, so a warning written as info would
        // fail.
        for (const auto& line : engine::Log::Lines()) found = found || line.Formatted() == c.line;
        EXPECT_TRUE(found) << c.line;
    }
    // Below API 26 the legacy pattern call, without a log line.
    FreshProcess();
    AndroidHapticManagerNew::LogLevel = logLevel::Warning;
    device.apiLevel = 25;
    Initialised();
    engine::Log::Clear();
    AndroidHapticManagerNew::Vibrate(Longs{0, 100}, Ints{5, 5}, -1, true);
    // The amplitudes {5, 5} are dropped because the legacy call takes just a pattern and a repeat
    // index. The index -1, meaning no repeat, is passed on unchanged.
    EXPECT_EQ(Actions(), (Calls{"cancel()", "vibrate([0,100],-1)"}));
    EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(HapticServiceTest, LogLevelChoosesWhatIsWritten) {
    using Longs = std::vector<std::int64_t>;
    struct Case {
        logLevel level;
        bool info, warning;
    };
    for (const Case& c : {Case{logLevel::Disabled, false, false}, Case{logLevel::Info, true, false}, Case{logLevel::Warning, true, true}}) {
        FreshProcess();
        AndroidHapticManagerNew::LogLevel = c.level;
        // One amplitude for a pattern of two steps raises the length warning and still sends the
        // effect, so this single request can produce both kinds of line.
        AndroidHapticManagerNew::Vibrate(Longs{0, 100}, std::vector<std::int32_t>{1}, -1, false);
        EXPECT_EQ(engine::Log::Contains("Vibration component initialized"), c.info);
        EXPECT_EQ(engine::Log::Contains(": Effect called"), c.info);
        EXPECT_EQ(engine::Log::Contains("Amplitudes will be ignored."), c.warning);
    }
}

TEST_F(HapticServiceTest, BridgeErrors) {
    // Initialisation fails: the one-shot logs the error's text, nothing is kept, the next request retries.
    device.FailNext("getSystemService", "java.lang.SecurityException", "vibrator permission missing");
    // Counted before the failing attempt, so the comparison below shows that handles taken on the
    // way to the error are given back.
    const std::size_t handles = device.LiveHandles();
    AndroidHapticManagerNew::Vibrate(50);
    EXPECT_FALSE(AndroidHapticManagerNew::isInitialized);
    EXPECT_FALSE(AndroidHapticManagerNew::vibrator);
    EXPECT_EQ(device.LiveHandles(), handles);
    EXPECT_TRUE(engine::Log::Contains("java.lang.SecurityException: vibrator permission missing"));
    // FailNext affects one call, so this request finds the service working and completes the
    // initialisation.
    AndroidHapticManagerNew::Vibrate(50);
    EXPECT_TRUE(AndroidHapticManagerNew::isInitialized);

    // A one-shot Android refuses (no duration) is caught and logged; its handles are released.
    const std::size_t kept = device.LiveHandles();
    AndroidHapticManagerNew::Vibrate(0);
    EXPECT_TRUE(engine::Log::Contains("java.lang.IllegalArgumentException: timing must be positive"));
    // Fails at the last step, when the effect object already exists, so the handle count below
    // also proves that the effect is released on the error path.
    device.FailNext("vibrate");
    AndroidHapticManagerNew::Vibrate(30);
    EXPECT_EQ(device.LiveHandles(), kept);

    // The waveform and predefined requests pass errors on, and release their effect too.
    EXPECT_THROW(AndroidHapticManagerNew::Vibrate(std::vector<std::int64_t>{0, 100}, std::nullopt, 5, false),
                 platform::android::AndroidJavaException);
    device.FailNext("vibrate");
    EXPECT_THROW(AndroidHapticManagerNew::VibratePredefined(0), platform::android::AndroidJavaException);
    EXPECT_EQ(device.LiveHandles(), kept);
    FreshProcess();
    // Makes the read of the API level fail during initialisation. Unlike the one-shot, the
    // predefined request lets this error reach its caller, but the service stays uninitialised in
    // the same way.
    device.FailNext("SDK_INT");
    EXPECT_THROW(AndroidHapticManagerNew::VibratePredefined(0), platform::android::AndroidJavaException);
    EXPECT_FALSE(AndroidHapticManagerNew::isInitialized);
}

TEST(AndroidHapticManagerNewParse, PatternText) {
    using Longs = std::vector<std::int64_t>;
    EXPECT_EQ(AndroidHapticManagerNew::ParsePattern(std::nullopt), Longs{});
    // Elements are split at commas and trimmed. Text that is no number and negative values both
    // become 0 and are not skipped, so later steps keep their position in the pattern.
    EXPECT_EQ(AndroidHapticManagerNew::ParsePattern(" 0, 100, x, -5 "), (Longs{0, 100, 0, 0}));
    // 2147483647 is the largest 32-bit value and is kept; one more overflows and becomes 0, as
    // does the blank element. A leading plus sign is accepted.
    EXPECT_EQ(AndroidHapticManagerNew::ParsePattern("+7,2147483647,2147483648, ,3"), (Longs{7, 2147483647, 0, 0, 3}));
    EXPECT_EQ(AndroidHapticManagerNew::ParsePattern(""), (Longs{0}));
    // An element must be a whole number from end to end: "12 5" and "1.5" become 0 rather than 12
    // and 1.
    EXPECT_EQ(AndroidHapticManagerNew::ParsePattern("12 5,1.5"), (Longs{0, 0}));
}

TEST_F(HapticServiceTest, TheOlderWrapperCallsTheVibratorDirectly) {
    AndroidHapticManager::Vibrate(40);
    AndroidHapticManager::Vibrate(std::vector<std::int64_t>{0, 30, 20}, 1);
    AndroidHapticManager::Cancel();
    // This wrapper uses the legacy calls even on the factory phone with API 33, and sends cancel()
    // ahead of each vibration without being asked.
    EXPECT_EQ(Actions(), (Calls{"cancel()", "vibrate(40)", "vibrate([0,30,20],1)", "cancel()"}));
    EXPECT_TRUE(AndroidHapticManager::HasVibrator());
    EXPECT_TRUE(AndroidHapticManager::isAndroid());
    // Android has no argument-less vibrate; the error reaches the caller.
    EXPECT_THROW(AndroidHapticManager::Vibrate(), platform::android::AndroidJavaException);
    // Without a running activity there is nothing to call.
    FreshProcess();
    device.activityRunning = false;
    AndroidHapticManager::Vibrate(40);
    EXPECT_EQ(Actions(), Calls{});
    EXPECT_TRUE(engine::Log::Contains("AndroidHapticManager: no running activity"));
}

// The manager on the real game scene.
struct HapticsManagerTest : gametest::GameSceneFixture {
    void SetUp() override {
        FreshProcess();
        GameSceneFixture::SetUp();
    }
    void TearDown() override {
        // The scene goes down first, while the phone and the statics it may have used still stand;
        // the reset follows, in the reverse order of SetUp.
        GameSceneFixture::TearDown();
        FreshProcess();
    }
};

TEST_F(HapticsManagerTest, ThreeStrengthsWhileTheVibrationPreferenceIsOne) {
    Boot();
    ASSERT_TRUE(HapticsManager::inst);
    HapticsManager& haptics = *HapticsManager::inst;
    haptics.DoHaptics_Short();
    haptics.DoHaptics_Medium();
    haptics.DoHaptics_Heavy();
    EXPECT_EQ(Actions(), (Calls{"createOneShot(35,255)", "vibrate(effect)", "createOneShot(50,255)", "vibrate(effect)",
                                "createOneShot(60,255)", "vibrate(effect)"}));
    AndroidDevice::Instance().ClearCalls();
    // Changed after the manager was created: the preference is looked up on each request, so
    // switching it off works at once.
    eng->Prefs().SetInt("Vibration", 0);
    haptics.DoHaptics_Medium();
    haptics.DoHaptics_Heavy();
    EXPECT_EQ(Actions(), Calls{});
}

TEST_F(HapticsManagerTest, OneManagerSurvivesEveryLevelLoad) {
    Boot();
    HapticsManager* first = HapticsManager::inst.Get();
    ASSERT_NE(first, nullptr);
    eng->Scenes().LoadScene(1);
    // Gives the requested load time to finish before the next one is asked for.
    eng->StepSeconds(1.0);
    eng->Scenes().LoadScene(1);
    eng->StepSeconds(1.0);
    EXPECT_EQ(HapticsManager::inst.Get(), first);
    // The reloaded scene must not leave a second manager behind. The pointer check above would not
    // notice an extra one that never became the instance.
    EXPECT_EQ(eng->FindComponentsByClass("HapticsManager").size(), 1u);
    // The hooks must still point at the surviving manager and not at a copy that came with a
    // reloaded scene.
    EXPECT_EQ(HapticsHooks::Instance(), static_cast<HapticsHooks*>(first));
}
}  // namespace
