#include "app/SandboxAdOverlays.h"

#include "engine/core/Engine.h"
#include "platform/ads/SandboxAds.h"

namespace app {
namespace {
using platform::ads::SandboxAds;
using platform::ads::SdkFormat;
using platform::ads::SdkNetwork;

constexpr float kScreenW = 1080.0f, kScreenH = 1920.0f;
// A phone's banner (320 x 50 dp) and MREC (300 x 250 dp) at the reference
// screen's density (1080 px across 411 dp: 2.625 px per dp).
constexpr float kDp = 2.625f;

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
    const bool mrec = format == "MREC";
    const float w = mrec ? 300.0f * kDp : kScreenW;
    const float h = mrec ? 250.0f * kDp : 50.0f * kDp;
    const bool top = position.find("Top") != std::string::npos;
    const bool bottom = position.find("Bottom") != std::string::npos;
    const bool left = position.find("Left") != std::string::npos;
    const bool right = position.find("Right") != std::string::npos;
    const float x = left ? 0.0f : right ? kScreenW - w : (kScreenW - w) * 0.5f;
    const float y = bottom ? 0.0f : top ? kScreenH - h : (kScreenH - h) * 0.5f;
    return {x, y, w, h};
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
        out.push_back({id, platform::AdOverlayKind::FullScreen, NetworkLabel(full->network), FormatLabel(full->format),
                       full->placement, {0, 0, kScreenW, kScreenH}, left > 0.0 ? left : 0.0});
    } else {
        fullScreenSince.reset();
    }
    return out;
}

void SandboxAdOverlays::CloseAd(int) { SandboxAds::Instance().CloseFullScreen(); }

}  // namespace app
