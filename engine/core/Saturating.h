#pragma once
// Integer arithmetic that stops at the type's limits instead of wrapping
// (signed overflow is undefined behaviour in C++). For values that come from
// stored records, which a damaged or edited file may push to the extremes.
#include <limits>
#include <type_traits>
#include <utility>

namespace engine {

template <class T>
constexpr T SaturatingAdd(T a, T b) {
    static_assert(std::is_integral_v<T>, "integers only");
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// `value` in T's range, or the nearer of T's limits.
template <class T, class U>
constexpr T SaturatingCast(U value) {
    static_assert(std::is_integral_v<T> && std::is_integral_v<U>, "integers only");
    if (std::cmp_less(value, std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (std::cmp_greater(value, std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

}  // namespace engine
