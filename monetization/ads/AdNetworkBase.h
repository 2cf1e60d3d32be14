#pragma once
// The contract of an ad network adapter as the ads manager sees it: started
// once, then asked whether an interstitial or a rewarded ad can be shown now
// (starting a load when asked to and none is ready). The banner and MREC
// members are shared too, so that the manager's view rules read both
// networks alike.
#include <array>
#include <atomic>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "monetization/ads/AdType.h"
#include "monetization/ads/AdsEnums.h"

namespace monetization {

class AdNetworkBase : public engine::Component {
public:
    // False until the network's SDK reports that it has started. Written on
    // the main thread only.
    bool isInitialized = false;
    // A banner / an MREC of this network is loaded (written where the SDK
    // calls back, hence atomic).
    std::atomic<bool> BannerLoaded{false};
    std::atomic<bool> MrecLoaded{false};

    virtual void Initialize() = 0;
    virtual bool HasInterstitial(bool doRequest) = 0;
    virtual bool HasRewarded(bool doRequest) = 0;

    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual void RepositionBanner() = 0;
    virtual void ShowMrec(const std::string& placement) = 0;
    virtual void HideMrec() = 0;
    virtual void DestroyMrec() = 0;
    virtual void RepositionMrec() = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;
    virtual void ShowRewardedAd(const std::string& placement) = 0;

    // What the test panel shows per format: "idle", "loading", "loaded",
    // "shown", "hidden", "destroyed", "closed" or "failed" with the reason
    // (main thread only).
    void NoteState(AdType type, const char* state, const std::string& reason = "") {
        const int i = EnumPosition(type);
        if (i < 0 || i >= 5) return;
        states[static_cast<std::size_t>(i)] = {state, reason};
    }
    // One format's state as the panel shows it: "state" or "state: reason".
    std::string StateText(AdType type) const {
        const int i = EnumPosition(type);
        if (i < 0 || i >= 5) return "-";
        const auto& s = states[static_cast<std::size_t>(i)];
        return s.reason.empty() ? s.state : s.state + ": " + s.reason;
    }
    nlohmann::ordered_json DescribeStates() const {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (int i = 0; i < 5; ++i) {
            const auto& s = states[static_cast<std::size_t>(i)];
            nlohmann::ordered_json entry = {{"state", s.state}};
            if (!s.reason.empty()) entry["reason"] = s.reason;
            out[EnumName(static_cast<AdType>(i))] = entry;
        }
        return out;
    }

private:
    struct FormatState {
        std::string state = "idle";
        std::string reason;
    };
    std::array<FormatState, 5> states;
};

}  // namespace monetization
