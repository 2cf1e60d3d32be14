// The stand-in of the engine's Android bridge against the simulated phone:
// the members the haptics use, Android's argument checks and API gates, the
// record of calls, handle counting and injected faults.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "platform/android/AndroidDevice.h"
#include "platform/android/AndroidJavaClass.h"

using namespace platform::android;

namespace {
// Exercises the Java bridge by making the calls that vibration code makes and comparing the
// results, the exceptions and the device's record of calls. The simulated phone is a shared
// instance whose public fields set its API level, hardware and activity state, so a test changes
// those fields and then goes through the bridge. SetUp builds an engine and resets the phone for
// each test. Vibrator fetches the service through the current activity, and Thrown turns an
// exception into its Java class name so that failures can be compared as text.
struct AndroidBridgeTest : ::testing::Test {
    // Held for the whole test because the bridge depends on the engine's platform setting, as the
    // last test shows.
    std::unique_ptr<engine::Engine> eng;
    AndroidDevice& device = AndroidDevice::Instance();

    void SetUp() override {
        engine::EngineOptions o;
        o.persistentPreferences = false;
        eng = std::make_unique<engine::Engine>(o);
        // The phone outlives each test, so API levels, settings and call records would otherwise
        // carry over into the next one.
        device.Reset();
    }

    // Walks from the player class to the activity to the service. The first two are temporaries
    // whose handles are released on return, leaving the caller with one handle, while the call
    // record gains two entries.
    AndroidJavaObject Vibrator() {
        AndroidJavaClass player(AndroidDevice::kPlayerClass);
        return player.GetStatic<AndroidJavaObject>("currentActivity").Call<AndroidJavaObject>("getSystemService", "vibrator");
    }

    // The exception class a call throws, or "" when it succeeds.
    template <class F>
    static std::string Thrown(F&& f) {
        try {
            // Any result of the call is dropped; what matters is whether it throws. Exceptions
            // other than the bridge's own pass through and fail the test.
            f();
        } catch (const AndroidJavaException& e) {
            return e.javaClass;
        }
        return "";
    }
};

// Makes one full vibration sequence and compares the record. Fields appear by name and methods
// with their arguments, while looking up a class leaves no entry.
TEST_F(AndroidBridgeTest, ReadsThePhonesFactsAndRecordsEveryMember) {
    device.apiLevel = 30;
    AndroidJavaClass version("android.os.Build$VERSION");
    EXPECT_EQ(version.GetStatic<std::int32_t>("SDK_INT"), 30);
    AndroidJavaObject vibrator = Vibrator();
    ASSERT_TRUE(vibrator);
    EXPECT_TRUE(vibrator.Call<bool>("hasVibrator"));
    AndroidJavaClass effects("android.os.VibrationEffect");
    // The duration is spelled as a 64-bit value because the bridge picks the Java signature from
    // the C++ argument types, and Android wants a long here.
    AndroidJavaObject effect = effects.CallStatic<AndroidJavaObject>("createOneShot", std::int64_t{50}, 255);
    vibrator.Call("vibrate", effect);
    vibrator.Call("cancel");
    EXPECT_EQ(device.Calls(), (std::vector<std::string>{"SDK_INT", "currentActivity", "getSystemService(vibrator)",
                                                        "hasVibrator()", "createOneShot(50,255)", "vibrate(effect)",
                                                        "cancel()"}));
}

// Checks the levels on both sides of each gate: the effect class and the amplitude query arrive at
// 26, the predefined effects at 29.
TEST_F(AndroidBridgeTest, ApiLevelsGateTheEffectInterface) {
    struct Case {
        int api;
        bool effectClass, predefined, amplitudeQuery;
    };
    for (const Case& c : {Case{25, false, false, false}, Case{26, true, false, true}, Case{28, true, false, true},
                          Case{29, true, true, true}}) {
        SCOPED_TRACE(c.api);
        device.apiLevel = c.api;
        EXPECT_EQ(Thrown([] { AndroidJavaClass("android.os.VibrationEffect"); }),
                  c.effectClass ? "" : "java.lang.ClassNotFoundException");
        AndroidJavaObject vibrator = Vibrator();
        EXPECT_EQ(Thrown([&] { vibrator.Call<bool>("hasAmplitudeControl"); }), c.amplitudeQuery ? "" : "java.lang.NoSuchMethodError");
        // The plain vibrate with a duration works at all four levels, which makes it the fallback
        // where the effect class does not exist.
        EXPECT_EQ(Thrown([&] { vibrator.Call("vibrate", std::int64_t{40}); }), "");
        // Below 26 the constructor on the next line would throw outside Thrown and end the test.
        if (!c.effectClass) continue;
        AndroidJavaClass effects("android.os.VibrationEffect");
        EXPECT_EQ(Thrown([&] { effects.GetStatic<std::int32_t>("EFFECT_CLICK"); }), c.predefined ? "" : "java.lang.NoSuchFieldError");
        EXPECT_EQ(Thrown([&] { effects.CallStatic<AndroidJavaObject>("createPredefined", 0); }),
                  c.predefined ? "" : "java.lang.NoSuchMethodError");
    }
}

// Tries values just inside and just outside each limit. Every refusal must carry the same Java
// exception class that Android uses, since callers may tell them apart.
TEST_F(AndroidBridgeTest, EffectFactoriesCheckTheirArgumentsAsAndroidDoes) {
    AndroidJavaClass effects("android.os.VibrationEffect");
    using Longs = std::vector<std::int64_t>;
    using Ints = std::vector<std::int32_t>;
    const std::string illegal = "java.lang.IllegalArgumentException";
    EXPECT_EQ(Thrown([&] { effects.CallStatic<AndroidJavaObject>("createOneShot", std::int64_t{0}, 255); }), illegal);
    // Amplitudes run from 1 to 255, so 0 and 256 are both refused; -1, the default amplitude, is
    // accepted in a later test.
    EXPECT_EQ(Thrown([&] { effects.CallStatic<AndroidJavaObject>("createOneShot", std::int64_t{10}, 0); }), illegal);
    EXPECT_EQ(Thrown([&] { effects.CallStatic<AndroidJavaObject>("createOneShot", std::int64_t{10}, 256); }), illegal);
    EXPECT_EQ(Thrown([&] { effects.CallStatic<AndroidJavaObject>("createOneShot", std::int64_t{10}, 1); }), "");
    // An int where Android wants a long is another signature.
    EXPECT_EQ(Thrown([&] { effects.CallStatic<AndroidJavaObject>("createOneShot", 10, 1); }), "java.lang.NoSuchMethodError");
    // The last argument is the index to repeat from, with -1 for no repeat. Two timings allow 0
    // and 1, so the 2 on the next line is one past the end.
    EXPECT_EQ(Thrown([&] { effects.CallStatic<AndroidJavaObject>("createWaveform", Longs{0, 100}, -1); }), "");
    EXPECT_EQ(Thrown([&] { effects.CallStatic<AndroidJavaObject>("createWaveform", Longs{0, 100}, 2); }), illegal);
    // A pattern needs at least one timing above zero, and none may be negative.
    EXPECT_EQ(Thrown([&] { effects.CallStatic<AndroidJavaObject>("createWaveform", Longs{0, 0}, -1); }), illegal);
    EXPECT_EQ(Thrown([&] { effects.CallStatic<AndroidJavaObject>("createWaveform", Longs{-5, 100}, -1); }), illegal);
    EXPECT_EQ(Thrown([&] { effects.CallStatic<AndroidJavaObject>("createWaveform", Longs{0, 100}, Ints{0, 255}, 0); }), "");
    // Amplitudes pair up with timings one to one, so a single amplitude for two timings is
    // refused.
    EXPECT_EQ(Thrown([&] { effects.CallStatic<AndroidJavaObject>("createWaveform", Longs{0, 100}, Ints{255}, -1); }), illegal);
    EXPECT_EQ(Thrown([&] { effects.CallStatic<AndroidJavaObject>("createWaveform", nullptr, -1); }), "java.lang.NullPointerException");
    EXPECT_EQ(Thrown([&] { effects.CallStatic<AndroidJavaObject>("createPredefined", 3); }), illegal);
    AndroidJavaObject vibrator = Vibrator();
    // The same bad index that createWaveform rejects as an illegal argument gives a different
    // exception in the older pattern call.
    EXPECT_EQ(Thrown([&] { vibrator.Call("vibrate", Longs{0, 100}, 2); }), "java.lang.ArrayIndexOutOfBoundsException");
    // Android's vibrator has no vibrate() without arguments.
    EXPECT_EQ(Thrown([&] { vibrator.Call("vibrate"); }), "java.lang.NoSuchMethodError");
    // Failed calls are recorded too, with the exception's class after the arrow.
    EXPECT_EQ(device.Calls().back(), "vibrate() -> java.lang.NoSuchMethodError");
}

// Copies share one handle, and the phone counts handles rather than C++ objects.
TEST_F(AndroidBridgeTest, HandlesAreCountedUntilTheLastReferenceGoes) {
    const std::size_t before = device.LiveHandles();
    {
        AndroidJavaObject vibrator = Vibrator();
        AndroidJavaObject copy = vibrator;
        EXPECT_EQ(device.LiveHandles(), before + 1);  // the class and activity went with their temporaries
        // Gives up this object's share alone: the copy still works, while a call through the
        // disposed object is a null pointer error.
        vibrator.Dispose();
        EXPECT_TRUE(copy.Call<bool>("hasVibrator"));
        EXPECT_EQ(Thrown([&] { vibrator.Call("cancel"); }), "java.lang.NullPointerException");
    }
    // The copy went out of scope with the block, which released the last reference.
    EXPECT_EQ(device.LiveHandles(), before);
}

TEST_F(AndroidBridgeTest, ThePhonesSettingsAndInjectedFaults) {
    device.activityRunning = false;
    AndroidJavaClass player(AndroidDevice::kPlayerClass);
    // Without a running activity the field reads as a null object, which tests false instead of
    // throwing.
    EXPECT_FALSE(player.GetStatic<AndroidJavaObject>("currentActivity"));
    device.activityRunning = true;
    device.vibratorPresent = false;
    AndroidJavaObject vibrator = Vibrator();
    // The service is still there on a phone without a vibrator, so a caller has to ask hasVibrator
    // rather than test the object.
    EXPECT_FALSE(vibrator.Call<bool>("hasVibrator"));
    EXPECT_FALSE(vibrator.Call<bool>("hasAmplitudeControl"));
    device.vibratorPresent = true;
    device.amplitudeControl = false;
    EXPECT_FALSE(vibrator.Call<bool>("hasAmplitudeControl"));
    device.defaultAmplitude = -1;
    AndroidJavaClass effects("android.os.VibrationEffect");
    EXPECT_EQ(effects.GetStatic<std::int32_t>("DEFAULT_AMPLITUDE"), -1);
    // -1 passes here, although 0 is refused as an amplitude, because it asks for the phone's
    // default strength.
    EXPECT_EQ(Thrown([&] { effects.CallStatic<AndroidJavaObject>("createOneShot", std::int64_t{10}, -1); }), "");

    // The fault is armed by method name and is used up by the next call to cancel.
    device.FailNext("cancel", "android.os.DeadObjectException", "vibrator service died");
    EXPECT_EQ(Thrown([&] { vibrator.Call("cancel"); }), "android.os.DeadObjectException");
    EXPECT_EQ(Thrown([&] { vibrator.Call("cancel"); }), "");  // only once
    // Asking for the wrong result type does not match the method.
    EXPECT_EQ(Thrown([&] { vibrator.Call<std::int32_t>("hasVibrator"); }), "java.lang.NoSuchMethodError");
    EXPECT_EQ(Thrown([] { AndroidJavaClass("android.os.Nothing"); }), "java.lang.ClassNotFoundException");
}

TEST_F(AndroidBridgeTest, TheBridgeRunsOnlyOnAndroid) {
    // The default platform lets the bridge run, so this switch alone makes even a class that
    // exists throw on construction.
    eng->Device().platform = engine::RuntimePlatform::Editor;
    EXPECT_EQ(Thrown([] { AndroidJavaClass("android.os.Build$VERSION"); }), "java.lang.UnsupportedOperationException");
}
}  // namespace
