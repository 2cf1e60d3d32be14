/*
 * Keeps an ad icon switching between its own look and a spinning loading look. A derived button
 * calls RecordDefaults first, then its availability check and FinishStart, and Tick once per
 * frame. The check sets _adAvailable and calls ApplyIcon, while Tick repeats it on a timer and
 * turns the icon as long as no ad is available.
 */
#include "monetization/ads/AdIconButton.h"

#include <cstring>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "monetization/ads/AdsManager.h"
#include "monetization/ads/AdsSetting.h"

namespace monetization {

void AdIconButton::RecordDefaults() {
    _myButton = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    // The defaults must be read before ApplyIcon first runs, or the loading look would be recorded
    // as the icon's own.
    if (adIconImage) {
        _myDefaultAdIconColor = adIconImage->color;
        _myDefaultAdIconSprite = adIconImage->spriteId;
        _adIconDefaultRotation = adIconImage->GetNode().LocalRotation();
    }
    _recheckingTimer = recheckingTime;
    if (AdsManager* m = AdsManager::Instance.Get()) {
        if (m->adsSettings) _loadingAdIconSprite = m->adsSettings->adLoadingIcon;
    }
    if (adIconImage) {
        _adIconRT = engine::Ref<engine::Node>(&adIconImage->GetNode());
        adIconImage->preserveAspect = true;
    }
}

void AdIconButton::FinishStart() {
    if (useSameColor) loadingIconColor = _myDefaultAdIconColor;
    // The sign is flipped in place, so a second call would turn the spin back.
    if (clockWiseLoadingIconRotation) loadingAdRotationAngle = -loadingAdRotationAngle;
    if (_myButton) {
        engine::ColorBlock& c = _myButton->colors;
        const engine::Color normal = c.normalColor;
        c.highlightedColor = c.selectedColor = c.disabledColor = normal;
        c.pressedColor = normal;
        c.pressedColor.a = normal.a * 0.8f;
        c.colorMultiplier = 1.0f;
        c.fadeDuration = 0.1f;
    }
}

void AdIconButton::ApplyIcon() {
    if (!adIconImage) return;
    if (_adAvailable) {
        adIconImage->spriteId = _myDefaultAdIconSprite;
        adIconImage->color = _myDefaultAdIconColor;
        if (_adIconRT) _adIconRT->SetLocalRotation(_adIconDefaultRotation);
    } else {
        adIconImage->spriteId = _loadingAdIconSprite;
        adIconImage->color = loadingIconColor;
    }
}

const engine::Quaternion& AdIconButton::SpinStep() {
    // The angle is authored and only turned round at start: one Euler per value.
    if (!spinKnown || std::memcmp(&spinAngle, &loadingAdRotationAngle, sizeof(float)) != 0) {
        spinAngle = loadingAdRotationAngle;
        spinStep = engine::Quaternion::Euler({0.0f, 0.0f, loadingAdRotationAngle});
        spinKnown = true;
    }
    return spinStep;
}

void AdIconButton::Tick() {
    _recheckingTimer -= engine::Time::DeltaTime();
    if (_recheckingTimer <= 0.0f) {
        _recheckingTimer = recheckingTime;
        CheckAvailability();
    }
    if (!_adAvailable && adIconImage) {
        if (adIconImage->spriteId != _loadingAdIconSprite) adIconImage->spriteId = _loadingAdIconSprite;
        adIconImage->color = loadingIconColor;
        // Each step is added to the current rotation: at 10 degrees a full turn takes 36 frames.
        // ApplyIcon restores the starting rotation once an ad is available.
        if (_adIconRT) _adIconRT->SetLocalRotation(_adIconRT->LocalRotation() * SpinStep());
    }
}

}  // namespace monetization
