#pragma once
// Advertisement requests of the game (level play, menus, start-up).
// Implemented by the ads manager; nullptr until one registers.
#include <functional>
#include <string>

#include "game/level/HookSlot.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace game {

class AdsHooks {
public:
    static AdsHooks* Instance() { return Slot().Get(); }
    static void Register(engine::Component* owner, AdsHooks* implementation) { Slot().Set(owner, implementation); }
    static void Unregister(const engine::Component* owner) { Slot().Clear(owner); }

    virtual ~AdsHooks() = default;
    virtual void PlayInterstitialAd(const std::string& placement) = 0;
    // The callback runs exactly once, on the main thread: true when the reward
    // was earned, false when there was no connection or no advertisement.
    // Callers act on true only.
    virtual void PlayRewardedAd(std::function<void(bool)> callback, const std::string& placement) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowMrec(const std::string& placement) = 0;
    virtual void HideMrec() = 0;
    // An app-open advertisement is loaded and can be shown now.
    virtual bool isAppOpenReady() const = 0;
    virtual void ShowAppOpenForceFully() = 0;
    // A full-screen advertisement (interstitial, rewarded, app-open) covers
    // the game now; the game's own music keeps quiet under it.
    virtual bool FullScreenAdOnScreen() const { return false; }
    // The menus gave a rewarded-ad button (its node) a new ad icon; the ad-aware
    // component on that button shows availability on it from now on.
    virtual void AdIconUpdate(engine::Node& /*button*/, engine::Image* /*icon*/) {}

private:
    static HookSlot<AdsHooks>& Slot() {
        static HookSlot<AdsHooks> slot;
        return slot;
    }
};

}  // namespace game
