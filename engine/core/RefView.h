#pragma once
// A reference handed to a callback for the length of the call: it reads like
// a Ref (empty once the object is destroyed) but shares no count, so handing
// one over touches nothing but two pointers.
//
// Valid while its object, or some Ref to it, still exists: the engine hands
// one over only while it holds such a Ref itself. It cannot be copied, so it
// cannot outlive the call by accident; to keep the object, take a Ref
// (`Ref<T> kept = view;`), which then counts like any other.
#include "engine/core/Object.h"

namespace engine {

template <class T>
class RefView : public RefReads<RefView<T>, T> {
public:
    RefView() = default;
    RefView(std::nullptr_t) {}
    RefView(T* object) : ptr_(object), life_(object ? object->Life().get() : nullptr) {}
    RefView(const Ref<T>& ref) : ptr_(ref.Get()), life_(ptr_ ? ptr_->Life().get() : nullptr) {}
    RefView(const RefView&) = delete;
    RefView& operator=(const RefView&) = delete;

    // Re-pointed between calls by an owner that holds a Ref to `object`
    // (`life` is the object's Life(), read while it was alive).
    void Set(T* object, const ObjectLife* life) {
        ptr_ = object;
        life_ = life;
    }

    T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    operator Ref<T>() const { return Ref<T>(Get()); }

private:
    T* ptr_ = nullptr;
    const ObjectLife* life_ = nullptr;
};

}  // namespace engine
