#pragma once
// What the ad stand-ins have on screen, for a window to draw. The sandbox
// ad SDKs describe the ads they show (format, network, placement, where);
// a window draws them over the game and reports a player's close. Headless
// nobody reads them and the scripted viewer decides instead.
//
// One source at a time: the component that shows ads sets itself while it
// lives and clears itself when it goes (SetAdOverlaySource(nullptr)).
#include <string>
#include <vector>

#include "engine/ui/Rect.h"

namespace platform {

enum class AdOverlayKind { Banner, Mrec, FullScreen };

struct AdOverlay {
    int id = 0;                      // what CloseAd names
    AdOverlayKind kind = AdOverlayKind::Banner;
    std::string network;             // "Admob", "Applovin"
    std::string format;              // "Banner", "MREC", "Interstitial", "Rewarded", "AppOpen"
    std::string placement;
    engine::Rect rect;               // banner and MREC: logical screen pixels, origin bottom-left
    double secondsLeft = 0.0;        // full-screen: real seconds before it may be closed
};

class AdOverlaySource {
public:
    virtual ~AdOverlaySource() = default;
    // Fills `out` with the ads on screen now, back to front. A window asks
    // every frame, so `out` is the caller's, kept from frame to frame: its
    // elements are overwritten in place (their strings keep their storage)
    // and it is cut to the count, so an unchanged screen allocates nothing.
    virtual void VisibleAds(std::vector<AdOverlay>& out) const = 0;
    // The player closed full-screen ad `id` (its countdown had run out).
    virtual void CloseAd(int id) = 0;
};

void SetAdOverlaySource(AdOverlaySource* source);
AdOverlaySource* GetAdOverlaySource();

}  // namespace platform
