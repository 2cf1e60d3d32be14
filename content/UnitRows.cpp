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
// keep the new unit levels coming steadily: a first dragon or archer of a new
// level about every nine levels (dragon 7 at 17 ... dragon 11 at 90), with
// counts that leave room on the 15-slot board. A unit level needs twice the
// purchases of the one before, so purchases per level grow and the prices
// fall; a price far above the wallet means "none of this kind now" (archers
// past level 10, which is as far as they merge). Levels without a row start
// at 1 coin each; levels above 100 replay 35..94.
const LevelRow kLevels[] = {
    {1, 2, 2, 1.5f}, {2, 96, 82, 1.5f}, {3, 560, 480, 1.5f}, {4, 950, 810, 1.5f},
    {5, 1400, 1200, 1.5f}, {6, 1900, 1600, 1.5f}, {7, 2200, 1900, 1.5f}, {8, 2800, 2400, 1.5f},
    {9, 3100, 2600, 1.5f}, {10, 3900, 3300, 1.5f}, {11, 4200, 3600, 1.5f}, {12, 7129, 19249, 1.5f},
    {13, 9236, 24938, 1.5f}, {14, 6159, 13858, 1.5f}, {15, 7295, 24620, 1.5f}, {16, 7857, 26519, 1.5f},
    {17, 7236, 16282, 1.5f}, {18, 24211, 36317, 1.5f}, {19, 13219, 22532, 1.5f}, {20, 14833, 40051, 1.5f},
    {21, 13877, 23654, 1.5f}, {22, 16217, 43788, 1.5f}, {23, 15195, 25901, 1.5f}, {24, 17246, 46564, 1.5f},
    {25, 16030, 27324, 1.5f}, {26, 15767, 26876, 1.5f}, {27, 10889, 24501, 1.5f}, {28, 8982, 18714, 1.5f},
    {29, 8838, 18413, 1.5f}, {30, 9010, 18772, 1.5f}, {31, 9538, 19872, 1.5f}, {32, 9856, 20533, 1.5f},
    {33, 10398, 21663, 1.5f}, {34, 7146, 19652, 1.5f}, {35, 7496, 20615, 1.5f}, {36, 8451, 14086, 1.5f},
    {37, 8685, 14476, 1.5f}, {38, 6012, 15031, 1.5f}, {39, 9051, 15085, 1.5f}, {40, 6540, 16350, 1.5f},
    {41, 6637, 16592, 1.5f}, {42, 4563, 15400, 1.5f}, {43, 7212, 10819, 1.5f}, {44, 4875, 10969, 1.5f},
    {45, 4996, 11242, 1.5f}, {46, 3432, 11584, 1.5f}, {47, 5261, 7892, 1.5f}, {48, 3566, 12036, 1.5f},
    {49, 2550, 8606, 1.5f}, {50, 3859, 8683, 1.5f}, {51, 2722, 6126, 1.5f}, {52, 2782, 9389, 1.5f},
    {53, 1922, 6488, 1.5f}, {54, 2133, 7199, 1.5f}, {55, 977, 4949, 1.5f}, {56, 1505, 7619, 1.5f},
    {57, 1033, 5232, 1.5f}, {58, 732, 3708, 1.5f}, {59, 503, 5729, 1.5f}, {60, 1175, 3967, 1.5f},
    {61, 530, 4026, 1.5f}, {62, 379, 2883, 1.5f}, {63, 382, 2904, 1.5f}, {64, 262, 2992, 1.5f},
    {65, 120, 1367, 1.5f}, {66, 197, 3371, 1.5f}, {67, 136, 1556, 1.5f}, {68, 93, 1591, 1.5f},
    {69, 63, 725, 1.5f}, {70, 44, 1697, 1.5f}, {71, 113, 859, 1.5f}, {72, 77, 885, 1.5f},
    {73, 79, 403, 1.5f}, {74, 81, 933, 1.5f}, {75, 16, 428, 1.5f}, {76, 18, 464, 1.5f},
    {77, 94, 211, 1.5f}, {78, 4, 214, 1.5f}, {79, 43, 220, 1.5f}, {80, 6200000, 174, 1.5f},
    {81, 2, 7100000, 1.5f}, {82, 2, 7100000, 1.5f}, {83, 2, 7200000, 1.5f}, {84, 2, 7500000, 1.5f},
    {85, 2, 7900000, 1.5f}, {86, 2, 8400000, 1.5f}, {87, 2, 9200000, 1.5f}, {88, 2, 7500000, 1.5f},
    {89, 2, 8800000, 1.5f}, {90, 2, 7400000, 1.5f}, {91, 10, 9400000, 1.5f}, {92, 1502, 11000000, 1.5f},
    {93, 293, 11000000, 1.5f}, {94, 1492, 11000000, 1.5f}, {95, 60, 11000000, 1.5f}, {96, 1611, 12000000, 1.5f},
    {97, 319, 12000000, 1.5f}, {98, 321, 12000000, 1.5f}, {99, 64, 12000000, 1.5f}, {100, 1668, 12000000, 1.5f},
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
