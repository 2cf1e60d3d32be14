#include "content/LevelLayouts.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/core/Log.h"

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

// Strength rises level by level (power = sum of 2^(level-1) over the markers):
// 2 at level 1, about 540 at level 40, about 2200 at level 60.
const std::vector<std::string>& LevelLayoutLines() {
    static const std::vector<std::string> lines = {
        "D1 A1",  // level 1, power 2
        "D2 A1",  // level 2, power 3
        "D2 A2",  // level 3, power 4
        "D3 A2",  // level 4, power 6
        "D3 D2 A2",  // level 5, power 8
        "D3 D2 A3",  // level 6, power 10
        "D3 D3 A3",  // level 7, power 12
        "D4 D3 A3",  // level 8, power 16
        "D4 D3 A3 A3",  // level 9, power 20
        "D4 D3 A4 A3",  // level 10, power 24
        "D4 D4 A4 A3",  // level 11, power 28
        "D4 D4 A4 A4",  // level 12, power 32
        "D4 D4 D4 A4 A4",  // level 13, power 40
        "D5 D4 D4 A4 A4",  // level 14, power 48
        "D5 D4 D4 A5 A4",  // level 15, power 56
        "D5 D5 D4 A5 A4",  // level 16, power 64
        "D5 D5 D4 D4 A5 A4",  // level 17, power 72
        "D5 D5 D4 D4 A5 A5",  // level 18, power 80
        "D5 D5 D5 D4 A5 A5",  // level 19, power 88
        "D5 D5 D5 D5 A5 A5",  // level 20, power 96
        "D5 D5 D5 D5 A5 A5 A5",  // level 21, power 112
        "D6 D5 D5 D5 A5 A5 A5",  // level 22, power 128
        "D6 D5 D5 D5 A6 A5 A5",  // level 23, power 144
        "D6 D6 D5 D5 A6 A5 A5",  // level 24, power 160
        "D6 D6 D5 D5 D5 A6 A5 A5",  // level 25, power 176
        "D6 D6 D5 D5 D5 A6 A6 A5",  // level 26, power 192
        "D6 D6 D6 D5 D5 A6 A6 A5",  // level 27, power 208
        "D6 D6 D6 D6 D5 A6 A6 A5",  // level 28, power 224
        "D6 D6 D6 D6 D5 A6 A6 A5 A5",  // level 29, power 240
        "D6 D6 D6 D6 D5 A6 A6 A6 A5",  // level 30, power 256
        "D6 D6 D6 D6 D6 A6 A6 A6 A5",  // level 31, power 272
        "D6 D6 D6 D6 D6 A6 A6 A6 A6",  // level 32, power 288
        "D6 D6 D6 D6 D6 D6 A6 A6 A6 A6",  // level 33, power 320
        "D7 D6 D6 D6 D6 D6 A6 A6 A6 A6",  // level 34, power 352
        "D7 D6 D6 D6 D6 D6 A7 A6 A6 A6",  // level 35, power 384
        "D7 D7 D6 D6 D6 D6 A7 A6 A6 A6",  // level 36, power 416
        "D7 D7 D6 D6 D6 D6 A7 A7 A6 A6",  // level 37, power 448
        "D7 D7 D7 D6 D6 D6 A7 A7 A6 A6",  // level 38, power 480
        "D7 D7 D7 D7 D6 D6 A7 A7 A6 A6",  // level 39, power 512
        "D7 D7 D7 D7 D6 D6 A7 A7 A7 A6",  // level 40, power 544
        "D7 D7 D7 D7 D7 D6 A7 A7 A7 A6",  // level 41, power 576
        "D7 D7 D7 D7 D7 D6 A7 A7 A7 A7",  // level 42, power 608
        "D7 D7 D7 D7 D7 D7 A7 A7 A7 A7",  // level 43, power 640
        "D8 D7 D7 D7 D7 D7 A7 A7 A7 A7",  // level 44, power 704
        "D8 D7 D7 D7 D7 D7 A8 A7 A7 A7",  // level 45, power 768
        "D8 D8 D7 D7 D7 D7 A8 A7 A7 A7",  // level 46, power 832
        "D8 D8 D7 D7 D7 D7 A8 A8 A7 A7",  // level 47, power 896
        "D8 D8 D8 D7 D7 D7 A8 A8 A7 A7",  // level 48, power 960
        "D8 D8 D8 D8 D7 D7 A8 A8 A7 A7",  // level 49, power 1024
        "D8 D8 D8 D8 D7 D7 A8 A8 A8 A7",  // level 50, power 1088
        "D8 D8 D8 D8 D8 D7 A8 A8 A8 A7",  // level 51, power 1152
        "D8 D8 D8 D8 D8 D7 A8 A8 A8 A8",  // level 52, power 1216
        "D8 D8 D8 D8 D8 D8 A8 A8 A8 A8",  // level 53, power 1280
        "D9 D8 D8 D8 D8 D8 A8 A8 A8 A8",  // level 54, power 1408
        "D9 D8 D8 D8 D8 D8 A9 A8 A8 A8",  // level 55, power 1536
        "D9 D9 D8 D8 D8 D8 A9 A8 A8 A8",  // level 56, power 1664
        "D9 D9 D8 D8 D8 D8 A9 A9 A8 A8",  // level 57, power 1792
        "D9 D9 D9 D8 D8 D8 A9 A9 A8 A8",  // level 58, power 1920
        "D9 D9 D9 D9 D8 D8 A9 A9 A8 A8",  // level 59, power 2048
        "D9 D9 D9 D9 D8 D8 A9 A9 A9 A8",  // level 60, power 2176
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

}  // namespace content
