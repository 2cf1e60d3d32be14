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
// Levels 2-11: the dragon costs about 1/16 of what winning the level before
// pays at least (the archer 85% of that), about four units of each kind per
// win. From level 12 the prices are set, level by level, so that the balance
// model's reasonable squad (tools/BalanceModel.h) buys just the units that
// bring a new unit level about every eight levels, with counts that leave
// room on the 15-slot board (the count that completes a new level passes
// 2^k - 1 units' worth, k units of that kind on the board at once). Three of
// the twenty new levels come from the diamonds a win pays (3 a level): the
// squad summons a dragon of its best level at 24 (7, 70 diamonds), 54 (9)
// and 90 (11, which makes dragon 12; 2048 purchases are more than the rising
// prices allow), so the dragons' prices stop for a few levels after each
// summon. A unit level needs twice the purchases of the one before, so
// purchases per level grow and the prices fall; a price far above the
// wallet means "none of this kind now". Levels without a row start at 1
// coin each; levels above 100 replay 35..94. The prices of 73..79, 88 and
// 91 make up for the lighter layouts of 72..89 (content/LevelLayouts.cpp),
// whose other takings would otherwise change the model's purchases.
const LevelRow kLevels[] = {
    {1, 2, 2, 1.5f}, {2, 96, 82, 1.5f}, {3, 560, 480, 1.5f}, {4, 950, 810, 1.5f},
    {5, 1400, 1200, 1.5f}, {6, 1900, 1600, 1.5f}, {7, 2200, 1900, 1.5f}, {8, 2800, 2400, 1.5f},
    {9, 3100, 2600, 1.5f}, {10, 3900, 3300, 1.5f}, {11, 4200, 3600, 1.5f}, {12, 16210, 93000, 1.5f},
    {13, 10838, 24385, 1.5f}, {14, 11305, 25437, 1.5f}, {15, 7345, 24791, 1.5f}, {16, 7651, 25824, 1.5f},
    {17, 8162, 27548, 1.5f}, {18, 1470, 25122, 1.5f}, {19, 2665, 30362, 1.5f}, {20, 1209, 30979, 1.5f},
    {21, 891, 34281, 1.5f}, {22, 637, 36765, 1.5f}, {23, 701, 40438, 1.5f}, {24, 210000, 168448, 1.5f},
    {25, 37664, 84744, 1.5f}, {26, 23123, 78042, 1.5f}, {27, 23599, 79649, 1.5f}, {28, 20306, 45689, 1.5f},
    {29, 24585, 82976, 1.5f}, {30, 24981, 84311, 1.5f}, {31, 25265, 85270, 1.5f}, {32, 10817, 82146, 1.5f},
    {33, 19129, 19129, 1.5f}, {34, 12866, 28949, 1.5f}, {35, 13066, 29399, 1.5f}, {36, 13878, 31226, 1.5f},
    {37, 13229, 19843, 1.5f}, {38, 13533, 20300, 1.5f}, {39, 13813, 20719, 1.5f}, {40, 21722, 21722, 1.5f},
    {41, 342, 13163, 1.5f}, {42, 392, 22609, 1.5f}, {43, 389, 14945, 1.5f}, {44, 418, 10724, 1.5f},
    {45, 204, 26514, 1.5f}, {46, 199, 11511, 1.5f}, {47, 93, 18069, 1.5f}, {48, 147, 8479, 1.5f},
    {49, 65, 12776, 1.5f}, {50, 47, 9323, 1.5f}, {51, 50, 14760, 1.5f}, {52, 22, 6560, 1.5f},
    {53, 17, 10956, 1.5f}, {54, 880000, 14810, 1.5f}, {55, 16386, 7283, 1.5f}, {56, 447, 7653, 1.5f},
    {57, 1528, 7736, 1.5f}, {58, 705, 8037, 1.5f}, {59, 2408, 5418, 1.5f}, {60, 478, 3632, 1.5f},
    {61, 324, 3687, 1.5f}, {62, 739, 5616, 1.5f}, {63, 230, 3934, 1.5f}, {64, 1162, 5885, 1.5f},
    {65, 233, 5985, 1.5f}, {66, 351, 4002, 1.5f}, {67, 374, 6398, 1.5f}, {68, 251, 1274, 1.5f},
    {69, 257, 6582, 1.5f}, {70, 23, 3017, 1.5f}, {71, 3018, 3018, 1.5f}, {72, 5, 12130, 1.5f},
    {73, 1996500, 361, 1.5f}, {74, 40761, 1339, 1.5f}, {75, 33962, 1077, 1.5f}, {76, 15183, 1051, 1.5f},
    {77, 42128, 620, 1.5f}, {78, 15651, 716, 1.5f}, {79, 36494, 742, 1.5f}, {80, 20291, 69, 1.5f},
    {81, 20721, 9209, 1.5f}, {82, 20751, 13834, 1.5f}, {83, 34899, 176679, 1.5f}, {84, 21917, 110956, 1.5f},
    {85, 15385, 175251, 1.5f}, {86, 51246, 115304, 1.5f}, {87, 23501, 178462, 1.5f}, {88, 30346, 153629, 1.5f},
    {89, 10515, 179670, 1.5f}, {90, 2500000, 254242, 1.5f}, {91, 4340, 375492, 1.5f}, {92, 139, 205096, 1.5f},
    {93, 332, 327177, 1.5f}, {94, 62, 207381, 1.5f}, {95, 63, 212576, 1.5f}, {96, 67, 335194, 1.5f},
    {97, 143, 212576, 1.5f}, {98, 29, 215643, 1.5f}, {99, 97, 215947, 1.5f}, {100, 47, 238487, 1.5f},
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
