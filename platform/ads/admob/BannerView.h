#pragma once
// The sandbox AdMob banner view (also the MREC, at 300 x 250). A view is
// created hidden in the sandbox and is on screen while it is loaded and
// shown; each time it comes on screen it reports a paid event. A request
// with the extra "collapsible" makes a collapsible banner. Destroy() ends
// the view: later calls and pending deliveries do nothing.
#include <memory>
#include <mutex>
#include <string>

#include "platform/ads/SdkEvent.h"
#include "platform/ads/admob/MobileAds.h"

namespace platform::ads::admob {

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    static std::shared_ptr<BannerView> Create(const std::string& adUnitId, AdSize size, AdPosition position);
    ~BannerView();

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    void SetPosition(AdPosition position);

    // Sandbox introspection.
    bool IsLoaded() const;
    bool IsVisible() const;
    bool IsDestroyed() const;
    bool IsCollapsible() const;
    AdPosition Position() const;
    AdSize Size() const { return size; }
    // Placement shown in the sandbox's record of shows.
    void SetPlacement(const std::string& placement);

    SdkEvent<> OnBannerAdLoaded;
    SdkEvent<const AdError&> OnBannerAdLoadFailed;
    SdkEvent<const AdValue&> OnAdPaid;
    SdkEvent<> OnAdFullScreenContentOpened;
    SdkEvent<> OnAdFullScreenContentClosed;

private:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    void UpdateScreen();

    const std::string adUnitId;
    const AdSize size;
    mutable std::mutex mutex;
    AdPosition position;
    std::string placement;
    bool loaded = false;
    bool visible = false;
    bool destroyed = false;
    bool collapsible = false;
    bool onScreen = false;
};

}  // namespace platform::ads::admob
