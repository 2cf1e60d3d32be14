// What this emscripten's libc++ (LLVM 14) lacks of C++20 and the game uses:
// std::atomic<std::shared_ptr<T>>, std::bit_cast, and std::to_chars /
// std::from_chars for floating-point numbers. Included ahead of every source of the browser
// build only (-include); nothing here is seen by the native build.
//
// Guarantees: the same results as the standard's versions for what the game
// asks of them. to_chars(float) gives the shortest text that reads back as
// the same float (as the standard's does; the exponent may be spelt
// "1e+10" where the standard writes "1e10"); from_chars(double) parses the
// decimal forms ("1.5", "-2e3", "inf", "nan"), never a '+', leading space or
// "0x" (as the standard's); a number out of range leaves the value alone and
// says result_out_of_range. The atomic shared pointer takes a lock (its
// is_lock_free() is false, as libstdc++'s is).
#pragma once
#include <atomic>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <version>

namespace std {

#ifndef __cpp_lib_bit_cast
// The compiler's own, which the standard's is in newer libc++.
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

#ifndef __cpp_lib_atomic_shared_ptr
template <class T>
struct atomic<shared_ptr<T>> {
    using value_type = shared_ptr<T>;
    static constexpr bool is_always_lock_free = false;

    atomic() noexcept = default;
    atomic(shared_ptr<T> desired) noexcept : value(std::move(desired)) {}
    atomic(const atomic&) = delete;
    atomic& operator=(const atomic&) = delete;

    bool is_lock_free() const noexcept { return false; }
    shared_ptr<T> load(memory_order = memory_order_seq_cst) const noexcept {
        lock_guard<mutex> lock(guard);
        return value;
    }
    operator shared_ptr<T>() const noexcept { return load(); }
    void store(shared_ptr<T> desired, memory_order = memory_order_seq_cst) noexcept {
        lock_guard<mutex> lock(guard);
        value.swap(desired);
    }
    void operator=(shared_ptr<T> desired) noexcept { store(std::move(desired)); }
    shared_ptr<T> exchange(shared_ptr<T> desired, memory_order = memory_order_seq_cst) noexcept {
        lock_guard<mutex> lock(guard);
        value.swap(desired);
        return desired;
    }
    bool compare_exchange_strong(shared_ptr<T>& expected, shared_ptr<T> desired,
                                 memory_order = memory_order_seq_cst) noexcept {
        shared_ptr<T> previous;  // released after the lock, never under it
        lock_guard<mutex> lock(guard);
        if (value == expected && !value.owner_before(expected) && !expected.owner_before(value)) {
            previous = std::move(value);
            value = std::move(desired);
            return true;
        }
        expected = value;
        return false;
    }
    bool compare_exchange_strong(shared_ptr<T>& expected, shared_ptr<T> desired, memory_order,
                                 memory_order) noexcept {
        return compare_exchange_strong(expected, std::move(desired));
    }
    bool compare_exchange_weak(shared_ptr<T>& expected, shared_ptr<T> desired,
                               memory_order = memory_order_seq_cst) noexcept {
        return compare_exchange_strong(expected, std::move(desired));
    }
    bool compare_exchange_weak(shared_ptr<T>& expected, shared_ptr<T> desired, memory_order,
                               memory_order) noexcept {
        return compare_exchange_strong(expected, std::move(desired));
    }

private:
    mutable mutex guard;
    shared_ptr<T> value;
};
#endif

#if _LIBCPP_VERSION < 14000
inline to_chars_result to_chars(char* first, char* last, float value) {
    char text[64];
    int length = 0;
    // The shortest of the %g spellings that reads back as the same float.
    for (int digits = 1; digits <= 9; ++digits) {
        length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (!std::isfinite(value) || std::strtof(text, nullptr) == value) break;
    }
    if (length < 0 || length > last - first) return {last, errc::value_too_large};
    std::memcpy(first, text, static_cast<size_t>(length));
    return {first + length, errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const bool startsWell = p != last && (('0' <= *p && *p <= '9') || *p == '.' || *p == 'i' || *p == 'I' ||
                                          *p == 'n' || *p == 'N');
    if (!startsWell) return {first, errc::invalid_argument};
    // strtod reads a hexadecimal "0x..."; from_chars reads its "0" alone.
    const bool hex = p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
    const string text(first, hex ? p + 1 : last);
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0.0)) return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc()};
}
#endif

}  // namespace std
