#pragma once
// Reads the local event store ("analytics.db") for the developer's view of
// what the game sent: rows in store order (oldest first), optionally filtered
// by service, event name and session (bound as values, never spliced into
// SQL), and a count per service and name. Never writes: the file is opened
// read-only, and a missing, corrupt or foreign file gives an error text.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/StoredEvent.h"

namespace platform {

struct EventFilter {
    std::optional<std::string> service;
    std::optional<std::string> name;
    std::optional<std::int64_t> session;
    std::optional<std::int64_t> tail;  // only the newest N (still printed oldest first)
};

struct EventCount {
    std::string service;
    std::string name;
    std::int64_t count = 0;
};

class EventLogReader {
public:
    // Empty `error` on success.
    static std::vector<StoredEvent> Read(const std::filesystem::path& file, const EventFilter& filter,
                                         std::string& error);
    static std::vector<EventCount> Summary(const std::filesystem::path& file, const EventFilter& filter,
                                           std::string& error);
};

}  // namespace platform
