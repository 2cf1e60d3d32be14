/*
 * Keeps the recent sound cues, each with its clip and frame, in one deque that Add, Entries and
 * Clear share.
 */
#include "game/feedback/CueLog.h"

#include "engine/core/Engine.h"
#include "engine/core/KeptRecent.h"

namespace game {
namespace {
std::deque<CueLog::Entry>& Store() {
    static std::deque<CueLog::Entry> entries;
    return entries;
}
}  // namespace

void CueLog::Add(std::string_view cue, std::string_view clip) {
    // Without a current engine the frame is 0, so a cue can still be logged.
    const std::int64_t frame = engine::Engine::HasCurrent() ? engine::Engine::Current().TimeNow().frameCount : 0;
    Entry& entry = engine::NextKept(Store(), kKept);
    entry.cue.assign(cue);
    entry.clip.assign(clip);
    entry.frame = frame;
}

const std::deque<CueLog::Entry>& CueLog::Entries() { return Store(); }

void CueLog::Clear() { Store().clear(); }

}  // namespace game
