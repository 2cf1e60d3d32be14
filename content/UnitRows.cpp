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
// Levels without a row start at 1 coin each; levels above 100 replay 35..94.
const LevelRow kLevels[] = {
    {1, 2, 2, 1.5f}, {2, 60, 51, 1.5f}, {3, 71, 60, 1.5f}, {4, 84, 71, 1.5f},
    {5, 99, 84, 1.5f}, {6, 120, 99, 1.5f}, {7, 140, 120, 1.5f}, {8, 160, 140, 1.5f},
    {9, 190, 160, 1.5f}, {10, 230, 190, 1.5f}, {11, 270, 230, 1.5f}, {12, 310, 270, 1.5f},
    {13, 370, 320, 1.5f}, {14, 440, 370, 1.5f}, {15, 520, 440, 1.5f}, {16, 610, 520, 1.5f},
    {17, 720, 610, 1.5f}, {18, 850, 720, 1.5f}, {19, 1000, 850, 1.5f}, {20, 1200, 1000, 1.5f},
    {21, 1400, 1200, 1.5f}, {22, 1600, 1400, 1.5f}, {23, 1900, 1600, 1.5f}, {24, 2300, 1900, 1.5f},
    {25, 2700, 2300, 1.5f}, {26, 3200, 2700, 1.5f}, {27, 3800, 3200, 1.5f}, {28, 4400, 3800, 1.5f},
    {29, 5200, 4400, 1.5f}, {30, 6200, 5300, 1.5f}, {31, 7300, 6200, 1.5f}, {32, 8600, 7300, 1.5f},
    {33, 10000, 8600, 1.5f}, {34, 12000, 10000, 1.5f}, {35, 14000, 12000, 1.5f}, {36, 17000, 14000, 1.5f},
    {37, 20000, 17000, 1.5f}, {38, 23000, 20000, 1.5f}, {39, 27000, 23000, 1.5f}, {40, 32000, 27000, 1.5f},
    {41, 35000, 30000, 1.5f}, {42, 38000, 32000, 1.5f}, {43, 41000, 35000, 1.5f}, {44, 44000, 37000, 1.5f},
    {45, 48000, 40000, 1.5f}, {46, 51000, 44000, 1.5f}, {47, 55000, 47000, 1.5f}, {48, 60000, 51000, 1.5f},
    {49, 65000, 55000, 1.5f}, {50, 70000, 59000, 1.5f}, {51, 75000, 64000, 1.5f}, {52, 81000, 69000, 1.5f},
    {53, 88000, 75000, 1.5f}, {54, 95000, 81000, 1.5f}, {55, 100000, 87000, 1.5f}, {56, 110000, 94000, 1.5f},
    {57, 120000, 100000, 1.5f}, {58, 130000, 110000, 1.5f}, {59, 140000, 120000, 1.5f}, {60, 150000, 130000, 1.5f},
    {61, 160000, 140000, 1.5f}, {62, 180000, 150000, 1.5f}, {63, 190000, 160000, 1.5f}, {64, 210000, 170000, 1.5f},
    {65, 220000, 190000, 1.5f}, {66, 240000, 200000, 1.5f}, {67, 260000, 220000, 1.5f}, {68, 280000, 240000, 1.5f},
    {69, 300000, 260000, 1.5f}, {70, 330000, 280000, 1.5f}, {71, 350000, 300000, 1.5f}, {72, 380000, 320000, 1.5f},
    {73, 410000, 350000, 1.5f}, {74, 440000, 380000, 1.5f}, {75, 480000, 410000, 1.5f}, {76, 520000, 440000, 1.5f},
    {77, 560000, 470000, 1.5f}, {78, 600000, 510000, 1.5f}, {79, 650000, 550000, 1.5f}, {80, 700000, 600000, 1.5f},
    {81, 760000, 640000, 1.5f}, {82, 820000, 700000, 1.5f}, {83, 880000, 750000, 1.5f}, {84, 960000, 810000, 1.5f},
    {85, 1000000, 880000, 1.5f}, {86, 1100000, 950000, 1.5f}, {87, 1200000, 1000000, 1.5f}, {88, 1300000, 1100000, 1.5f},
    {89, 1400000, 1200000, 1.5f}, {90, 1500000, 1300000, 1.5f}, {91, 1600000, 1400000, 1.5f}, {92, 1800000, 1500000, 1.5f},
    {93, 1900000, 1600000, 1.5f}, {94, 2100000, 1800000, 1.5f}, {95, 2200000, 1900000, 1.5f}, {96, 2400000, 2000000, 1.5f},
    {97, 2600000, 2200000, 1.5f}, {98, 2800000, 2400000, 1.5f}, {99, 3000000, 2600000, 1.5f}, {100, 3300000, 2800000, 1.5f},
};

// Dragons 1..12 (buying and merging) and 13 (the rare dragon). Each merge
// roughly doubles attack and health (x2.1), so a merged dragon beats the
// two it came from; the rare dragon is 1.8 x level 12.
const DragonRow kDragons[] = {
    // level, attack, health, yPos, colliderRadius, colliderOffset, scale
    {1, 3, 12, 0.10f, 0.44f, 0.24f, 0.80f},
    {2, 6, 25, 0.12f, 0.48f, 0.26f, 0.87f},
    {3, 13, 53, 0.14f, 0.52f, 0.28f, 0.94f},
    {4, 28, 111, 0.16f, 0.56f, 0.30f, 1.01f},
    {5, 58, 233, 0.18f, 0.59f, 0.32f, 1.08f},
    {6, 123, 490, 0.20f, 0.63f, 0.34f, 1.15f},
    {7, 257, 1029, 0.22f, 0.67f, 0.37f, 1.22f},
    {8, 540, 2161, 0.24f, 0.71f, 0.39f, 1.29f},
    {9, 1135, 4539, 0.26f, 0.75f, 0.41f, 1.36f},
    {10, 2383, 9531, 0.28f, 0.79f, 0.43f, 1.43f},
    {11, 5004, 20016, 0.30f, 0.83f, 0.45f, 1.50f},
    {12, 10508, 42033, 0.32f, 0.86f, 0.47f, 1.57f},
    {13, 18914, 75659, 0.40f, 0.96f, 0.53f, 1.75f},
};

// Archers 1..10 and 11 (the rare archer, 2 x level 10). Ranged and frailer
// than dragons of the same level.
const ArcherRow kArchers[] = {
    // level, attack, health, yPos, scale
    {1, 2, 8, 0.00f, 0.80f},
    {2, 4, 17, 0.00f, 0.86f},
    {3, 9, 35, 0.00f, 0.92f},
    {4, 19, 74, 0.00f, 0.98f},
    {5, 39, 156, 0.00f, 1.04f},
    {6, 82, 327, 0.00f, 1.10f},
    {7, 172, 686, 0.00f, 1.16f},
    {8, 360, 1441, 0.00f, 1.22f},
    {9, 756, 3026, 0.00f, 1.28f},
    {10, 1589, 6354, 0.00f, 1.34f},
    {11, 3178, 12708, 0.00f, 1.50f},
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
