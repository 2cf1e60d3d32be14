#pragma once
// The saved progress record. Field order is the JSON key order of the saved
// text and must not change. A new record is all zero / false / empty; the
// defaults of a fresh install come from ApplyDefaults.
#include <cstdint>
#include <vector>

namespace game {

struct SaveObj {
    std::int32_t Level = 0;
    std::int32_t userDiamonds = 0;
    std::int32_t dinoLevel = 0;
    std::int32_t archerLevel = 0;
    std::int32_t environmentNumber = 0;
    std::int32_t rareUnlockLevel = 0;
    std::int32_t failedTimes = 0;
    bool rareDragonFreeOnce = false;
    bool rareArcherFreeOnce = false;
    bool rateUsPanelTutorial = false;
    bool randomBool = false;
    std::int64_t userCoins = 0;
    std::vector<std::int32_t> playerDragonLevels;
    std::vector<std::int32_t> playerArcherLevels;

    bool operator==(const SaveObj&) const = default;

    // Fresh-install values; the two lists are left as they are.
    void ApplyDefaults() {
        Level = 1;
        userDiamonds = 3;
        dinoLevel = 1;
        archerLevel = 1;
        environmentNumber = 0;
        rareUnlockLevel = 3;
        failedTimes = 0;
        rareDragonFreeOnce = true;
        rareArcherFreeOnce = true;
        rateUsPanelTutorial = true;
        randomBool = true;
        userCoins = 8;
    }

    template <class V>
    void VisitFields(V& v) {
        v("Level", Level);
        v("userDiamonds", userDiamonds);
        v("dinoLevel", dinoLevel);
        v("archerLevel", archerLevel);
        v("environmentNumber", environmentNumber);
        v("rareUnlockLevel", rareUnlockLevel);
        v("failedTimes", failedTimes);
        v("rareDragonFreeOnce", rareDragonFreeOnce);
        v("rareArcherFreeOnce", rareArcherFreeOnce);
        v("rateUsPanelTutorial", rateUsPanelTutorial);
        v("randomBool", randomBool);
        v("userCoins", userCoins);
        v("playerDragonLevels", playerDragonLevels);
        v("playerArcherLevels", playerArcherLevels);
    }
};

}  // namespace game
