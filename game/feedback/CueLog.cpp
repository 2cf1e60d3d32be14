#include "game/feedback/CueLog.h"

#include "engine/core/Engine.h"

namespace game {
namespace {
std::deque<CueLog::Entry>& Store() {
    static std::deque<CueLog::Entry> entries;
    return entries;
}
}  // namespace

void CueLog::Add(std::string_view cue, std::string_view clip) {
    const std::int64_t frame = engine::Engine::HasCurrent() ? engine::Engine::Current().TimeNow().frameCount : 0;
    std::deque<Entry>& entries = Store();
    if (entries.size() < kKept) {
        entries.push_back({std::string(cue), std::string(clip), frame});
        return;
    }
    Entry reused = std::move(entries.front());
    entries.pop_front();
    reused.cue.assign(cue);
    reused.clip.assign(clip);
    reused.frame = frame;
    entries.push_back(std::move(reused));
}

const std::deque<CueLog::Entry>& CueLog::Entries() { return Store(); }

void CueLog::Clear() { Store().clear(); }

}  // namespace game
