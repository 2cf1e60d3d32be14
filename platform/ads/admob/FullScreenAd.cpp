/*
 * Gives the three ad types one load path and one show path. LoadAs wraps the typed callback,
 * StartLoad asks the sandbox for an outcome and schedules the answer, and the ad object is built
 * only when a fill is delivered. Present marks the ad as used, then hands the sandbox a set of
 * callbacks that raise the ad's events. Destroy only sets a flag, which those callbacks check when
 * they run.
 */
#include "platform/ads/admob/FullScreenAd.h"

#include <atomic>

#include "platform/ads/SandboxAds.h"

namespace platform::ads::admob {

namespace {
// Numbers the ads from 1 across all three types. It is atomic because ads can be built on
// different threads, and a sandbox reset does not restart it.
std::atomic<std::uint64_t> responses{0};
}

FullScreenAd::FullScreenAd(std::string id, SdkFormat f) : adUnitId(std::move(id)), format(f) {
    responseInfo.responseId = "sandbox-" + std::to_string(++responses);
    responseInfo.mediationAdapterClassName = "com.google.ads.mediation.admob.AdMobAdapter";
}

bool FullScreenAd::CanShowAd() const {
    std::lock_guard lock(mutex);
    return !used && !destroyed;
}

void FullScreenAd::Destroy() {
    std::lock_guard lock(mutex);
    destroyed = true;
}

bool FullScreenAd::IsDestroyed() const {
    std::lock_guard lock(mutex);
    return destroyed;
}

void FullScreenAd::StartLoad(const std::string& adUnitId, SdkFormat format,
                             std::function<std::shared_ptr<FullScreenAd>()> make,
                             std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)> onLoaded) {
    auto& sandbox = SandboxAds::Instance();
    auto outcome = sandbox.RequestLoad(SdkNetwork::Admob, format);
    // The error replaces a fill as well; only the latency is carried over from the sandbox's
    // outcome.
    if (adUnitId.empty()) outcome = {false, 1, "Invalid request: no ad unit", outcome.latency};
    sandbox.Schedule(SdkNetwork::Admob, outcome.latency, [outcome, make, onLoaded] {
        if (!onLoaded) return;
        if (outcome.filled) {
            onLoaded(make(), std::nullopt);
        } else {
            AdError error{outcome.errorCode, outcome.message};
            error.responseInfo.responseId = "sandbox-no-fill";
            onLoaded(nullptr, error);
        }
    });
}

// Defined here and not in the header, so it is instantiated by the Load functions below. A new ad
// type needs its Load in this file too.
template <class Ad>
void FullScreenAd::LoadAs(const std::string& adUnitId, SdkFormat format,
                          std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)> onLoaded) {
    StartLoad(adUnitId, format, [adUnitId] { return std::static_pointer_cast<FullScreenAd>(std::make_shared<Ad>(adUnitId)); },
              [onLoaded](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                  // The wrapper is never empty itself, so a missing user callback has to be tested
                  // here. The cast back is valid because the make function built an Ad, and a null
                  // ad stays null.
                  if (onLoaded) onLoaded(std::static_pointer_cast<Ad>(ad), error);
              });
}

void FullScreenAd::Present(const std::string& placement, std::function<void(const Reward&)> onReward) {
    auto& sandbox = SandboxAds::Instance();
    // The SDK keeps a presented ad alive until its last event, as the real
    // one does; a destroyed ad reports nothing more.
    std::shared_ptr<FullScreenAd> keep = shared_from_this();
    // Checks the destroyed flag each time an event is due, not once at Show. The ad must be owned
    // by a shared_ptr, since shared_from_this throws otherwise.
    auto live = [keep]() -> std::shared_ptr<FullScreenAd> { return keep->IsDestroyed() ? nullptr : keep; };
    bool reuse;
    {
        std::lock_guard lock(mutex);
        // Testing and setting under one lock means that of two simultaneous Show calls only one
        // presents. The ad is used up even if presenting then fails.
        reuse = used || destroyed;
        used = true;
    }
    if (reuse) {
        // A second Show reports error 4 through the scheduler, not inside the call. For a
        // destroyed ad live() returns null, so nothing is reported.
        sandbox.Schedule(SdkNetwork::Admob, 0.1, [live] {
            if (auto self = live()) self->OnAdFullScreenContentFailed.Raise(AdError{4, "The ad has already been shown"});
        });
        return;
    }
    // The amount is read at Show, so a later change to the sandbox's setting does not affect this
    // ad.
    const AdValue value{sandbox.AdmobPaidMicros(), "USD"};
    PresentationEvents events;
    events.opened = [live, value] {
        if (auto self = live()) {
            self->OnAdFullScreenContentOpened.Raise();
            self->OnAdPaid.Raise(value);
        }
    };
    events.rewarded = [live, onReward] {
        // The default Reward is 1 "coins". Ads shown without a reward callback skip this step.
        if (live() && onReward) onReward(Reward{});
    };
    events.closed = [live] {
        if (auto self = live()) self->OnAdFullScreenContentClosed.Raise();
    };
    events.failed = [live](int code, const std::string& message) {
        if (auto self = live()) self->OnAdFullScreenContentFailed.Raise(AdError{code, message});
    };
    sandbox.Present(SdkNetwork::Admob, format, placement, std::move(events));
}

InterstitialAd::InterstitialAd(std::string id) : FullScreenAd(std::move(id), SdkFormat::Interstitial) {}
void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded) {
    (void)request;
    LoadAs<InterstitialAd>(adUnitId, SdkFormat::Interstitial, std::move(onLoaded));
}
// The nullptr becomes an empty std::function, which the rewarded event tests before calling.
void InterstitialAd::Show(const std::string& placement) { Present(placement, nullptr); }

RewardedAd::RewardedAd(std::string id) : FullScreenAd(std::move(id), SdkFormat::Rewarded) {}
void RewardedAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded) {
    (void)request;
    LoadAs<RewardedAd>(adUnitId, SdkFormat::Rewarded, std::move(onLoaded));
}
void RewardedAd::Show(std::function<void(const Reward&)> onUserEarnedReward, const std::string& placement) {
    // The reward callback belongs to this one show and is not stored in the ad.
    Present(placement, std::move(onUserEarnedReward));
}

// Apart from its type, an app-open ad differs from an interstitial only in the format it passes to
// the sandbox.
AppOpenAd::AppOpenAd(std::string id) : FullScreenAd(std::move(id), SdkFormat::AppOpen) {}
void AppOpenAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded) {
    (void)request;
    LoadAs<AppOpenAd>(adUnitId, SdkFormat::AppOpen, std::move(onLoaded));
}
void AppOpenAd::Show(const std::string& placement) { Present(placement, nullptr); }

}  // namespace platform::ads::admob
