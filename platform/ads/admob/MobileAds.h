#pragma once
// The sandbox Google Mobile Ads SDK (AdMob): start-up, the shared value
// types, and the execute-in-update facility that hands a callback to the
// engine's main thread. Its ad objects are BannerView and the full-screen
// ads (FullScreenAd.h); its consent SDK is in Consent.h.
//
// Like the real SDK, every callback (start-up, loads, full-screen events,
// paid events) arrives on the SDK's own thread unless the sandbox is set to
// deliver AdMob on the main thread (SandboxAds::SetThread).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform::ads::admob {

enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };
const char* PositionName(AdPosition position);

struct AdSize {
    static constexpr int FullWidth = -1;
    int width = 320;
    int height = 50;
    static AdSize MediumRectangle() { return {300, 250}; }
    // The anchored adaptive banner for the current orientation; FullWidth
    // takes the screen's width in density-independent pixels.
    static AdSize AnchoredAdaptive(int width);
    bool IsMediumRectangle() const { return width == 300 && height == 250; }
};

struct AdRequest {
    std::map<std::string, std::string> extras;
};

struct ResponseInfo {
    std::string responseId;
    std::string mediationAdapterClassName;
    std::string ToString() const;
};

struct AdError {
    int code = 0;
    std::string message;
    std::string domain = "com.google.android.gms.ads";
    ResponseInfo responseInfo;
    const ResponseInfo& GetResponseInfo() const { return responseInfo; }
    std::string ToString() const;
};

struct AdValue {
    std::int64_t Value = 0;  // micro-units of the currency
    std::string CurrencyCode = "USD";
};

struct Reward {
    std::string Type = "coins";
    double Amount = 1;
};

struct InitializationStatus {
    std::map<std::string, bool> adapters;
};

struct RequestConfiguration {
    std::vector<std::string> TestDeviceIds;
};

class MobileAds {
public:
    static void SetRequestConfiguration(const RequestConfiguration& configuration);
    // Completion after the sandbox's start-up latency (never with "never").
    static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    // Runs `callback` on the engine's main thread at the start of the next frame.
    static void ExecuteInUpdate(std::function<void()> callback);

    // Sandbox introspection.
    static bool Initialized();
    static int InitializeCalls();
    static void ResetSandbox();
};

}  // namespace platform::ads::admob
