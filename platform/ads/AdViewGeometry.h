#pragma once
// Where a sandbox banner or MREC lies on the device screen, as a phone's ad
// SDK lays its views out: real sizes in density-independent pixels (banner
// 320 x 50, MREC 300 x 250) at the density of a phone 360 dp across (a
// 1080-px-wide screen is 3 px per dp), placed by the position name the SDK
// was given ("Top…" / "Bottom…" against that edge, "…Left" / "…Right"
// against that side, anything else centred on that axis), or by a point
// "X,Y" (MAX's custom position: the view's top-left corner, in dp from the
// screen's top-left).
//
// Rectangles are screen pixels with the origin at the bottom-left, as the
// engine's UI uses them.
#include <string>

#include "engine/ui/Rect.h"
#include "platform/ads/SandboxAds.h"

namespace platform::ads {

class AdViewGeometry {
public:
    static constexpr float kBannerDp[2] = {320.0f, 50.0f};
    static constexpr float kMrecDp[2] = {300.0f, 250.0f};
    static constexpr float kPhoneWidthDp = 360.0f;

    // Pixels per dp on a screen this many pixels across.
    static float Density(int screenWidth);
    // The view of `format` (Banner or Mrec) at `position` on a screen of that size.
    static engine::Rect ViewRect(SdkFormat format, const std::string& position, int screenWidth, int screenHeight);
    // The same on the running engine's device screen (1080 x 1920 without one).
    static engine::Rect ViewRect(SdkFormat format, const std::string& position);
    // The device screen's size, as the views are placed on it.
    static void ScreenSize(int& width, int& height);
};

}  // namespace platform::ads
