#pragma once
// A button whose action needs a rewarded ad: from its start on, every
// recheckingTime seconds, its ad icon shows whether a rewarded ad is
// available (the icon's own image) or not (the settings' loading icon,
// spinning). While the manager pauses the checks the icon keeps its state.
#include "monetization/ads/AdIconButton.h"

namespace monetization {

class AdButton : public AdIconButton {
public:
    const char* ClassName() const override { return "AdButton"; }
    void Start() override;
    void Update() override;
    // Replaces the ad icon (the menus swap between their icons).
    void AdIconUpdate(engine::Image* icon);

protected:
    void CheckAvailability() override;
};

}  // namespace monetization
