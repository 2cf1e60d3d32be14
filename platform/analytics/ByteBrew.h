#pragma once
// ByteBrew: initialisation (reported done by its initialised flag once the
// service's latency has passed) and custom events with or without a text
// map. An event sent before the SDK is initialised is dropped with a warning,
// as the SDK does.
#include <string>
#include <utility>
#include <vector>

#include "platform/common/ServiceTask.h"

namespace platform {

class ByteBrew {
public:
    using TextMap = std::vector<std::pair<std::string, std::string>>;

    static void InitializeByteBrew();
    static bool IsByteBrewInitialized();
    static void NewCustomEvent(const std::string& name);
    static void NewCustomEvent(const std::string& name, const TextMap& parameters);

    int initializeCalls = 0;

private:
    ServiceTask<bool> initialization;
};

}  // namespace platform
