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
// README "Balance report"): 16 at level 1, about 3400 at level 40, 11600 at
// level 60; it jumps with the squad where a summon makes a new dragon level
// (24, 54). From level 12 each layout holds at least one enemy dragon of the
// squad's best dragon level less one, more of that level or the one below,
// and archers of its best archer level less three (and less four), about 70%
// of the strength in dragons, at most twelve units. (A team of dragons two
// levels below alone lets the weaker squad, one level lower, pick them off
// one by one.)
//
// Levels 90..100 do not follow the model's dragon 12. The model makes it at
// 90 from a dragon-11 card saved for since level 54 (110 diamonds), which
// doubles its squad at once; a player who spends diamonds as they come (the
// autoplayer summons the lowest card where a kind has one slot free) has no
// dragon 12 and plays on with about 25,000 (D11 D8 D7 ... A10 A8 A7 ...),
// growing by a few hundred a level, since the 1.5x price rise caps what a
// level's coins buy. Layouts built for the doubled squad (34,000 and up)
// were a wall there. These rise gently from 21,200 to 24,400: dragon 11,
// a pair of dragons 7 to 9, and level-8 archers (with a level-7 or 6 one).
// Each was fought against the model's weaker squads of 90 to 100 (lost,
// but for two of them at 97 and 99) and the autoplayer's squads of levels
// 86 to 100 from three runs (won, but for two to seven of forty); a crowd of
// level-7 archers instead lets the weaker squad's dragon 11 through.
//
// Levels 72..89 do not follow the model's dragon 11 either. The model makes
// it at 72; a player who keeps a full board of mixed levels (the autoplayer)
// holds dragon 10, 9 and 8 there and reaches dragon 11 only at 81 to 90.
// A second dragon 10, or dragon 10 and two dragon 9s behind a crowd of
// level-6 and 7 archers, was a wall for that squad (four losses in
// a row at 73) though its strength was 1.1 to 1.3 times the layout's: the
// strength sum undervalues a crowd of archers shooting from behind their
// dragons. So 72..78 are dragon 10, 9 and 8 with four to seven level-7
// archers (15,000 to 16,600), and 79..89 dragon 10 and three dragon 9s with
// at most four archers of level 5 to 7 (18,300 to 20,500); the weaker
// squad's lone dragon 10 still loses to either. The layouts pay other
// takings than the ones they replace (the guaranteed takings follow the
// enemy's health), so the starting prices of 73..79, 88 and 91 in
// content/UnitRows.cpp were moved to keep every one of the model's
// purchases, and with them its squads and pace, as they were.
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
        "D5 D5 D5 A3 A3 A3 A3 A3 A3 A3 A2 A2",  // level 13, strength 775
        "D5 D5 D5 D4 A3 A3 A3 A3 A3 A2 A2",  // level 14, strength 806
        "D5 D5 D5 D4 A3 A3 A3 A3 A3 A3 A3 A2",  // level 15, strength 851
        "D5 D5 D4 D4 D4 D4 A3 A3 A3 A3 A3 A3",  // level 16, strength 892
        "D5 D5 D5 D5 A3 A3 A3 A3 A3 A3 A3",  // level 17, strength 933
        "D6 D6 D5 A3 A3 A3 A3",  // level 18, strength 1075
        "D6 D5 D5 D5 A3 A3 A3 A3 A3 A3 A3 A2",  // level 19, strength 1151
        "D6 D6 D5 D5 A3 A3 A3 A2",  // level 20, strength 1243
        "D6 D6 D5 D5 A3 A3 A3 A3 A3 A3 A3 A3",  // level 21, strength 1372
        "D6 D6 D5 D5 D5 A3 A3 A3 A3 A3 A2",  // level 22, strength 1483
        "D6 D6 D6 D5 A3 A3 A3 A3 A3 A3 A3 A3",  // level 23, strength 1578
        "D7 D6 D6 D6 D6",  // level 24, strength 2369
        "D7 D6 D6 D6 D6 A3",  // level 25, strength 2397
        "D7 D7 D7",  // level 26, strength 2438
        "D7 D7 D7 A3 A3 A3 A2",  // level 27, strength 2536
        "D7 D7 D7 A3 A3 A3 A3 A3",  // level 28, strength 2580
        "D7 D7 D7 A3 A3 A3 A3 A3 A3 A3",  // level 29, strength 2637
        "D7 D7 D7 A3 A3 A3 A3 A3 A3 A3 A3 A2",  // level 30, strength 2678
        "D7 D6 D6 D6 D6 D6",  // level 31, strength 2758
        "D7 D7 D6 D6 D6",  // level 32, strength 2792
        "D7 D7 D7 A4 A4 A4 A4 A4 A4 A4 A3",  // level 33, strength 2887
        "D7 D7 D7 A4 A4 A4 A4 A4 A4 A4 A4 A3",  // level 34, strength 2947
        "D7 D7 D7 D6 A4 A4 A4 A3",  // level 35, strength 3036
        "D7 D6 D6 D6 D6 D6 A4 A4 A4 A4 A4 A4",  // level 36, strength 3118
        "D7 D7 D7 D6 A4 A4 A4 A4 A4 A4",  // level 37, strength 3188
        "D7 D7 D7 D6 A4 A4 A4 A4 A4 A4 A4 A3",  // level 38, strength 3276
        "D7 D7 D7 D6 A4 A4 A4 A4 A4 A4 A4 A4",  // level 39, strength 3308
        "D7 D7 D7 D6 D6 A4 A4 A4",  // level 40, strength 3396
        "D8 D7 D7 A4 A4 A4 A4 A4 A4 A4 A4 A3",  // level 41, strength 3842
        "D8 D8 A4 A4 A4 A4 A4 A4 A4 A4 A3 A3",  // level 42, strength 3953
        "D8 D7 D7 D7 A4",  // level 43, strength 4206
        "D8 D8 D7 A4 A4 A3",  // level 44, strength 4377
        "D8 D8 D7 A4 A4 A4 A4 A4 A4",  // level 45, strength 4588
        "D8 D8 D7 A4 A4 A4 A4 A4 A4 A4 A4 A3",  // level 46, strength 4737
        "D8 D8 D7 D7",  // level 47, strength 5041
        "D8 D8 D7 A5 A5 A5 A5 A5 A5 A5 A5 A4",  // level 48, strength 5275
        "D8 D8 D7 D7 A5 A5 A5 A5 A5",  // level 49, strength 5657
        "D8 D8 D8 A5 A5 A5 A5 A5 A5 A4",  // level 50, strength 5923
        "D8 D8 D8 A5 A5 A5 A5 A5 A5 A5 A5 A4",  // level 51, strength 6170
        "D8 D8 D7 D7 D7 A5 A5 A5 A5 A5",  // level 52, strength 6470
        "D8 D8 D8 D7 A5 A5 A5 A5 A5 A5 A5",  // level 53, strength 6799
        "D9 D9 D8 A5 A5 A5 A5 A5 A5 A5 A5 A4",  // level 54, strength 9933
        "D9 D8 D8 D8 D8",  // level 55, strength 10420
        "D9 D8 D8 D8 D8 A5",  // level 56, strength 10543
        "D9 D9 D9 A5 A5",  // level 57, strength 11014
        "D9 D9 D9 A5 A5 A5 A4",  // level 58, strength 11198
        "D9 D9 D9 A5 A5 A5 A5 A5",  // level 59, strength 11384
        "D9 D9 D9 A5 A5 A5 A5 A5 A5 A5",  // level 60, strength 11631
        "D9 D9 D9 A5 A5 A5 A5 A5 A5 A5 A5 A4",  // level 61, strength 11814
        "D9 D8 D8 D8 D8 D8",  // level 62, strength 12127
        "D9 D9 D9 A6 A6 A6 A6 A6 A6 A6",  // level 63, strength 12583
        "D9 D9 D9 A6 A6 A6 A6 A6 A6 A6 A6",  // level 64, strength 12842
        "D9 D9 D9 A6 A6 A6 A6 A6 A6 A6 A6 A5",  // level 65, strength 12965
        "D9 D9 D9 D8 A6 A6 A6 A5",  // level 66, strength 13376
        "D9 D9 D9 D8 A6 A6 A6 A6 A5",  // level 67, strength 13636
        "D9 D9 D9 D8 A6 A6 A6 A6 A6 A5",  // level 68, strength 13895
        "D9 D9 D9 D8 A6 A6 A6 A6 A6 A6 A6",  // level 69, strength 14290
        "D9 D9 D9 D8 A6 A6 A6 A6 A6 A6 A6 A6",  // level 70, strength 14550
        "D9 D9 D9 D9 A6 A5",  // level 71, strength 14739
        "D10 D9 D8 A7 A7 A7 A7",  // level 72, strength 15008
        "D10 D9 D8 A7 A7 A7 A7 A6",  // level 73, strength 15267
        "D10 D9 D8 A7 A7 A7 A7 A7",  // level 74, strength 15552
        "D10 D9 D8 A7 A7 A7 A7 A7 A6",  // level 75, strength 15811
        "D10 D9 D8 A7 A7 A7 A7 A7 A7",  // level 76, strength 16096
        "D10 D9 D8 A7 A7 A7 A7 A7 A7 A6",  // level 77, strength 16355
        "D10 D9 D8 A7 A7 A7 A7 A7 A7 A7",  // level 78, strength 16640
        "D10 D9 D9 D9",  // level 79, strength 18303
        "D10 D9 D9 D9 A5",  // level 80, strength 18427
        "D10 D9 D9 D9 A6",  // level 81, strength 18563
        "D10 D9 D9 D9 A6 A5",  // level 82, strength 18686
        "D10 D9 D9 D9 A6 A6",  // level 83, strength 18822
        "D10 D9 D9 D9 A6 A6 A6",  // level 84, strength 19081
        "D10 D9 D9 D9 A7 A6 A6",  // level 85, strength 19366
        "D10 D9 D9 D9 A7 A7 A6",  // level 86, strength 19650
        "D10 D9 D9 D9 A7 A7 A7",  // level 87, strength 19935
        "D10 D9 D9 D9 A7 A7 A7 A6",  // level 88, strength 20194
        "D10 D9 D9 D9 A7 A7 A7 A7",  // level 89, strength 20479
        "D11 A8 A8 A8 A8 A7 A6",  // level 90, strength 21181
        "D11 A8 A8 A8 A8 A7 A7",  // level 91, strength 21466
        "D11 D7 D7 A8 A8 A8 A7 A6",  // level 92, strength 21668
        "D11 D7 D7 A8 A8 A8 A7 A7",  // level 93, strength 21953
        "D11 D8 D7 A8 A8 A8 A7 A6",  // level 94, strength 22563
        "D11 D7 D7 A8 A8 A8 A8 A7 A6",  // level 95, strength 22806
        "D11 D8 D7 A8 A8 A8 A7 A7",  // level 96, strength 22847
        "D11 D7 D7 A8 A8 A8 A8 A7 A7",  // level 97, strength 23091
        "D11 D9 D7 A8 A8 A8",  // level 98, strength 23641
        "D11 D9 D7 A8 A8 A8 A6",  // level 99, strength 23900
        "D11 D9 D7 A8 A8 A8 A7 A6",  // level 100, strength 24444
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
