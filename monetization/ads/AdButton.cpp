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
    // The icon in charge may wear the loading look right now: its image and
    // colour are then not its own and must not become the defaults.
    engine::Image* previous = adIconImage.Get();
    const bool wearsLoadingLook = icon && icon == previous && !_adAvailable;
    // An icon let go of gets its own look back (it may show again later).
    if (previous && previous != icon && !_adAvailable) {
        if (previous->spriteId == _loadingAdIconSprite) previous->spriteId = _myDefaultAdIconSprite;
        previous->color = _myDefaultAdIconColor;
        if (_adIconRT) _adIconRT->SetLocalRotation(_adIconDefaultRotation);
    }
    adIconImage = engine::Ref<engine::Image>(icon);
    if (!icon) return;
    _adIconRT = engine::Ref<engine::Node>(&icon->GetNode());
    if (!wearsLoadingLook) _myDefaultAdIconColor = icon->color;
    // The new icon's own picture is what shows while an ad is available
    // (otherwise a swapped-in icon would show the first icon's picture).
    if (!wearsLoadingLook || icon->spriteId != _loadingAdIconSprite) _myDefaultAdIconSprite = icon->spriteId;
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
