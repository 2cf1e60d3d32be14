#pragma once
// The sandbox AppLovin MAX SDK. Ads are addressed by their ad-unit
// identifier: one banner and one MREC view per identifier (created hidden,
// loaded by LoadBanner / LoadMRec, on screen while loaded and shown), one
// interstitial, rewarded or app-open ad per identifier (load, ready test,
// show). Events go to the static MaxSdkCallbacks lists and arrive on the
// main thread unless the sandbox is set to deliver MAX on a worker thread.
// Without an SDK key the SDK never reports itself initialized.
#include <string>
#include <vector>

#include "platform/ads/SdkEvent.h"

namespace platform::ads::max {

// MAX's banner and ad-view positions share these values.
enum class AdViewPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8
};
using BannerPosition = AdViewPosition;
const char* PositionName(AdViewPosition position);

struct AdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;
    std::string NetworkName;
    std::string Placement;
    double Revenue = 0;
};

struct ErrorInfo {
    int Code = 0;
    std::string Message;
    std::string ToString() const { return "(code: " + std::to_string(Code) + ", message: " + Message + ")"; }
};

struct Reward {
    std::string Label = "coins";
    int Amount = 1;
};

struct SdkConfiguration {
    bool IsSuccessfullyInitialized = true;
    std::string CountryCode = "US";
};

struct Color {
    float r = 0, g = 0, b = 0, a = 0;
};

class MaxSdkCallbacks {
public:
    static SdkEvent<const SdkConfiguration&> OnSdkInitializedEvent;
    template <int Tag>
    struct ViewEvents {
        static inline SdkEvent<const std::string&, const AdInfo&> OnAdLoadedEvent;
        static inline SdkEvent<const std::string&, const ErrorInfo&> OnAdLoadFailedEvent;
        static inline SdkEvent<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
    };
    template <int Tag>
    struct FullScreenEvents {
        static inline SdkEvent<const std::string&, const AdInfo&> OnAdLoadedEvent;
        static inline SdkEvent<const std::string&, const ErrorInfo&> OnAdLoadFailedEvent;
        static inline SdkEvent<const std::string&, const AdInfo&> OnAdDisplayedEvent;
        static inline SdkEvent<const std::string&, const ErrorInfo&, const AdInfo&> OnAdDisplayFailedEvent;
        static inline SdkEvent<const std::string&, const AdInfo&> OnAdHiddenEvent;
        static inline SdkEvent<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
        static inline SdkEvent<const std::string&, const Reward&, const AdInfo&> OnAdReceivedRewardEvent;
    };
    using Banner = ViewEvents<0>;
    using MRec = ViewEvents<1>;
    using Interstitial = FullScreenEvents<2>;
    using Rewarded = FullScreenEvents<3>;
    using AppOpen = FullScreenEvents<4>;
};

class MaxSdk {
public:
    static void SetSdkKey(const std::string& sdkKey);
    static void SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& ids);
    static void InitializeSdk();
    static bool IsInitialized();
    static float GetScreenDensity();

    static void CreateBanner(const std::string& adUnitId, BannerPosition position);
    static void LoadBanner(const std::string& adUnitId);
    static void ShowBanner(const std::string& adUnitId);
    static void HideBanner(const std::string& adUnitId);
    static void DestroyBanner(const std::string& adUnitId);
    static void SetBannerBackgroundColor(const std::string& adUnitId, Color color);
    static void UpdateBannerPosition(const std::string& adUnitId, BannerPosition position);

    static void CreateMRec(const std::string& adUnitId, AdViewPosition position);
    static void CreateMRec(const std::string& adUnitId, float x, float y);
    static void LoadMRec(const std::string& adUnitId);
    static void ShowMRec(const std::string& adUnitId);
    static void HideMRec(const std::string& adUnitId);
    static void DestroyMRec(const std::string& adUnitId);
    static void UpdateMRecPosition(const std::string& adUnitId, AdViewPosition position);

    static void LoadInterstitial(const std::string& adUnitId);
    static bool IsInterstitialReady(const std::string& adUnitId);
    static void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "");
    static void LoadRewardedAd(const std::string& adUnitId);
    static bool IsRewardedAdReady(const std::string& adUnitId);
    static void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "");
    static void LoadAppOpenAd(const std::string& adUnitId);
    static bool IsAppOpenAdReady(const std::string& adUnitId);
    static void ShowAppOpenAd(const std::string& adUnitId, const std::string& placement = "");

    // Sandbox introspection and reset.
    static bool HasSdkKey();
    static std::vector<std::string> TestDeviceAdvertisingIdentifiers();
    static bool BannerCreated(const std::string& adUnitId);
    static bool MRecCreated(const std::string& adUnitId);
    static Color BannerBackgroundColor(const std::string& adUnitId);
    static std::string ViewPosition(const std::string& adUnitId);  // "" when there is no such view
    static void ResetSandbox();
};

}  // namespace platform::ads::max
