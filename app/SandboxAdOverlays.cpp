#include "app/SandboxAdOverlays.h"

#include "engine/core/Engine.h"
#include "platform/ads/AdViewGeometry.h"
#include "platform/ads/SandboxAds.h"

namespace app {
namespace {
using platform::ads::SandboxAds;
using platform::ads::SdkFormat;
using platform::ads::SdkNetwork;


const char* NetworkLabel(SdkNetwork n) { return n == SdkNetwork::Admob ? "Admob" : "Applovin"; }

const char* FormatLabel(SdkFormat f) {
    switch (f) {
        case SdkFormat::Banner: return "Banner";
        case SdkFormat::Mrec: return "MREC";
        case SdkFormat::Interstitial: return "Interstitial";
        case SdkFormat::Rewarded: return "Rewarded";
        case SdkFormat::AppOpen: return "AppOpen";
    }
    return "?";
}

double Now() { return engine::Engine::HasCurrent() ? engine::Engine::Current().TimeNow().unscaledTime : 0.0; }
}  // namespace

engine::Rect SandboxAdOverlays::ViewRect(const std::string& format, const std::string& position) {
    return platform::ads::AdViewGeometry::ViewRect(format == "MREC" ? SdkFormat::Mrec : SdkFormat::Banner, position);
}

std::vector<platform::AdOverlay> SandboxAdOverlays::VisibleAds() const {
    std::vector<platform::AdOverlay> out;
    SandboxAds& sandbox = SandboxAds::Instance();
    int id = 1;
    for (SdkFormat slot : {SdkFormat::Banner, SdkFormat::Mrec}) {
        if (auto view = sandbox.OnScreen(slot)) {
            const std::string format = FormatLabel(view->format);
            out.push_back({id, platform::AdOverlayKind::Banner, NetworkLabel(view->network), format, view->placement,
                           ViewRect(format, view->position), 0.0});
            if (slot == SdkFormat::Mrec) out.back().kind = platform::AdOverlayKind::Mrec;
        }
        ++id;
    }
    if (auto full = sandbox.OnScreen(SdkFormat::Interstitial)) {
        if (!fullScreenSince) fullScreenSince = Now();
        const double left = kCountdownSeconds - (Now() - *fullScreenSince);
        int w = 0, h = 0;
        platform::ads::AdViewGeometry::ScreenSize(w, h);
        out.push_back({id, platform::AdOverlayKind::FullScreen, NetworkLabel(full->network), FormatLabel(full->format),
                       full->placement, {0, 0, static_cast<float>(w), static_cast<float>(h)}, left > 0.0 ? left : 0.0});
    } else {
        fullScreenSince.reset();
    }
    return out;
}

void SandboxAdOverlays::CloseAd(int) { SandboxAds::Instance().CloseFullScreen(); }

}  // namespace app
