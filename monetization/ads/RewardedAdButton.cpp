/*
 * Wakes the ad icon of a rewarded button on its first press. The press listener sets a flag that
 * gates both the per-frame tick and the availability check, so the check made in Start normally
 * ends at once.
 */
#include "monetization/ads/RewardedAdButton.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "monetization/ads/AdsManager.h"
#include "monetization/ads/AdsSetting.h"
#include "monetization/ads/KQ_Extensions.h"

namespace monetization {

void RewardedAdButton::Start() {
    RecordDefaults();
    // Subscribed before the manager test, so a press is still heard when Start stops there.
    if (_myButton) pressListener = _myButton->AddListener([this] { EnableAdLoadingIcon(); });
    ENGINE_FAIL_COND_MSG(!AdsManager::Instance, "RewardedAdButton: no ads manager at start");
    CheckAvailability();
    FinishStart();
}

void RewardedAdButton::OnDestroy() {
    if (_myButton && pressListener) _myButton->RemoveListener(pressListener);
}

void RewardedAdButton::Update() {
    if (_canShowLoadingIcon) Tick();
}

void RewardedAdButton::EnableAdLoadingIcon() {
    _canShowLoadingIcon = true;
    CheckAvailability();
}

void RewardedAdButton::CheckAvailability() {
    if (!AdsManager::CanCheckAdButtonAdAvailability || !_canShowLoadingIcon) return;
    AdsManager* m = AdsManager::Instance.Get();
    _adAvailable = KQ_Extensions::InternetAvailable() && m && m->RewardedAdAvailable();
    ApplyIcon();
}

}  // namespace monetization
