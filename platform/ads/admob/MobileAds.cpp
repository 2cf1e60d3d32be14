/*
 * Simulates AdMob's start-up and supplies the helpers of the shared value types. Initialize counts
 * the call, asks the sandbox for a latency and sets the initialized flag only when the scheduled
 * completion runs. The flag and the counter are atomic because the completion may run on another
 * thread than the code that reads them.
 */
#include "platform/ads/admob/MobileAds.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/ads/SandboxAds.h"

namespace platform::ads::admob {

namespace {
std::atomic<bool> initialized{false};
std::atomic<int> initializeCalls{0};
constexpr int kScreenWidthDp = 411;
}  // namespace

const char* PositionName(AdPosition position) {
    switch (position) {
        case AdPosition::Top: return "Top";
        case AdPosition::Bottom: return "Bottom";
        case AdPosition::TopLeft: return "TopLeft";
        case AdPosition::TopRight: return "TopRight";
        case AdPosition::BottomLeft: return "BottomLeft";
        case AdPosition::BottomRight: return "BottomRight";
        case AdPosition::Center: return "Center";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "?";
}

AdSize AdSize::AnchoredAdaptive(int width) {
    // FullWidth becomes 411, which gives a height of 411 / 7 = 58. A width of 320 gives 45, which
    // is raised to 50.
    const int w = width == FullWidth ? kScreenWidthDp : width;
    // Adaptive banners are about a seventh as tall as wide, 50 dp at least.
    return {w, std::max(50, w / 7)};
}

std::string ResponseInfo::ToString() const {
    return "{ \"Response ID\": \"" + responseId + "\", \"Mediation Adapter Class Name\": \"" +
           mediationAdapterClassName + "\" }";
}

std::string AdError::ToString() const {
    return "Code: " + std::to_string(code) + ", Message: " + message + ", Domain: " + domain +
           ", Response Info: " + responseInfo.ToString();
}

void MobileAds::SetRequestConfiguration(const RequestConfiguration& configuration) { (void)configuration; }

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    initializeCalls++;
    auto& sandbox = SandboxAds::Instance();
    const auto latency = sandbox.InitLatency(SdkNetwork::Admob);
    // The call has already been counted, but onComplete is dropped and Initialized() is not
    // changed.
    if (!latency) return;  // the start never completes
    sandbox.Schedule(SdkNetwork::Admob, *latency, [onComplete] {
        // Set before the callback, so Initialized() is already true inside it.
        initialized = true;
        InitializationStatus status;
        status.adapters["com.google.android.gms.ads.MobileAds"] = true;
        if (onComplete) onComplete(status);
    });
}

void MobileAds::ExecuteInUpdate(std::function<void()> callback) {
    // Goes to the main-thread queue and not through Schedule, so the delivery thread chosen for
    // AdMob plays no part.
    SandboxAds::Instance().PostToMainThread(std::move(callback));
}

bool MobileAds::Initialized() { return initialized; }
int MobileAds::InitializeCalls() { return initializeCalls; }

void MobileAds::ResetSandbox() {
    // Clears only this file's values; completions still pending belong to the sandbox.
    initialized = false;
    initializeCalls = 0;
}

}  // namespace platform::ads::admob
