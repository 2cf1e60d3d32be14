/*
 * Maps icon names to code points through one fixed table, and sprite ids to icon names.
 * IconForSprite tries the id as an icon name through IconIndex, then a short alias list, and
 * returns an empty string when neither has it.
 */
#include "render/IconGlyphs.h"

#include <algorithm>
#include <utility>

namespace render {

const std::vector<IconGlyph>& IconTable() {
    // Built once, on the first call, so the returned reference stays valid; the names are views of
    // string literals and own no storage.
    static const std::vector<IconGlyph> table = {
        {"auto-fix", 0xF068},        {"bullseye", 0xF5DD},          {"cards", 0xF638},
        {"check", 0xF12C},           {"close", 0xF156},             {"coin", 0xF178},
        {"crown", 0xF1A5},           {"diamond", 0xF1C8},           {"emoticon-sad", 0xF1F8},
        {"fire", 0xF238},            {"flash", 0xF241},             {"gift", 0xF2A1},
        {"hand-pointing-right", 0xF2C7}, {"lock", 0xF33E},          {"music-note", 0xF387},
        {"music-note-off", 0xF38A},  {"play-circle", 0xF40C},       {"settings", 0xF493},
        {"star", 0xF4CE},            {"star-outline", 0xF4D2},      {"sword", 0xF4E5},
        {"timer-sand", 0xF51F},      {"toggle-switch", 0xF521},     {"toggle-switch-off", 0xF522},
        {"trophy", 0xF538},          {"vibrate", 0xF566},           {"volume-high", 0xF57E},
        {"volume-off", 0xF581},
    };
    return table;
}

// A linear scan with an exact, case-sensitive match.
std::optional<std::size_t> IconIndex(std::string_view name) {
    const auto& table = IconTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].name == name) return i;
    }
    return std::nullopt;
}

std::string IconForSprite(std::string_view spriteId) {
    if (spriteId.empty()) return "";
    // This tests whether an index exists, not its value, so "auto-fix" at index 0 counts as found.
    // "coin" returns itself; "icon-ad-loading" is no icon name and goes on to the aliases, giving
    // "timer-sand".
    if (IconIndex(spriteId)) return std::string(spriteId);
    // Every ad badge, the hot offer's too (it is paid by a video as well), is
    // a play mark: a video to watch. The loading look is an hourglass.
    static const std::pair<std::string_view, std::string_view> aliases[] = {
        {"icon-ad-video", "play-circle"},   {"icon-ad-dragon", "play-circle"}, {"icon-ad-archer", "play-circle"},
        {"icon-ad-loading", "timer-sand"}, {"icon-hot-dragon", "play-circle"}, {"icon-hot-archer", "play-circle"},
    };
    const auto* hit = std::find_if(std::begin(aliases), std::end(aliases),
                                   [&](const auto& a) { return a.first == spriteId; });
    return hit == std::end(aliases) ? "" : std::string(hit->second);
}

}  // namespace render
