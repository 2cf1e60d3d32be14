#pragma once
// The game's ad requests, answered by the ads manager: sits on the manager's
// node (so it lives across scene loads with it) and forwards each hook to
// AdsManager::Instance. Without a manager a rewarded request still gets its
// one answer (false) and everything else is skipped.
#include "engine/core/Component.h"
#include "game/level/AdsHooks.h"

namespace content {

class AdsBridge : public engine::Component, public game::AdsHooks {
public:
    const char* ClassName() const override { return "AdsBridge"; }
    void Awake() override;
    void OnDestroy() override;

    void PlayInterstitialAd(const std::string& placement) override;
    void PlayRewardedAd(std::function<void(bool)> callback, const std::string& placement) override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowMrec(const std::string& placement) override;
    void HideMrec() override;
    bool isAppOpenReady() const override;
    void ShowAppOpenForceFully() override;
    bool FullScreenAdOnScreen() const override;
    void AdIconUpdate(engine::Node& button, engine::Image* icon) override;
};

}  // namespace content
