/*
 * Turns the sandbox ad state into a list of overlays to draw, refilled in place on each call.
 * Banner and MREC come first and the full-screen ad last, with a countdown measured from the call
 * that first saw it. The caller's list and the scratch view are reused between calls, so each used
 * slot is overwritten completely and the surplus is cut off at the end.
 */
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

// Without a current engine the clock reads 0.
double Now() { return engine::Engine::HasCurrent() ? engine::Engine::Current().TimeNow().unscaledTime : 0.0; }
}  // namespace

// Only the exact text "MREC" selects that size; every other format gets the banner rectangle.
engine::Rect SandboxAdOverlays::ViewRect(const std::string& format, const std::string& position) {
    return platform::ads::AdViewGeometry::ViewRect(format == "MREC" ? SdkFormat::Mrec : SdkFormat::Banner, position);
}

namespace {
// Overwrites `out[count]` (appending if the list is that short), keeping its strings' storage.
platform::AdOverlay& Slot(std::vector<platform::AdOverlay>& out, std::size_t count) {
    // Adds at most one element, so slots must be taken in order, with count no greater than the
    // list's size.
    if (out.size() <= count) out.emplace_back();
    return out[count];
}

void Fill(platform::AdOverlay& ad, int id, platform::AdOverlayKind kind, const platform::ads::ViewOnScreen& view,
          const engine::Rect& rect, double secondsLeft) {
    // Every field is set, because the slot may still hold a different ad from the previous call.
    ad.id = id;
    ad.kind = kind;
    ad.network.assign(NetworkLabel(view.network));
    ad.format.assign(FormatLabel(view.format));
    ad.placement.assign(view.placement);
    ad.rect = rect;
    ad.secondsLeft = secondsLeft;
}
}  // namespace

void SandboxAdOverlays::VisibleAds(std::vector<platform::AdOverlay>& out) const {
    SandboxAds& sandbox = SandboxAds::Instance();
    std::size_t count = 0;
    int id = 1;
    for (SdkFormat slot : {SdkFormat::Banner, SdkFormat::Mrec}) {
        if (sandbox.OnScreen(slot, scratch)) {
            Fill(Slot(out, count++), id,
                 slot == SdkFormat::Mrec ? platform::AdOverlayKind::Mrec : platform::AdOverlayKind::Banner, scratch,
                 platform::ads::AdViewGeometry::ViewRect(slot, scratch.position), 0.0);
        }
        // The id advances even when the slot is empty, so ids stay fixed: 1 banner, 2 MREC, 3 full
        // screen. An MREC shown alone is out[0] with id 2.
        ++id;
    }
    if (sandbox.OnScreen(SdkFormat::Interstitial, scratch)) {
        // Set once per showing: an ad first seen at 10.0 s has kCountdownSeconds - 2 left at 12.0
        // s, and the value passed on stops at 0.
        if (!fullScreenSince) fullScreenSince = Now();
        const double left = kCountdownSeconds - (Now() - *fullScreenSince);
        int w = 0, h = 0;
        platform::ads::AdViewGeometry::ScreenSize(w, h);
        Fill(Slot(out, count++), id, platform::AdOverlayKind::FullScreen, scratch,
             {0, 0, static_cast<float>(w), static_cast<float>(h)}, left > 0.0 ? left : 0.0);
    } else {
        // Forgetting the start gives the next full-screen ad a full countdown.
        fullScreenSince.reset();
    }
    out.resize(count);
}

// The id is ignored: whichever overlay is named, the call closes the full-screen ad.
void SandboxAdOverlays::CloseAd(int) { SandboxAds::Instance().CloseFullScreen(); }

}  // namespace app
