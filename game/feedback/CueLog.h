#pragma once
// What the sound effects played, across scenes: the most recent cues with
// the clip each one played and the frame it played in. Cues that played
// nothing (sounds off, an empty clip set) are not in it. Once full, a cue
// is logged into the oldest entry's storage: no allocation per sound.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace game {

class CueLog {
public:
    struct Entry {
        std::string cue;
        std::string clip;
        std::int64_t frame = 0;
    };
    static constexpr std::size_t kKept = 200;

    static void Add(std::string_view cue, std::string_view clip);
    static const std::deque<Entry>& Entries();
    static void Clear();
};

}  // namespace game
