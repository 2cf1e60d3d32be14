#pragma once
// The ad icon of a rewarded-ad button, like AdButton's, but dormant until
// the button's first press: from then on it checks and spins as AdButton
// does, and never returns to dormant.
#include "monetization/ads/AdIconButton.h"

namespace monetization {

class RewardedAdButton : public AdIconButton {
public:
    bool _canShowLoadingIcon = false;

    const char* ClassName() const override { return "RewardedAdButton"; }
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void EnableAdLoadingIcon();

protected:
    void CheckAvailability() override;

private:
    int pressListener = 0;
};

}  // namespace monetization
