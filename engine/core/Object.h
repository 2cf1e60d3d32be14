#pragma once
// Base of everything that lives in a scene (nodes and components).
//
// Guarantees: every Ref<T> to an object reads as empty from the moment the
// object is destroyed (the destruction itself is deferred to the end of the
// frame), so game code tests "does it still exist" with `if (ref)`. A Ref
// never dangles: it shares a small life token with its object, not the object.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

struct ObjectLife {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False from the moment Destroy was called on the object (or an ancestor).
    bool IsAlive() const { return alive_; }
    const std::shared_ptr<ObjectLife>& Life() const { return life_; }
    // Creation order across the process; orders every deterministic pass.
    std::uint64_t InstanceId() const { return instanceId_; }

protected:
    void MarkDead() {
        alive_ = false;
        life_->alive = false;
    }

private:
    std::shared_ptr<ObjectLife> life_;
    std::uint64_t instanceId_;
    bool alive_ = true;  // life_->alive, kept beside the object for the per-frame checks
};

// Raised through the log (and then a crash) when game code dereferences an
// empty Ref: the game must test a Ref before using it.
[[noreturn]] void FailEmptyRef(const char* typeName);

// What reads like a pointer on top of a reference's Get(): the test, `->`
// and `*` (which fail loudly when empty), and comparing with a pointer.
// Shared by Ref and RefView.
template <class Self, class T>
class RefReads {
public:
    explicit operator bool() const { return Value() != nullptr; }
    T* operator->() const {
        T* p = Value();
        if (!p) FailEmptyRef(typeid(T).name());
        return p;
    }
    T& operator*() const { return *operator->(); }

    // Like the engine's fake null: a destroyed object equals null.
    friend bool operator==(const Self& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Self& a, const T* b) { return a.Get() == b; }

private:
    T* Value() const { return static_cast<const Self&>(*this).Get(); }
};

template <class T>
class Ref : public RefReads<Ref<T>, T> {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), life_(object ? object->Life() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.Get()), life_(other.Get() ? other.Get()->Life() : nullptr) {}
    Ref(const Ref&) = default;
    Ref(Ref&&) noexcept = default;
    Ref& operator=(Ref&&) noexcept = default;
    // The same object again touches no shared count (a kept reference
    // refreshed every frame mostly gets the one it has).
    Ref& operator=(const Ref& other) {
        if (life_ != other.life_) life_ = other.life_;
        ptr_ = other.ptr_;
        return *this;
    }

    T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    void Reset() { ptr_ = nullptr; life_.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

private:
    template <class U>
    friend class RefView;  // lends this reference's object without a count

    T* ptr_ = nullptr;
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace engine
