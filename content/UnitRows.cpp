#include "content/UnitRows.h"

#include "content/UnitVisuals.h"

namespace content {
namespace {

struct LevelRow {
    int level, dragonPrice, archerPrice;
    float incrementFactor;
};
struct DragonRow {
    int level, attack, health;
    float yPos, colliderRadius, colliderOffset, scale;
};
struct ArcherRow {
    int level, attack, health;
    float yPos, scale;
};

// Level: the two coin prices the level starts with. Level 1 lets the
// tutorial buy a dragon (2), an archer (2) and a second dragon (3) from 8.
// From level 2 the dragon costs about 1/16 of what winning the level before
// pays at least (the archer 85% of that), so each win buys about four units
// of each kind at the 1.5x rise: the squad grows steadily, not by leaps.
// Levels without a row start at 1 coin each; levels above 100 replay 35..94.
const LevelRow kLevels[] = {
    {1, 2, 2, 1.5f}, {2, 96, 82, 1.5f}, {3, 560, 480, 1.5f}, {4, 950, 810, 1.5f},
    {5, 1400, 1200, 1.5f}, {6, 1900, 1600, 1.5f}, {7, 2200, 1900, 1.5f}, {8, 2800, 2400, 1.5f},
    {9, 3100, 2600, 1.5f}, {10, 3900, 3300, 1.5f}, {11, 4200, 3600, 1.5f}, {12, 4500, 3800, 1.5f},
    {13, 4700, 4000, 1.5f}, {14, 5500, 4700, 1.5f}, {15, 5900, 5000, 1.5f}, {16, 6100, 5200, 1.5f},
    {17, 6900, 5900, 1.5f}, {18, 7800, 6600, 1.5f}, {19, 8400, 7100, 1.5f}, {20, 8700, 7400, 1.5f},
    {21, 9200, 7800, 1.5f}, {22, 9800, 8300, 1.5f}, {23, 9900, 8400, 1.5f}, {24, 10000, 8500, 1.5f},
    {25, 11000, 9400, 1.5f}, {26, 12000, 10000, 1.5f}, {27, 12000, 10000, 1.5f}, {28, 13000, 11000, 1.5f},
    {29, 13000, 11000, 1.5f}, {30, 13000, 11000, 1.5f}, {31, 13000, 11000, 1.5f}, {32, 15000, 13000, 1.5f},
    {33, 15000, 13000, 1.5f}, {34, 16000, 14000, 1.5f}, {35, 17000, 14000, 1.5f}, {36, 18000, 15000, 1.5f},
    {37, 18000, 15000, 1.5f}, {38, 18000, 15000, 1.5f}, {39, 19000, 16000, 1.5f}, {40, 19000, 16000, 1.5f},
    {41, 20000, 17000, 1.5f}, {42, 20000, 17000, 1.5f}, {43, 21000, 18000, 1.5f}, {44, 21000, 18000, 1.5f},
    {45, 22000, 19000, 1.5f}, {46, 22000, 19000, 1.5f}, {47, 22000, 19000, 1.5f}, {48, 23000, 20000, 1.5f},
    {49, 24000, 20000, 1.5f}, {50, 24000, 20000, 1.5f}, {51, 25000, 21000, 1.5f}, {52, 25000, 21000, 1.5f},
    {53, 25000, 21000, 1.5f}, {54, 26000, 22000, 1.5f}, {55, 26000, 22000, 1.5f}, {56, 27000, 23000, 1.5f},
    {57, 27000, 23000, 1.5f}, {58, 28000, 24000, 1.5f}, {59, 28000, 24000, 1.5f}, {60, 29000, 25000, 1.5f},
    {61, 30000, 26000, 1.5f}, {62, 31000, 26000, 1.5f}, {63, 30000, 26000, 1.5f}, {64, 30000, 26000, 1.5f},
    {65, 32000, 27000, 1.5f}, {66, 35000, 30000, 1.5f}, {67, 35000, 30000, 1.5f}, {68, 35000, 30000, 1.5f},
    {69, 35000, 30000, 1.5f}, {70, 36000, 31000, 1.5f}, {71, 36000, 31000, 1.5f}, {72, 36000, 31000, 1.5f},
    {73, 37000, 31000, 1.5f}, {74, 37000, 31000, 1.5f}, {75, 37000, 31000, 1.5f}, {76, 38000, 32000, 1.5f},
    {77, 38000, 32000, 1.5f}, {78, 38000, 32000, 1.5f}, {79, 41000, 35000, 1.5f}, {80, 41000, 35000, 1.5f},
    {81, 41000, 35000, 1.5f}, {82, 42000, 36000, 1.5f}, {83, 42000, 36000, 1.5f}, {84, 43000, 37000, 1.5f},
    {85, 43000, 37000, 1.5f}, {86, 43000, 37000, 1.5f}, {87, 45000, 38000, 1.5f}, {88, 44000, 37000, 1.5f},
    {89, 44000, 37000, 1.5f}, {90, 45000, 38000, 1.5f}, {91, 46000, 39000, 1.5f}, {92, 45000, 38000, 1.5f},
    {93, 48000, 41000, 1.5f}, {94, 50000, 42000, 1.5f}, {95, 48000, 41000, 1.5f}, {96, 49000, 42000, 1.5f},
    {97, 51000, 43000, 1.5f}, {98, 51000, 43000, 1.5f}, {99, 52000, 44000, 1.5f}, {100, 53000, 45000, 1.5f},
};

// Dragons 1..12 (buying and merging) and 13 (the rare dragon). Each merge
// roughly doubles attack and health (x2.1), so a merged dragon beats the
// two it came from; the rare dragon is 1.8 x level 12. Health is ten of the
// unit's own hits, which makes a battle last a readable 10..40 s.
const DragonRow kDragons[] = {
    // level, attack, health, yPos, colliderRadius, colliderOffset, scale
    {1, 3, 30, 0.10f, 0.44f, 0.24f, 0.80f},
    {2, 6, 60, 0.12f, 0.48f, 0.26f, 0.87f},
    {3, 13, 130, 0.14f, 0.52f, 0.28f, 0.94f},
    {4, 28, 280, 0.16f, 0.56f, 0.30f, 1.01f},
    {5, 58, 580, 0.18f, 0.59f, 0.32f, 1.08f},
    {6, 123, 1230, 0.20f, 0.63f, 0.34f, 1.15f},
    {7, 257, 2570, 0.22f, 0.67f, 0.37f, 1.22f},
    {8, 540, 5400, 0.24f, 0.71f, 0.39f, 1.29f},
    {9, 1135, 11350, 0.26f, 0.75f, 0.41f, 1.36f},
    {10, 2383, 23830, 0.28f, 0.79f, 0.43f, 1.43f},
    {11, 5004, 50040, 0.30f, 0.83f, 0.45f, 1.50f},
    {12, 10508, 105080, 0.32f, 0.86f, 0.47f, 1.57f},
    {13, 18914, 189140, 0.40f, 0.96f, 0.53f, 1.75f},
};

// Archers 1..10 and 11 (the rare archer, 2 x level 10). Ranged and frailer
// than dragons of the same level; health is ten hits as well.
const ArcherRow kArchers[] = {
    // level, attack, health, yPos, scale
    {1, 2, 20, 0.00f, 0.80f},
    {2, 4, 40, 0.00f, 0.86f},
    {3, 9, 90, 0.00f, 0.92f},
    {4, 19, 190, 0.00f, 0.98f},
    {5, 39, 390, 0.00f, 1.04f},
    {6, 82, 820, 0.00f, 1.10f},
    {7, 172, 1720, 0.00f, 1.16f},
    {8, 360, 3600, 0.00f, 1.22f},
    {9, 756, 7560, 0.00f, 1.28f},
    {10, 1589, 15890, 0.00f, 1.34f},
    {11, 3178, 31780, 0.00f, 1.50f},
};

constexpr int kRareDragon = 13;
constexpr int kRareArcher = 11;

game::GameData_SO Build() {
    game::GameData_SO data;
    for (const LevelRow& r : kLevels) {
        data.levelDataArr.push_back({r.level, r.dragonPrice, r.archerPrice, r.incrementFactor});
    }
    for (const DragonRow& r : kDragons) {
        const bool rare = r.level == kRareDragon;
        data.dragonDataArr.push_back({r.level, r.attack, r.health, r.yPos, r.colliderRadius, r.colliderOffset, r.scale,
                                      DragonModel(r.level, rare), DragonRagDoll(r.level, rare)});
    }
    for (const ArcherRow& r : kArchers) {
        const bool rare = r.level == kRareArcher;
        data.archerDataArr.push_back(
            {r.level, r.attack, r.health, r.yPos, r.scale, ArcherModel(r.level, rare), ArcherRagDoll(r.level, rare)});
    }
    return data;
}

}  // namespace

const game::GameData_SO& GameData() {
    static const game::GameData_SO data = Build();
    return data;
}

}  // namespace content
