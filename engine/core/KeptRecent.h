#pragma once
// A history that keeps its `kept` most recent entries in order (a deque,
// oldest first): NextKept hands out the entry to fill for the newest one.
// Once the history is full, that is the oldest entry moved to the back, so
// its strings and other storage carry the new entry without allocating; the
// caller writes every field.
#include <cstddef>
#include <deque>
#include <utility>

namespace engine {

template <class T>
T& NextKept(std::deque<T>& entries, std::size_t kept) {
    if (entries.size() < kept) return entries.emplace_back();
    T reused = std::move(entries.front());
    entries.pop_front();
    return entries.emplace_back(std::move(reused));
}

}  // namespace engine
