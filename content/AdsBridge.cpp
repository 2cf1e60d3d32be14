/*
 * Passes the game's ad requests on to the ads manager. Awake registers the object as the game's ad
 * hooks and OnDestroy takes it back; in between, requests that need the manager's instance look it
 * up on each call, so no pointer to it is kept here. Whether a full-screen ad is showing is asked
 * of the sandbox networks directly, and a button's icon is left to the button's own component.
 */
#include "content/AdsBridge.h"

#include "engine/core/Node.h"
#include "monetization/ads/AdButton.h"
#include "monetization/ads/AdsManager.h"
#include "platform/ads/SandboxAds.h"

namespace content {

using monetization::AdsManager;

void AdsBridge::Awake() {
    // A later start-up scene's manager removes its node at creation; its
    // bridge must not take the hook from the live one.
    if (!IsAlive()) return;
    game::AdsHooks::Register(this, this);
}

void AdsBridge::OnDestroy() { game::AdsHooks::Unregister(this); }

void AdsBridge::PlayInterstitialAd(const std::string& placement) {
    if (AdsManager* m = AdsManager::Instance.Get()) m->PlayInterstitialAd(placement);
}

void AdsBridge::PlayRewardedAd(std::function<void(bool)> callback, const std::string& placement) {
    if (AdsManager* m = AdsManager::Instance.Get()) {
        m->PlayRewardedAd(std::move(callback), placement);
    } else if (callback) {
        // Runs before PlayRewardedAd returns, so the caller must be ready for the answer inside
        // its own call; an empty callback is passed over because calling one throws.
        callback(false);
    }
}

bool AdsBridge::FullScreenAdOnScreen() const { return platform::ads::SandboxAds::Instance().FullScreenOnScreen(); }

void AdsBridge::ShowBanner() {
    if (AdsManager* m = AdsManager::Instance.Get()) m->ShowBanner();
}

void AdsBridge::HideBanner() {
    if (AdsManager* m = AdsManager::Instance.Get()) m->HideBanner();
}

void AdsBridge::ShowMrec(const std::string& placement) {
    if (AdsManager* m = AdsManager::Instance.Get()) m->ShowMrec(placement);
}

void AdsBridge::HideMrec() {
    if (AdsManager* m = AdsManager::Instance.Get()) m->HideMrec();
}

bool AdsBridge::isAppOpenReady() const { return AdsManager::isAppOpenReady(); }

void AdsBridge::ShowAppOpenForceFully() {
    if (AdsManager* m = AdsManager::Instance.Get()) m->ShowAppOpenForceFully();
}

void AdsBridge::AdIconUpdate(engine::Node& button, engine::Image* icon) {
    if (auto* adButton = button.GetComponent<monetization::AdButton>()) adButton->AdIconUpdate(icon);
}

}  // namespace content
