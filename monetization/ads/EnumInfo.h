#pragma once
// Declared values and identifiers of the library's enumerations, in order of
// numeric value, so that names (for events, logs and the snapshot) and
// positions (for per-type counters) come from one list per enumeration.
//
// A specialisation provides `static constexpr std::array<std::pair<E, const
// char*>, N> entries`, sorted by value. Lookups are linear: the lists are tiny.
#include <array>
#include <string>
#include <utility>

namespace monetization {

template <class E>
struct EnumInfo;  // specialised next to each enumeration

template <class E>
constexpr int EnumPosition(E value) {
    int index = 0;
    for (const auto& [v, name] : EnumInfo<E>::entries) {
        if (v == value) return index;
        ++index;
    }
    return -1;
}

// The identifier of a declared value; "" for a value that is not declared.
template <class E>
std::string EnumName(E value) {
    for (const auto& [v, name] : EnumInfo<E>::entries) {
        if (v == value) return name;
    }
    return "";
}

// The declared value with this identifier, or `fallback`.
template <class E>
E EnumFromName(const std::string& text, E fallback) {
    for (const auto& [v, name] : EnumInfo<E>::entries) {
        if (text == name) return v;
    }
    return fallback;
}

template <class E>
constexpr int EnumCount() {
    return static_cast<int>(EnumInfo<E>::entries.size());
}

}  // namespace monetization
