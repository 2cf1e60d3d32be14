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
// README "Balance report"): 16 at level 1, about 3000 at level 40, about
// 4500 at level 60.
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
        "D5 D5 D5 A5 A4",  // level 12, strength 734
        "D6 D5 D5 A4",  // level 13, strength 816
        "D6 D6 A5",  // level 14, strength 901
        "D6 D5 D5 A5 A4",  // level 15, strength 939
        "D6 D6 D5 A4",  // level 16, strength 1021
        "D6 D6 D5 A5 A5",  // level 17, strength 1208
        "D6 D6 D5 D5 A4 A4",  // level 18, strength 1265
        "D6 D6 D5 D5 A5 A4",  // level 19, strength 1328
        "D6 D6 D6 A5 A5",  // level 20, strength 1414
        "D6 D6 D6 D5 A4 A4",  // level 21, strength 1470
        "D6 D6 D6 A6 A5",  // level 22, strength 1550
        "D6 D6 D6 D5 A5 A5",  // level 23, strength 1597
        "D6 D6 D6 A6 A6",  // level 24, strength 1685
        "D6 D6 D6 D6 A5 A5",  // level 25, strength 1802
        "D7 D6 D6 A5 A5",  // level 26, strength 1837
        "D6 D6 D6 D6 A6 A5",  // level 27, strength 1938
        "D7 D6 D6 A6 A5",  // level 28, strength 1973
        "D6 D6 D6 D6 A6 A6",  // level 29, strength 2074
        "D7 D6 D6 A6 A6",  // level 30, strength 2109
        "D7 D6 D6 D6 A5 A5",  // level 31, strength 2226
        "D6 D6 D6 D6 D6 A6 A5",  // level 32, strength 2327
        "D6 D6 D6 D6 D6 A6 A6",  // level 33, strength 2463
        "D7 D6 D6 D6 D6 A5 A5",  // level 34, strength 2615
        "D7 D7 D6 D6 A5 A5",  // level 35, strength 2650
        "D7 D6 D6 D6 D6 A6 A5",  // level 36, strength 2751
        "D7 D7 D6 D6 A6 A5",  // level 37, strength 2786
        "D7 D6 D6 D6 D6 A6 A6",  // level 38, strength 2887
        "D7 D6 D6 D6 D6 A6 A6 A5",  // level 39, strength 3010
        "D7 D7 D6 D6 D6 A5 A5",  // level 40, strength 3039
        "D7 D6 D6 D6 D6 A6 A6 A6",  // level 41, strength 3146
        "D7 D7 D6 D6 D6 A5 A5 A5",  // level 42, strength 3162
        "D7 D7 D6 D6 D6 A6 A5",  // level 43, strength 3175
        "D7 D7 D6 D6 D6 A6 A5 A5",  // level 44, strength 3298
        "D7 D7 D6 D6 D6 A6 A6",  // level 45, strength 3311
        "D7 D6 D6 D6 D6 D6 A6 A6 A5",  // level 46, strength 3399
        "D7 D6 D6 D6 D6 D6 A6 A6 A6",  // level 47, strength 3535
        "D7 D7 D6 D6 D6 D6 A5 A5 A5",  // level 48, strength 3551
        "D7 D7 D6 D6 D6 D6 A6 A5 A5",  // level 49, strength 3687
        "D7 D7 D7 D6 D6 A6 A5 A5",  // level 50, strength 3722
        "D7 D7 D6 D6 D6 D6 A6 A6 A5",  // level 51, strength 3823
        "D7 D7 D7 D6 D6 A6 A6 A5",  // level 52, strength 3858
        "D7 D7 D6 D6 D6 D6 A6 A6 A5 A5",  // level 53, strength 3947
        "D7 D7 D6 D6 D6 D6 A6 A6 A6 A5",  // level 54, strength 4083
        "D7 D7 D7 D6 D6 D6 A5 A5 A5 A5",  // level 55, strength 4098
        "D7 D7 D6 D6 D6 D6 A6 A6 A6 A6",  // level 56, strength 4218
        "D7 D7 D7 D6 D6 D6 A6 A5 A5 A5",  // level 57, strength 4234
        "D7 D7 D7 D6 D6 D6 A6 A6 A5 A5",  // level 58, strength 4370
        "D7 D7 D7 D6 D6 D6 A6 A6 A6 A5",  // level 59, strength 4506
        "D7 D7 D7 D7 D6 D6 A5 A5 A5 A5",  // level 60, strength 4522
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
