/*
 * Stamps the real time at which a panel is enabled and disabled, and works out from the second
 * stamp how far its closing has played.
 */
#include "game/effects/PanelCue.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Time.h"
#include "game/effects/VisualEffects.h"

namespace game {
namespace {
constexpr std::string_view kTweened[] = {"winPanel",    "failedPanel",     "settingsPanel",   "rateUsPanel",
                                         "newWarriorPanel", "AdGemsPanel", "rareArcherPanel", "rareDragonPanel"};
}  // namespace

bool PanelCue::Tweened(std::string_view name) {
    return std::find(std::begin(kTweened), std::end(kTweened), name) != std::end(kTweened);
}

void PanelCue::OnEnable() { openedAt = engine::Time::UnscaledTime(); }

void PanelCue::OnDisable() {
    closedAt = engine::Time::UnscaledTime();
    closeSerial = VisualEffects::TakeSerial();
}

double PanelCue::ClosingAge(double unscaledNow) const {
    // A panel that is showing again has no closing left to play, even within the time limit.
    if (closedAt < 0.0 || GetNode().ActiveInHierarchy()) return -1.0;
    const double age = unscaledNow - closedAt;
    // Closed at 10.0, it gives 0.15 at 10.15 and -1 at 10.25.
    return age >= 0.0 && age < kCloseSeconds ? age : -1.0;
}

}  // namespace game
