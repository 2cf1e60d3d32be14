#include "content/AdsSnapshot.h"

#include "engine/core/ScenarioHooks.h"
#include "monetization/ads/AdsManager.h"
#include "platform/ads/SandboxAds.h"

namespace content {

void RegisterAdsSnapshot() {
    using platform::ads::SandboxAds;
    engine::ScenarioHooks::AddSnapshotSection("ads.onScreen", [] { return SandboxAds::Instance().DescribeOnScreen(); });
    engine::ScenarioHooks::AddSnapshotSection("ads.shown", [] { return SandboxAds::Instance().DescribeShown(); });
    engine::ScenarioHooks::AddSnapshotSection("ads.loads", [] { return SandboxAds::Instance().DescribeLoads(); });
    engine::ScenarioHooks::AddSnapshotSection("ads.rewards", [] {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const auto& r : monetization::AdsManager::RewardOutcomes()) {
            out.push_back({{"placement", r.placement}, {"value", r.value}, {"time", r.time}});
        }
        return out;
    });
}

}  // namespace content
