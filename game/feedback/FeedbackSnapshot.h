#pragma once
// The runner's view of sound and haptics:
//   audio                           played (the last cues {cue, clip, frame}), wheeltick (the dial
//                                   tick is sounding), device ("openal: NAME" or "silent")
//   platform.vibrator               the simulated phone's bridge calls, in order, as text
//   objects.AndroidHapticManagerNew the vibrator service's static fields
namespace game {

void RegisterFeedbackSnapshot();

}  // namespace game
