#pragma once
// A new run of the app (a new engine): the vibrator services' static fields,
// the record of played cues and the phone's record of bridge calls start
// afresh; the phone keeps its settings (API level, vibrator, activity).
namespace game {

void StartFeedbackRun();

}  // namespace game
