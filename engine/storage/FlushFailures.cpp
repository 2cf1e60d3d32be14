/*
 * Logs a flush failure only when its cause is new to a set, which a success empties, announcing
 * the recovery if it held anything.
 */
#include "engine/storage/FlushFailures.h"

#include "engine/core/Log.h"

namespace engine {

void FlushFailures::Report(const std::string& cause, const std::string& message) {
    if (reported.insert(cause).second) Log::Error(message);
}

void FlushFailures::Succeeded(const std::string& message) {
    if (!reported.empty()) Log::Info(message);
    reported.clear();
}

void FlushFailures::NotOpen(const std::string& message) {
    if (saidNotOpen) return;
    saidNotOpen = true;
    Log::Error(message);
}

}  // namespace engine
