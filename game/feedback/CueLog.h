#pragma once
// What the sound effects played, across scenes: the most recent cues with
// the clip each one played and the frame it played in. Cues that played
// nothing (sounds off, an empty clip set) are not in it.
#include <cstdint>
#include <deque>
#include <string>

namespace game {

class CueLog {
public:
    struct Entry {
        std::string cue;
        std::string clip;
        std::int64_t frame = 0;
    };
    static constexpr std::size_t kKept = 200;

    static void Add(const std::string& cue, const std::string& clip);
    static const std::deque<Entry>& Entries();
    static void Clear();
};

}  // namespace game
