// The vibrator's script commands: checked up front, and setting the
// simulated phone when their line runs.
#include <gtest/gtest.h>

#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "engine/core/Engine.h"
#include "platform/android/AndroidDevice.h"

using app::ParseScript;
using app::ScriptError;
using platform::android::AndroidDevice;

TEST(FeedbackScript, BadDeviceLinesAreScriptErrors) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    const Case cases[] = {
        {"device.api high\n", "t.scn:1: expected a whole number"},
        {"device.api 2.5\n", "expected a whole number"},
        {"device.defaultAmplitude \"5\"\n", "expected a whole number"},
        {"device.vibrator maybe\n", "expected on or off"},
        {"device.amplitude\n", "wrong number of arguments"},
        {"device.activity on off\n", "wrong number of arguments"},
    };
    for (const auto& c : cases) {
        try {
            ParseScript(c.text, "t.scn");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

TEST(FeedbackScript, DeviceLinesSetThePhone) {
    AndroidDevice& d = AndroidDevice::Instance();
    d.Reset();
    engine::EngineOptions o;
    o.persistentPreferences = false;
    engine::Engine eng(o);
    app::ScenarioRunner runner(eng);
    const auto outcome = runner.Run(ParseScript(
        "device.api 25\ndevice.vibrator off\ndevice.amplitude off\ndevice.defaultAmplitude -1\ndevice.activity off\n", "t.scn"));
    EXPECT_EQ(outcome.status, 0) << outcome.message;
    EXPECT_EQ(d.apiLevel, 25);
    EXPECT_FALSE(d.vibratorPresent);
    EXPECT_FALSE(d.amplitudeControl);
    EXPECT_EQ(d.defaultAmplitude, -1);
    EXPECT_FALSE(d.activityRunning);
    d.Reset();
}
