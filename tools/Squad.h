#pragma once
// A player squad as the saved record holds it: the levels of its dragons and
// of its archers, in board order.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct Squad {
    std::vector<std::int32_t> dragonLevels;
    std::vector<std::int32_t> archerLevels;

    std::size_t Size() const { return dragonLevels.size() + archerLevels.size(); }
    // "D5 D3 A4": dragons then archers, as the level layouts are written.
    std::string Text() const;
};

}  // namespace tools
