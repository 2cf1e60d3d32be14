/*
 * Reads a config value's text as a number or a truth value, falling back to 0 or false.
 */
#include "platform/firebase/ConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace platform {

std::int64_t ConfigValue::LongValue() const {
    std::int64_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars takes no leading plus; "+12" gives 12, while "12a" leaves a rest and gives 0, as
    // does overflow.
    if (begin != end && *begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && ptr == end ? value : 0;
}

bool ConfigValue::BooleanValue() const {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "1" || lower == "true" || lower == "t" || lower == "yes" || lower == "y" || lower == "on";
}

}  // namespace platform
