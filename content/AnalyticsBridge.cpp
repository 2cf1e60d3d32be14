/*
 * Passes the game's analytics reports on to the events tracker. Awake registers the object with
 * the hooks and OnDestroy withdraws it, which brackets the time it is offered as their receiver. A
 * report then goes straight through, apart from the level status, which is first converted to the
 * tracker's own enum.
 */
#include "content/AnalyticsBridge.h"

#include "monetization/tracking/EventsTracker.h"

namespace content {
namespace {
// Looked up at each use and not cached, so callers must test the result for null before
// forwarding.
monetization::EventsTracker* Tracker() { return monetization::EventsTracker::Instance.Get(); }
}  // namespace

void AnalyticsBridge::Awake() { game::AnalyticsHooks::Register(this, this); }
void AnalyticsBridge::OnDestroy() { game::AnalyticsHooks::Unregister(this); }

void AnalyticsBridge::TrackLevelProgressionStatus(game::LevelProgressionStatus status, std::int32_t level) {
    using monetization::ByteBrewProgressionTypes;
    if (!Tracker()) return;
    // A status other than Started or Completed is reported as Failed, so a new enum value needs
    // its own branch here.
    const ByteBrewProgressionTypes type = status == game::LevelProgressionStatus::Started ? ByteBrewProgressionTypes::Started
                                          : status == game::LevelProgressionStatus::Completed
                                              ? ByteBrewProgressionTypes::Completed
                                              : ByteBrewProgressionTypes::Failed;
    Tracker()->TrackLevelProgressionStatus(type, level);
}
void AnalyticsBridge::SelectedRareCharacter(const std::string& charName) {
    if (Tracker()) Tracker()->SelectedRareCharacter(charName);
}
void AnalyticsBridge::RewardedCharacter(const std::string& charName) {
    if (Tracker()) Tracker()->RewardedCharacter(charName);
}
void AnalyticsBridge::HotRewardedCharacter(const std::string& charName) {
    if (Tracker()) Tracker()->HotRewardedCharacter(charName);
}
void AnalyticsBridge::MultiplyLvlCoins(bool btnPressed) {
    if (Tracker()) Tracker()->MultiplyLvlCoins(btnPressed);
}

}  // namespace content
