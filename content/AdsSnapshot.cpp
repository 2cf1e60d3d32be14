/*
 * Adds four ad sections to the scenario snapshot. Each is a callback that reads the sandbox
 * networks or the ads manager when it is called, so registering stores no ad state. The on-screen
 * section also gets rectangles for the banner and the MREC.
 */
#include "content/AdsSnapshot.h"

#include "engine/core/ScenarioHooks.h"
#include "monetization/ads/AdsManager.h"
#include "platform/ads/AdViewGeometry.h"
#include "platform/ads/SandboxAds.h"

namespace content {

namespace {
using platform::ads::SdkFormat;

// Where a view lies: [x, y, width, height] in device screen pixels, origin
// at the top-left, as the UI's rectangles read in the snapshot.
nlohmann::ordered_json TopLeftRect(const engine::Rect& r) {
    int w = 0, h = 0;
    platform::ads::AdViewGeometry::ScreenSize(w, h);
    // r counts y up from the bottom edge, so the new y is the screen height less the view's top:
    // on a screen 1920 high, a top at 150 gives 1770.
    return nlohmann::ordered_json::array({r.x, static_cast<float>(h) - r.YMax(), r.width, r.height});
}

nlohmann::ordered_json OnScreenWithRects() {
    const platform::ads::SandboxAds& sandbox = platform::ads::SandboxAds::Instance();
    nlohmann::ordered_json out = sandbox.DescribeOnScreen();
    for (auto [key, format] : {std::pair{"banner", SdkFormat::Banner}, std::pair{"mrec", SdkFormat::Mrec}}) {
        const auto view = sandbox.OnScreen(format);
        // The rectangle goes only into an entry that is already an object; a string key on a JSON
        // string or number would throw.
        if (view && out[key].is_object())
            out[key]["rect"] = TopLeftRect(platform::ads::AdViewGeometry::ViewRect(format, view->position));
    }
    return out;
}
}  // namespace

void RegisterAdsSnapshot() {
    using platform::ads::SandboxAds;
    engine::ScenarioHooks::AddSnapshotSection("ads.onScreen", [] { return OnScreenWithRects(); });
    engine::ScenarioHooks::AddSnapshotSection("ads.shown", [] { return SandboxAds::Instance().DescribeShown(); });
    engine::ScenarioHooks::AddSnapshotSection("ads.loads", [] { return SandboxAds::Instance().DescribeLoads(); });
    engine::ScenarioHooks::AddSnapshotSection("ads.rewards", [] {
        // Made an array at once, so that no outcomes reads as [] and not null.
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const auto& r : monetization::AdsManager::RewardOutcomes()) {
            out.push_back({{"placement", r.placement}, {"value", r.value}, {"time", r.time}});
        }
        return out;
    });
}

}  // namespace content
