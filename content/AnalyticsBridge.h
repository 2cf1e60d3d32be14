#pragma once
// The game's analytics reports, answered by the events tracker: sits on the
// tracker's node (so it lives across scene loads with it) and forwards each
// hook to EventsTracker::Instance, skipping the call when there is none.
#include "engine/core/Component.h"
#include "game/level/AnalyticsHooks.h"

namespace content {

class AnalyticsBridge : public engine::Component, public game::AnalyticsHooks {
public:
    const char* ClassName() const override { return "AnalyticsBridge"; }
    void Awake() override;
    void OnDestroy() override;

    void TrackLevelProgressionStatus(game::LevelProgressionStatus status, std::int32_t level) override;
    void SelectedRareCharacter(const std::string& charName) override;
    void RewardedCharacter(const std::string& charName) override;
    void HotRewardedCharacter(const std::string& charName) override;
    void MultiplyLvlCoins(bool btnPressed) override;
};

}  // namespace content
