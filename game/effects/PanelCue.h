#pragma once
// Marks a panel whose opening and closing the window tweens, and keeps when
// each last happened. The engine's enable hooks give the moments, so a panel
// at rest costs nothing per frame, and the window and a headless run see the
// same moments (the snapshot lists a closing panel as a "panelClose" effect).
//
// Time is real (unscaled) time: panels are UI and tween while the game
// clock stands still. A panel is closed the moment the game hides it: its
// nodes, rects and taps are the game's; only its drawing lingers.
#include <string_view>

#include "engine/core/Component.h"

namespace game {

class PanelCue : public engine::Component {
public:
    static constexpr double kOpenSeconds = 0.25;
    static constexpr double kCloseSeconds = 0.2;

    const char* ClassName() const override { return "PanelCue"; }
    void OnEnable() override;
    void OnDisable() override;

    // The panels that tween: the result, settings, rating, new-warrior,
    // gems and rare-unit panels.
    static bool Tweened(std::string_view name);

    // Real time of the last opening / closing; negative before the first.
    double OpenedAt() const { return openedAt; }
    double ClosedAt() const { return closedAt; }
    // The emission order of the last closing, shared with the other effects.
    std::uint32_t CloseSerial() const { return closeSerial; }
    // Seconds since the panel was hidden while its closing still plays, else negative.
    double ClosingAge(double unscaledNow) const;

private:
    double openedAt = -1.0;
    double closedAt = -1.0;
    std::uint32_t closeSerial = 0;
};

}  // namespace game
