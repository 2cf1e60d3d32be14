#include "game/feedback/CueLog.h"

#include "engine/core/Engine.h"

namespace game {
namespace {
std::deque<CueLog::Entry>& Store() {
    static std::deque<CueLog::Entry> entries;
    return entries;
}
}  // namespace

void CueLog::Add(const std::string& cue, const std::string& clip) {
    const std::int64_t frame = engine::Engine::HasCurrent() ? engine::Engine::Current().TimeNow().frameCount : 0;
    Store().push_back({cue, clip, frame});
    if (Store().size() > kKept) Store().pop_front();
}

const std::deque<CueLog::Entry>& CueLog::Entries() { return Store(); }

void CueLog::Clear() { Store().clear(); }

}  // namespace game
