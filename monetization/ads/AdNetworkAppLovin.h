#pragma once
// The AppLovin MAX adapter: starts MAX with the settings' SDK key, creates
// and loads the MAX banner and MREC (retrying failed loads 1.25 s later),
// loads and shows interstitials and rewarded ads, reports impressions and
// paid events. A MAX banner or MREC that loads displaces AdMob's.
//
// Threads: MAX calls back on the main thread and the handlers then run at
// once, as they arrive. Should MAX deliver elsewhere, a handler is handed to
// the main thread first (nothing here touches game state off it).
//
// Mended: an interstitial or rewarded ad that fails to display is reported
// as a show failure and handled as a close without a reward.
// No SDK key or unit identifier is ever logged.
#include <string>
#include <thread>
#include <vector>

#include "monetization/ads/AdNetworkBase.h"
#include "monetization/ads/AdType.h"

namespace engine {
class MainThreadDispatcher;
}

namespace monetization {

class AdsSetting;

class AdNetworkAppLovin : public AdNetworkBase {
public:
    static constexpr const char* kInterCounterKey = "ApplovinInterAd";
    static constexpr float kViewRetrySeconds = 1.25f;

    std::string _interstitialID;
    std::string _rewardedID;
    std::string _bannerID;
    std::string _mrecID;
    std::string _appOpenID;
    bool _bannerStatus = false;
    bool _mrecStatus = false;
    std::string _lastBannerLoadedNetwork = "Undefined";
    std::string _lastMrecLoadedNetwork = "Undefined";

    const char* ClassName() const override { return "AdNetworkAppLovin"; }
    const engine::OperationTable* Operations() const override;
    bool Describe(nlohmann::ordered_json& out) const override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Initialize() override;
    bool HasInterstitial(bool doRequest) override;
    bool HasRewarded(bool doRequest) override;
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    void RepositionBanner() override;
    void ShowMrec(const std::string& Placement) override;
    void HideMrec() override;
    void DestroyMrec() override;
    void RepositionMrec() override;
    void ShowInterstitial(const std::string& Placement) override;
    void ShowRewardedAd(const std::string& Placement) override;

    void LoadBanner();
    void LoadMrec();
    void ShowAppOpen(const std::string& PlaceMent);
    bool IsApplovinAppOpenReady() const;
    int InterCounter() const;

private:
    void AssignIDs();
    void MaxSdkCallbacks_OnSdkInitializedEvent();
    void InitializeBanner();
    void InitializeMRec();
    void InitializeAppOpen();
    void InitializeRewardedAds();
    void InitializeInterstitialAds();
    void RequestInterstitial();
    void RequestRewardedAd();
    void LoadAppOpen();
    void Interstitial_OnAdHiddenEvent(const std::string& network);
    AdsSetting* Settings() const;
    // Runs `work` now on the main thread, else hands it there.
    void Handle(std::function<void()> work);
    template <class Event, class Listener>
    void Subscribe(Event& event, Listener listener);
    void UnsubscribeAll();

    engine::Ref<AdNetworkAppLovin> self;
    std::thread::id mainThread;
    engine::MainThreadDispatcher* dispatcher = nullptr;
    int sdkInitializedListener = 0;
    std::vector<std::function<void()>> unsubscribers;
};

}  // namespace monetization
