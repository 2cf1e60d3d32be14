#pragma once
// A Remote Config value with its source and its readings.
#include <cstdint>
#include <string>

namespace platform {

enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

struct ConfigValue {
    ValueSource source = ValueSource::StaticValue;
    std::string text;

    // The text as a whole 64-bit integer; 0 when it is not one.
    std::int64_t LongValue() const;
    // "1", "true", "t", "yes", "y" and "on" (any case) are true; all else false.
    bool BooleanValue() const;
    const std::string& StringValue() const { return text; }
};

}  // namespace platform
