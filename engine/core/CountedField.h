#pragma once
// A public field whose writes are counted. Caches of what such fields feed
// (a collider's shape, a ray cast's layers) compare one counter to know that
// nothing was written anywhere, instead of reading every field again.
//
// Reads convert to `const T&` (members through Get()); writes are whole
// values (`field = value`) and count even when the value is the same.
#include <cstdint>

namespace engine {

template <class T, std::uint64_t& Writes>
class CountedField {
public:
    CountedField() = default;
    CountedField(const T& v) : value(v) {}  // NOLINT: reads like the plain field it stands for
    CountedField(const CountedField&) = default;
    CountedField& operator=(const T& v) {
        value = v;
        ++Writes;
        return *this;
    }
    CountedField& operator=(const CountedField& other) { return *this = other.value; }

    operator const T&() const { return value; }  // NOLINT: reads like the plain field
    const T& Get() const { return value; }

private:
    T value{};
};

}  // namespace engine
