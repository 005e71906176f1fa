#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <typeinfo>

namespace engine {

/// Tells whether one particular `Tracked` thing still exists. Slots are reused; generations are not.
class Lifetime {
public:
    bool alive() const { return _slot && *_slot == _generation; }
    /// True when this was ever attached to something, gone or not.
    bool attached() const { return _slot != nullptr; }
    bool operator==(const Lifetime&) const = default;

private:
    friend class Tracked;
    std::uint64_t* _slot = nullptr;
    std::uint64_t _generation = 0;
};

/// The base of whatever can be held weakly: by a `Ref`, or as the receiver of a `Callback`. Main thread only.
class Tracked {
public:
    Lifetime lifetime() const { return _lifetime; }

protected:
    Tracked();
    Tracked(const Tracked&) : Tracked() {} // A copy is another thing, with a life of its own.
    Tracked& operator=(const Tracked&) { return *this; }
    ~Tracked();

private:
    Lifetime _lifetime;
};

/// Thrown by the use of a `Ref` that is empty or whose target is gone.
struct DeadRef : std::logic_error {
    using std::logic_error::logic_error;
};

namespace detail {
[[noreturn]] void throwDeadRef(const std::type_info& type, bool wasSet);
}

/// A weak handle. It tests false once its target is gone, and using it then throws.
/// A member `Ref<T>` needs only a forward declaration of `T`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target), _lifetime(target ? target->Tracked::lifetime() : Lifetime()) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    /// The target, or null.
    T* get() const { return _lifetime.alive() ? _target : nullptr; }
    explicit operator bool() const { return _lifetime.alive(); }

    T& operator*() const {
        if (!_lifetime.alive())
            detail::throwDeadRef(typeid(T*), _lifetime.attached());
        return *_target;
    }
    T* operator->() const { return &**this; }

    /// The target as a `U`, or null when it is gone or of another class.
    template <class U>
    U* as() const {
        return dynamic_cast<U*>(get());
    }

    /// Empty handles and handles to things that are gone are all equal.
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* _target = nullptr;
    Lifetime _lifetime;
};

} // namespace engine
