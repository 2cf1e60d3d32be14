#include "content/LevelLayouts.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace content {
namespace {
// Enemy rows: dragons from z = 2 back, archers behind them; five to a row.
constexpr float kDragonFrontZ = 2.0f;
constexpr float kArcherFrontZ = 4.5f;
constexpr float kRowDepth = 1.2f;
constexpr float kColumnWidth = 1.6f;
constexpr int kPerRow = 5;

engine::Vector3 RowPosition(int index, int count, float frontZ) {
    const int row = index / kPerRow;
    const int inRow = std::min(kPerRow, count - row * kPerRow);
    const int column = index % kPerRow;
    const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f) * kColumnWidth;
    return {x, 0.0f, frontZ + static_cast<float>(row) * kRowDepth};
}
}  // namespace

// Strength (the sum of sqrt(attack x health) over the markers, as the
// balance model counts it) rises level by level and stays near 0.85 of the
// squad a player can reasonably have by then (tools/BalanceModel.h,
// README "Balance report"): 16 at level 1, about 2500 at level 40, 5600 at
// level 60 and 20000 at level 100. From level 12 each layout holds enemy dragons of the
// squad's best dragon level less one (and less two) and archers of its best
// archer level less three (and less four), about 70% of the strength in
// dragons, at most twelve units.
const std::vector<std::string>& LevelLayoutLines() {
    static const std::vector<std::string> lines = {
        "D1 A1",  // level 1, strength 16
        "D3 D3",  // level 2, strength 82
        "D4 D3 A2",  // level 3, strength 142
        "D4 D4 A3",  // level 4, strength 206
        "D5 D4",  // level 5, strength 272
        "D5 D4 A4",  // level 6, strength 332
        "D5 D5 A4",  // level 7, strength 427
        "D5 D5 A4 A3",  // level 8, strength 455
        "D6 D5",  // level 9, strength 572
        "D6 D5 A4",  // level 10, strength 632
        "D6 D5 A5",  // level 11, strength 696
        "D5 D5 D5 A3 A3 A3 A3 A3 A3 A2",  // level 12, strength 734
        "D5 D5 D5 D4 A3 A3 A3 A3 A3",  // level 13, strength 781
        "D5 D5 D5 D5 A3 A3 A3 A2",  // level 14, strength 832
        "D5 D5 D5 D5 A3 A3 A3 A3 A3",  // level 15, strength 876
        "D5 D5 D5 D5 A3 A3 A3 A3 A3 A3 A2",  // level 16, strength 917
        "D6 D6 D5 A3 A3",  // level 17, strength 1018
        "D6 D6 D5 A3 A3 A3",  // level 18, strength 1047
        "D6 D6 D5 A3 A3 A3 A3 A2",  // level 19, strength 1088
        "D6 D6 D5 A3 A3 A3 A3 A3 A3",  // level 20, strength 1132
        "D6 D6 D6",  // level 21, strength 1167
        "D6 D6 D6 A3",  // level 22, strength 1195
        "D6 D6 D6 A3 A3 A3",  // level 23, strength 1252
        "D6 D6 D6 A3 A3 A3 A3",  // level 24, strength 1281
        "D6 D6 D6 A3 A3 A3 A3 A3",  // level 25, strength 1309
        "D6 D6 D6 A4 A4 A4 A4",  // level 26, strength 1407
        "D6 D6 D5 D5 A4 A4 A4 A4 A4",  // level 27, strength 1445
        "D6 D6 D6 A4 A4 A4 A4 A4 A4",  // level 28, strength 1527
        "D6 D6 D6 A4 A4 A4 A4 A4 A4 A3 A3",  // level 29, strength 1584
        "D6 D6 D6 D5 A4 A4 A4 A4 A4",  // level 30, strength 1651
        "D6 D6 D6 D5 A4 A4 A4 A4 A4 A4",  // level 31, strength 1711
        "D6 D6 D6 D6 A4 A4 A4 A3",  // level 32, strength 1765
        "D6 D6 D6 D6 A4 A4 A4 A4 A3",  // level 33, strength 1825
        "D6 D6 D6 D6 A4 A4 A4 A4 A4 A3",  // level 34, strength 1885
        "D7 D7 D6 A4",  // level 35, strength 2074
        "D7 D7 D6 A4 A4",  // level 36, strength 2135
        "D7 D7 D6 A4 A4 A4 A4",  // level 37, strength 2255
        "D7 D7 D6 A4 A4 A4 A4 A4",  // level 38, strength 2315
        "D7 D7 D6 D6",  // level 39, strength 2403
        "D7 D7 D7 A3",  // level 40, strength 2467
        "D7 D7 D7 A4 A4 A3",  // level 41, strength 2587
        "D7 D7 D7 A4 A4 A4 A4",  // level 42, strength 2678
        "D7 D7 D7 A4 A4 A4 A4 A4 A3",  // level 43, strength 2767
        "D7 D7 D7 A5 A5 A5 A5",  // level 44, strength 2931
        "D7 D7 D7 A5 A5 A5 A5 A5",  // level 45, strength 3055
        "D7 D7 D7 A5 A5 A5 A5 A5 A5",  // level 46, strength 3178
        "D7 D7 D7 A5 A5 A5 A5 A5 A5 A4 A4",  // level 47, strength 3298
        "D7 D7 D7 D6 A5 A5 A5 A5 A5",  // level 48, strength 3444
        "D7 D7 D7 D6 A5 A5 A5 A5 A5 A5",  // level 49, strength 3567
        "D7 D7 D7 D7 A5 A5 A5 A4",  // level 50, strength 3681
        "D7 D7 D7 D7 A5 A5 A5 A5 A5",  // level 51, strength 3867
        "D7 D7 D7 D7 A5 A5 A5 A5 A5 A5",  // level 52, strength 3991
        "D8 D8 D7 A5",  // level 53, strength 4351
        "D8 D8 D7 A5 A5",  // level 54, strength 4475
        "D8 D8 D7 A5 A5 A5 A5",  // level 55, strength 4721
        "D8 D8 D7 A5 A5 A5 A5 A5",  // level 56, strength 4845
        "D8 D8 D7 D7",  // level 57, strength 5041
        "D8 D8 D8 A5",  // level 58, strength 5246
        "D8 D8 D8 A5 A5 A5",  // level 59, strength 5493
        "D8 D8 D8 A5 A5 A5 A5",  // level 60, strength 5616
        "D8 D8 D8 D7",  // level 61, strength 5936
        "D8 D8 D8 A6 A6 A6 A6 A5",  // level 62, strength 6283
        "D8 D8 D7 D7 A6 A6 A6 A6 A6 A6",  // level 63, strength 6597
        "D8 D8 D8 A6 A6 A6 A6 A6 A6 A5",  // level 64, strength 6802
        "D8 D8 D8 D8 A6",  // level 65, strength 7090
        "D8 D8 D8 D8 A6 A6",  // level 66, strength 7349
        "D8 D8 D8 D8 A6 A6 A6",  // level 67, strength 7608
        "D8 D8 D8 D8 A6 A6 A6 A6",  // level 68, strength 7868
        "D8 D8 D8 D8 A6 A6 A6 A6 A6 A5",  // level 69, strength 8250
        "D9 D9 D8 A6",  // level 70, strength 9145
        "D9 D9 D8 A6 A6",  // level 71, strength 9405
        "D9 D9 D8 A6 A6 A6",  // level 72, strength 9664
        "D9 D9 D8 A6 A6 A6 A6 A5",  // level 73, strength 10047
        "D9 D9 D8 A6 A6 A6 A6 A6 A6",  // level 74, strength 10442
        "D9 D9 D9",  // level 75, strength 10768
        "D9 D9 D9 A6 A6",  // level 76, strength 11286
        "D9 D9 D9 A6 A6 A6",  // level 77, strength 11545
        "D9 D9 D9 A6 A6 A6 A6 A5",  // level 78, strength 11928
        "D9 D9 D9 D8",  // level 79, strength 12475
        "D9 D9 D9 A7 A7 A7 A7",  // level 80, strength 12943
        "D9 D9 D9 A7 A7 A7 A7 A6",  // level 81, strength 13203
        "D9 D9 D9 A7 A7 A7 A7 A7 A6",  // level 82, strength 13746
        "D9 D9 D9 A7 A7 A7 A7 A7 A7",  // level 83, strength 14031
        "D9 D9 D9 A7 A7 A7 A7 A7 A7 A6 A6",  // level 84, strength 14550
        "D9 D9 D9 A7 A7 A7 A7 A7 A7 A6 A6 A6",  // level 85, strength 14809
        "D9 D9 D9 D8 A7 A7 A7 A7 A7",  // level 86, strength 15195
        "D9 D9 D9 D9 A7 A7",  // level 87, strength 15445
        "D9 D9 D9 D9 A7 A7 A7",  // level 88, strength 15988
        "D9 D9 D9 D9 A7 A7 A7 A6",  // level 89, strength 16248
        "D10 D10 A7 A7 A7 A7 A7",  // level 90, strength 17791
        "D10 D10 A7 A7 A7 A7 A7 A6",  // level 91, strength 18050
        "D10 D10 A7 A7 A7 A7 A7 A7",  // level 92, strength 18335
        "D10 D10 A7 A7 A7 A7 A7 A7 A6",  // level 93, strength 18594
        "D10 D10 D9",  // level 94, strength 18661
        "D10 D10 D9 A6",  // level 95, strength 18920
        "D10 D10 D9 A7",  // level 96, strength 19205
        "D10 D10 D9 A7 A6",  // level 97, strength 19464
        "D10 D10 D9 A7 A7",  // level 98, strength 19748
        "D10 D10 D9 A7 A7 A6",  // level 99, strength 20008
        "D10 D10 D9 A7 A7 A7",  // level 100, strength 20292
    };
    return lines;
}

std::vector<EnemyMarker> ParseLayout(const std::string& line, int lineNumber) {
    std::vector<EnemyMarker> dragons;
    std::vector<EnemyMarker> archers;
    std::istringstream in(line);
    std::string token;
    while (in >> token) {
        std::int32_t level = 0;
        const char* first = token.data() + 1;
        const char* last = token.data() + token.size();
        const bool kindOk = token.size() >= 2 && (token[0] == 'D' || token[0] == 'A');
        const auto [end, ec] = kindOk ? std::from_chars(first, last, level) : std::from_chars_result{first, std::errc::invalid_argument};
        if (!kindOk || ec != std::errc{} || end != last || level < 1) {
            engine::Log::Error("Level layout " + std::to_string(lineNumber) + ": cannot read marker '" + token + "'");
            continue;
        }
        EnemyMarker m;
        m.type = token[0] == 'D' ? game::enemyType::dino : game::enemyType::archer;
        m.level = level;
        (token[0] == 'D' ? dragons : archers).push_back(m);
    }
    std::vector<EnemyMarker> out;
    for (std::size_t i = 0; i < dragons.size(); ++i) {
        dragons[i].position = RowPosition(static_cast<int>(i), static_cast<int>(dragons.size()), kDragonFrontZ);
        out.push_back(dragons[i]);
    }
    for (std::size_t i = 0; i < archers.size(); ++i) {
        archers[i].position = RowPosition(static_cast<int>(i), static_cast<int>(archers.size()), kArcherFrontZ);
        out.push_back(archers[i]);
    }
    return out;
}

void PlaceLayoutMarkers(engine::Engine& eng, engine::Node& layout, const std::string& line, int lineNumber) {
    int index = 0;
    for (const EnemyMarker& marker : ParseLayout(line, lineNumber)) {
        engine::Node* n = eng.CreateNode("Enemy" + std::to_string(index++), &layout);
        n->SetLocalPosition(marker.position);
        n->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});  // facing the player
        n->AddComponent<game::EnemyPoint>(marker.type, marker.level);
    }
}

}  // namespace content
