#pragma once
// Authored values of the menus: summon card prices, the coin top-up, the
// reward dials of the two result panels, the buy buttons' ad icons, the
// flying coins and the store page of the rating panel. Numbers live in
// MenuData.cpp.
#include <cstdint>
#include <string>
#include <vector>

namespace content {

struct DialSettings {
    bool horizontalDial = false;
    float rotationRange = 85.0f;
    float rotationSpeed = 10.0f;
    float horizontalRange = 400.0f;
};

struct MenuSettings {
    // Diamonds of the summon card of unit level L at index L - 1.
    std::vector<std::int32_t> summonArcherDiamonds;  // levels 1..11
    std::vector<std::int32_t> summonDragonDiamonds;  // levels 1..13
    // Coins of one rewarded top-up on the AdGems panel.
    std::int32_t rewardedCoins = 0;
    DialSettings winDial;
    DialSettings failedDial;
    std::string dragonAdImage, DragonHotImage, archerAdImage, archerHotImage;
    int flyingCoins = 0;
    // The store page: host and the application identifier of this build.
    std::string storeHost;
    std::string applicationIdentifier;
};

const MenuSettings& Menus();

}  // namespace content
