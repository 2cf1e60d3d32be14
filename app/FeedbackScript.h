#pragma once
namespace app {

// `device.api N`, `device.vibrator on|off`, `device.amplitude on|off`,
// `device.defaultAmplitude N`, `device.activity on|off`: the simulated
// phone's vibrator facts (defaults 33, on, on, 255, on). The activity is
// also the one the toasts' UI thread belongs to.
void RegisterFeedbackScript();

}  // namespace app
