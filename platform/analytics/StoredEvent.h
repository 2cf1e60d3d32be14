#pragma once
// One event that a stand-in service accepted, as the local event store keeps it.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

struct StoredEvent {
    std::int64_t sequence = 0;   // assigned by the store, rising
    std::int64_t wallTimeMs = 0; // milliseconds since the Unix epoch
    double gameTime = 0.0;       // the game clock when it was accepted
    std::string service;         // "firebase", "bytebrew" or "solarengine"
    std::string name;
    nlohmann::ordered_json params;  // an object, or null for an event without parameters
    std::int64_t session = 0;    // the n-th run that opened the store
};

}  // namespace platform
