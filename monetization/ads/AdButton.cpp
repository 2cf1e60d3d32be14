#include "monetization/ads/AdButton.h"

#include "engine/core/Node.h"
#include "monetization/ads/AdsManager.h"
#include "monetization/ads/AdsSetting.h"
#include "monetization/ads/KQ_Extensions.h"

namespace monetization {

void AdButton::Start() {
    RecordDefaults();
    CheckAvailability();
    FinishStart();
}

void AdButton::Update() { Tick(); }

void AdButton::AdIconUpdate(engine::Image* icon) {
    adIconImage = engine::Ref<engine::Image>(icon);
    if (!icon) return;
    _adIconRT = engine::Ref<engine::Node>(&icon->GetNode());
    _myDefaultAdIconColor = icon->color;
    icon->preserveAspect = true;
}

void AdButton::CheckAvailability() {
    if (!AdsManager::CanCheckAdButtonAdAvailability) return;
    if (AdsManager* m = AdsManager::Instance.Get()) {
        _adAvailable = KQ_Extensions::InternetAvailable() && m->RewardedAdAvailable();
    }
    ApplyIcon();
}

}  // namespace monetization
