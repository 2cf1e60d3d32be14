#pragma once
// The sandbox AdMob full-screen ads: interstitial, rewarded and app-open.
// Load(unit, request, callback) answers after the sandbox's latency with an
// ad or an error; an ad can be shown once. Showing follows the sandbox's
// viewer: opened (with its paid event), for rewarded ads the reward to the
// callback given to Show, closed; or failed to present. Destroy() silences
// the ad. All events arrive on the SDK's callback thread.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/ads/SdkEvent.h"
#include "platform/ads/admob/MobileAds.h"

namespace platform::ads {
enum class SdkFormat;
}

namespace platform::ads::admob {

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;
    bool CanShowAd() const;
    void Destroy();
    bool IsDestroyed() const;
    ResponseInfo GetResponseInfo() const { return responseInfo; }
    const std::string& AdUnitId() const { return adUnitId; }

    SdkEvent<> OnAdFullScreenContentOpened;
    SdkEvent<> OnAdFullScreenContentClosed;
    SdkEvent<const AdError&> OnAdFullScreenContentFailed;
    SdkEvent<const AdValue&> OnAdPaid;

protected:
    FullScreenAd(std::string adUnitId, SdkFormat format);
    void Present(const std::string& placement, std::function<void(const Reward&)> onReward);
    // Starts a load; `make` builds the ad that a fill delivers.
    template <class Ad>
    static void LoadAs(const std::string& adUnitId, SdkFormat format,
                       std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)> onLoaded);

private:
    static void StartLoad(const std::string& adUnitId, SdkFormat format,
                          std::function<std::shared_ptr<FullScreenAd>()> make,
                          std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)> onLoaded);

    const std::string adUnitId;
    const SdkFormat format;
    ResponseInfo responseInfo;
    mutable std::mutex mutex;
    bool used = false;
    bool destroyed = false;
};

class InterstitialAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded);
    void Show(const std::string& placement = "");
    explicit InterstitialAd(std::string adUnitId);
};

class RewardedAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded);
    void Show(std::function<void(const Reward&)> onUserEarnedReward, const std::string& placement = "");
    explicit RewardedAd(std::string adUnitId);
};

class AppOpenAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded);
    void Show(const std::string& placement = "");
    explicit AppOpenAd(std::string adUnitId);
};

}  // namespace platform::ads::admob
