/*
 * Spells a squad as one line, dragons before archers: dragon level 2 with archer levels 7 and 1
 * gives "D2 A7 A1".
 */
#include "tools/Squad.h"

namespace tools {

std::string Squad::Text() const {
    std::string out;
    auto add = [&out](char kind, std::int32_t level) {
        if (!out.empty()) out += ' ';
        out += kind;
        out += std::to_string(level);
    };
    for (std::int32_t level : dragonLevels) add('D', level);
    for (std::int32_t level : archerLevels) add('A', level);
    return out.empty() ? "-" : out;
}

}  // namespace tools
