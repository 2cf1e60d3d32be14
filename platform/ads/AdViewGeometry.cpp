/*
 * Turns an ad format and a position text into a pixel rectangle: Density scales the size, then the
 * text is tried as a point and, failing that, searched for edge names.
 */
#include "platform/ads/AdViewGeometry.h"

#include <cstdio>

#include "engine/core/Engine.h"

namespace platform::ads {

float AdViewGeometry::Density(int screenWidth) {
    return screenWidth > 0 ? static_cast<float>(screenWidth) / kPhoneWidthDp : 3.0f;
}

engine::Rect AdViewGeometry::ViewRect(SdkFormat format, const std::string& position, int screenWidth, int screenHeight) {
    const float d = Density(screenWidth);
    const bool mrec = format == SdkFormat::Mrec;
    const float w = (mrec ? kMrecDp[0] : kBannerDp[0]) * d;
    const float h = (mrec ? kMrecDp[1] : kBannerDp[1]) * d;
    const float sw = static_cast<float>(screenWidth), sh = static_cast<float>(screenHeight);
    float px = 0.0f, py = 0.0f;
    char rest = 0;
    // The %c catches trailing text, so only a bare pair counts as a point. "10,20" on 1080 x 1920
    // puts a 960 x 150 banner at x = 30, y = 1920 - 60 - 150 = 1710.
    if (std::sscanf(position.c_str(), "%f,%f%c", &px, &py, &rest) == 2) return {px * d, sh - py * d - h, w, h};
    const bool top = position.find("Top") != std::string::npos;
    const bool bottom = position.find("Bottom") != std::string::npos;
    const bool left = position.find("Left") != std::string::npos;
    const bool right = position.find("Right") != std::string::npos;
    // Left wins over right and, below, bottom over top. "TopCenter" puts the same banner at x =
    // 60, y = 1770.
    const float x = left ? 0.0f : right ? sw - w : (sw - w) * 0.5f;
    const float y = bottom ? 0.0f : top ? sh - h : (sh - h) * 0.5f;
    return {x, y, w, h};
}

void AdViewGeometry::ScreenSize(int& width, int& height) {
    width = 1080;
    height = 1920;
    if (!engine::Engine::HasCurrent()) return;
    const engine::DeviceInfo& device = engine::Engine::Current().Device();
    // Both or neither, so a device size is never mixed with a default.
    if (device.screenWidth > 0 && device.screenHeight > 0) width = device.screenWidth, height = device.screenHeight;
}

engine::Rect AdViewGeometry::ViewRect(SdkFormat format, const std::string& position) {
    int w = 0, h = 0;
    ScreenSize(w, h);
    return ViewRect(format, position, w, h);
}

}  // namespace platform::ads
