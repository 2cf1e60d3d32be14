/*
 * Holds the non-template half of the JSON reader and writer. For writing, floats pass through
 * FloatForJson while the tree is built, and Dump turns the finished tree into text. For reading,
 * Parse supplies the tree, and KindName and DumpForMessage help word the errors for values that do
 * not fit.
 */
#include "engine/storage/JsonRecord.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine::json_record_detail {

double FloatForJson(float value) {
    char buffer[64];
    // Widened directly, 0.1f would print as 0.10000000149011612; by way of the text "0.1" it
    // prints as 0.1. to_chars writes no terminator, so one byte is kept back for the one strtod
    // needs.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    if (ec != std::errc()) return static_cast<double>(value);
    *end = '\0';
    const double shortest = std::strtod(buffer, nullptr);
    // Reading goes text -> double -> float; keep the exact value if that
    // double rounding would ever land on a neighbouring float.
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

const char* KindName(const Json& value) {
    // Integers have a signed and an unsigned value_t; this test covers both, which the switch
    // below would call unknown.
    if (value.is_number_integer()) return "an integer";
    if (value.is_number_float()) return "a fractional number";
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        default: return "an unknown value";
    }
}

std::string DumpForMessage(const Json& value) {
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    constexpr std::size_t kMax = 60;
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

std::string Dump(const Json& value) {
    try {
        // The strict dump comes first, so the warning appears only when bytes really get replaced.
        return value.dump();
    } catch (const Json::type_error&) {
        Log::Warning("JsonRecord: a string field is not valid UTF-8; invalid bytes written as U+FFFD");
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

void WarnNonFinite(std::string_view path) {
    Log::Warning("JsonRecord: key '" + std::string(path) + "' is not a finite number; written as null");
}

JsonReadResult Parse(std::string_view text, Json& out) {
    try {
        out = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // Caught ahead of its base class below, which takes the rest, such as out_of_range for
        // 1e999.
        return {JsonReadStatus::Error, std::string("broken JSON: ") + e.what()};
    } catch (const Json::exception& e) {
        return {JsonReadStatus::Error, std::string("unreadable JSON: ") + e.what()};
    }
    if (out.is_null()) return {JsonReadStatus::Null, "the document is null"};
    return {};
}

}  // namespace engine::json_record_detail
