#include "content/MenuData.h"

namespace content {

const MenuSettings& Menus() {
    static const MenuSettings menus = [] {
        MenuSettings m;
        // Ten diamonds per unit level: a fresh install (3 diamonds, 3 more
        // per won level) summons its first card after a few wins.
        for (std::int32_t level = 1; level <= 11; ++level) m.summonArcherDiamonds.push_back(10 * level);
        for (std::int32_t level = 1; level <= 13; ++level) m.summonDragonDiamonds.push_back(10 * level);
        m.rewardedCoins = 500;
        // Win panel: the rotating arrow at its defaults (15 degrees per
        // second, 0 to -85). Fail panel: the sliding marker, 600 units per
        // second between -400 and 400.
        m.winDial = {.horizontalDial = false, .rotationRange = 85.0f, .rotationSpeed = 10.0f, .horizontalRange = 0.0f};
        m.failedDial = {.horizontalDial = true, .rotationRange = 85.0f, .rotationSpeed = 400.0f, .horizontalRange = 400.0f};
        m.dragonAdImage = "icon-ad-dragon";
        m.DragonHotImage = "icon-hot-dragon";
        m.archerAdImage = "icon-ad-archer";
        m.archerHotImage = "icon-hot-archer";
        m.flyingCoins = 8;
        m.storeHost = "https://play.google.com";
        m.applicationIdentifier = "com.kqstudio.dragonbow";
        return m;
    }();
    return menus;
}

}  // namespace content
