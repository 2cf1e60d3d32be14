#pragma once
// The test panel, the game developer's ad inspector: its operations (bound
// to the panel's buttons, and `call AdTesting ...` in scenarios) drive the
// manager directly, and its snapshot entry shows each network's state per
// format (idle, loading, loaded, shown, closed, failed with the reason).
#include "engine/core/Component.h"

namespace monetization {

class AdTesting : public engine::Component {
public:
    const char* ClassName() const override { return "AdTesting"; }
    const engine::OperationTable* Operations() const override;
    bool Describe(nlohmann::ordered_json& out) const override;

    void ShowBanner();
    void Hide();
    void DestroyBanner();
    void ShowInterstitial();
    void ShowRewarded();
    void HideMrec();
    void DestroyMrec();
    void SwitchToAdmob();
    void SwitchToApplovin();
};

}  // namespace monetization
