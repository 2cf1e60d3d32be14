// The vibrator's script commands set the simulated phone when their line
// runs (their checks are with the other bad lines in ScenarioScriptTest).
#include <gtest/gtest.h>

#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "engine/core/Engine.h"
#include "platform/android/AndroidActivity.h"
#include "platform/android/AndroidDevice.h"
#include "platform/common/DeviceSession.h"

using app::ParseScript;
using platform::android::AndroidDevice;

// Runs one script against the single shared AndroidDevice and reads each setting back from it.
TEST(FeedbackScript, DeviceLinesSetThePhone) {
    AndroidDevice& d = AndroidDevice::Instance();
    // Starting from a reset phone keeps settings left by another test out of the checks.
    d.Reset();
    engine::EngineOptions o;
    o.persistentPreferences = false;
    engine::Engine eng(o);
    platform::DeviceSession::Open(eng);
    // The activity must exist before the script runs, or the check after device.activity off would
    // pass without the command doing anything.
    ASSERT_TRUE(platform::AndroidActivity::Current());
    app::ScenarioRunner runner(eng);
    const auto outcome = runner.Run(ParseScript(
        "device.api 25\ndevice.vibrator off\ndevice.amplitude off\ndevice.defaultAmplitude -1\ndevice.activity off\n", "t.scn"));
    EXPECT_EQ(outcome.status, 0) << outcome.message;
    EXPECT_EQ(d.apiLevel, 25);
    EXPECT_FALSE(d.vibratorPresent);
    EXPECT_FALSE(d.amplitudeControl);
    EXPECT_EQ(d.defaultAmplitude, -1);
    EXPECT_FALSE(d.activityRunning);
    EXPECT_FALSE(platform::AndroidActivity::Current()) << "the toasts' activity is the same one";
    // The device outlives this test, so its changed settings are put back for whatever runs next.
    d.Reset();
}
