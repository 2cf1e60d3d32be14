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
    // From a Ref that may be a temporary: a live object's life block is the
    // object's own, a destroyed one's is not kept.
    RefView(const Ref<T>& ref) : ptr_(ref.Get()), life_(ptr_ ? ptr_->Life().get() : nullptr) {}
    RefView(const RefView&) = delete;
    RefView& operator=(const RefView&) = delete;

    // Re-pointed between calls to what a Ref the caller keeps refers to (a
    // Ref to a destroyed object gives a view that reads as empty).
    void Set(const Ref<T>& ref) {
        ptr_ = ref.ptr_;
        life_ = ref.life_.get();
    }

    T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    operator Ref<T>() const { return Ref<T>(Get()); }

private:
    T* ptr_ = nullptr;
    const ObjectLife* life_ = nullptr;
};

}  // namespace engine
