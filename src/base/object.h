#pragma once

#include "base/error.h"

#include <atomic>
#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace corvane {

class Object;
template <class T>
class Ptr;
template <class T>
class Ref;

// The counts behind an object. It outlives the object for as long as a Ref asks about it.
class Life {
public:
    bool IsAlive() const { return _alive.load(std::memory_order_relaxed); }
    Object* Target() const { return _object; }

    // One is made for every object, so the memory of those whose last Ref has gone is used again.
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size) noexcept;

    void Hold() { _owners.fetch_add(1, std::memory_order_relaxed); }
    void Release() {
        if (_owners.fetch_sub(1, std::memory_order_acq_rel) == 1)
            DeleteObject();
    }
    void Watch() { _watchers.fetch_add(1, std::memory_order_relaxed); }
    void Unwatch() {
        if (_watchers.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

private:
    friend class Object;
    explicit Life(Object* object) : _object(object) {}
    void DeleteObject();

    std::atomic<int> _owners = 1;   // Starts with its maker's share, so that a constructor can hand out `this`.
    std::atomic<int> _watchers = 1; // All owners together count as one.
    Object* _object;
    std::atomic<bool> _alive = true;
};

// The base of everything that is shared, referred to, or named as the owner of a callback. Make one with Make<T>();
// one on the stack or held by value works too, and its Refs read as null once it has gone.
//
// Interfaces do not derive from Object: they only need a virtual destructor. A Ptr may be handed to another thread,
// but a Ref is read only on the thread that destroys its target.
class Object {
public:
    Object() : _life(new Life(this)) {}
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    bool IsDestroyed() const { return !_life->IsAlive(); }
    Life* GetLife() const { return _life; }

protected:
    // From now on Refs read as null and callbacks stay silent, although a Ptr may still hold the memory.
    void MarkDestroyed() { _life->_alive = false; }

private:
    Life* _life;
};

namespace detail {

[[noreturn]] void ThrowNotAnObject(const std::type_info& type);
[[noreturn]] void ThrowNullPointer(const std::type_info& pointerType);

template <class T>
Life* LifeOf(T* target) {
    if (!target)
        return nullptr;
    if constexpr (std::derived_from<T, Object>) {
        return static_cast<const Object*>(target)->GetLife();
    } else {
        const auto* object = dynamic_cast<const Object*>(target);
        if (!object)
            ThrowNotAnObject(typeid(*target));
        return object->GetLife();
    }
}

// A template of its own keeps T from being instantiated while overloads are only considered.
template <class From, class To>
concept PointsTo = std::is_convertible_v<From*, To*>;

} // namespace detail

// Shares the ownership of an object. T may be an interface, and may be incomplete where the Ptr is only stored.
template <class T>
class Ptr {
public:
    using Target = T;

    Ptr() = default;
    Ptr(std::nullptr_t) {}
    template <detail::PointsTo<T> U>
    Ptr(U* target) : Ptr(target, detail::LifeOf(target)) {}
    template <detail::PointsTo<T> U>
    Ptr(const Ptr<U>& other) : Ptr(other._target, other._life) {}
    Ptr(const Ptr& other) : Ptr(other._target, other._life) {}
    Ptr(Ptr&& other) noexcept
        : _target(std::exchange(other._target, nullptr)), _life(std::exchange(other._life, nullptr)) {}
    ~Ptr() {
        if (_life)
            _life->Release();
    }

    Ptr& operator=(Ptr other) noexcept {
        std::swap(_target, other._target);
        std::swap(_life, other._life);
        return *this;
    }

    T* Get() const { return _target; }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!_target)
            detail::ThrowNullPointer(typeid(T*));
        return _target;
    }
    explicit operator bool() const { return _target != nullptr; }

    // The same object as a U, or null if it is not one.
    template <class U>
    Ptr<U> As() const {
        return Ptr<U>(dynamic_cast<U*>(_target), _life);
    }
    template <class U>
    bool Is() const {
        return dynamic_cast<const U*>(_target) != nullptr;
    }

    Life* GetLife() const { return _life; }
    bool operator==(std::nullptr_t) const { return !_target; }
    template <class U>
    bool operator==(const Ptr<U>& other) const {
        return _life == other._life;
    }
    template <class U>
    bool operator==(U* other) const {
        return _life == detail::LifeOf(other);
    }

private:
    template <class>
    friend class Ptr;
    template <class>
    friend class Ref;
    template <class U, class... A>
    friend Ptr<U> Make(A&&...);

    Ptr(T* target, Life* life) : _target(target), _life(target ? life : nullptr) {
        if (_life)
            _life->Hold();
    }

    T* _target = nullptr;
    Life* _life = nullptr;
};

// Refers to an object without owning it, and reads as null once the object is destroyed.
//
// Two Refs are equal when they were taken from the same object, even after it has gone, so a Ref is a stable key.
template <class T>
class Ref {
public:
    using Target = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    template <detail::PointsTo<T> U>
    Ref(U* target) : Ref(target, detail::LifeOf(target)) {}
    template <detail::PointsTo<T> U>
    Ref(const Ptr<U>& other) : Ref(other._target, other._life) {}
    template <detail::PointsTo<T> U>
    Ref(const Ref<U>& other) : Ref(other.Get(), other._life) {}
    Ref(const Ref& other) : Ref(other._target, other._life) {}
    Ref(Ref&& other) noexcept
        : _target(std::exchange(other._target, nullptr)), _life(std::exchange(other._life, nullptr)) {}
    ~Ref() {
        if (_life)
            _life->Unwatch();
    }

    Ref& operator=(Ref other) noexcept {
        std::swap(_target, other._target);
        std::swap(_life, other._life);
        return *this;
    }

    T* Get() const { return _life && _life->IsAlive() ? _target : nullptr; }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        T* target = Get();
        if (!target)
            detail::ThrowNullPointer(typeid(T*));
        return target;
    }
    explicit operator bool() const { return _life && _life->IsAlive(); }

    // A share in the object that keeps its memory valid, or null if it has gone.
    Ptr<T> Lock() const { return Ptr<T>(Get(), _life); }

    // The same object as a U, or null if it is not one.
    template <class U>
    Ref<U> As() const {
        U* target = dynamic_cast<U*>(Get());
        return Ref<U>(target, target ? _life : nullptr);
    }
    template <class U>
    bool Is() const {
        return dynamic_cast<const U*>(Get()) != nullptr;
    }

    // For a store that has erased the types of its objects: `target` is the T inside `object`.
    static Ref Within(const Object& object, T* target) { return Ref(target, target ? object.GetLife() : nullptr); }

    // Whether it was ever given a target: tells "destroyed" from "never set".
    bool WasSet() const { return _life != nullptr; }

    Life* GetLife() const { return _life; }
    bool operator==(std::nullptr_t) const { return !*this; }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return _life == other._life;
    }
    template <class U>
    bool operator==(const Ptr<U>& other) const {
        return _life == other._life;
    }
    template <class U>
    bool operator==(U* other) const {
        return other ? _life == detail::LifeOf(other) : !*this;
    }

private:
    template <class>
    friend class Ref;

    Ref(T* target, Life* life) : _target(target), _life(life) {
        if (_life)
            _life->Watch();
    }

    T* _target = nullptr;
    Life* _life = nullptr;
};

template <class T>
Ptr(T*) -> Ptr<T>;
template <class T>
Ref(T*) -> Ref<T>;
template <class T>
Ref(const Ptr<T>&) -> Ref<T>;

template <class T, class... A>
Ptr<T> Make(A&&... arguments) {
    Ptr<T> made;
    made._target = new T(std::forward<A>(arguments)...);
    made._life = static_cast<const Object*>(made._target)->GetLife();
    return made;
}

// Whoever a callback, a timer or a routine belongs to. It is made from `this`, a Ptr or a Ref of any object.
// Owner::None() is for the few that belong to the process.
class Owner {
public:
    template <class T>
    Owner(T* object) : Owner(detail::LifeOf(object)) {}
    template <class T>
    Owner(const Ptr<T>& object) : Owner(object.GetLife()) {}
    template <class T>
    Owner(const Ref<T>& object) : Owner(object.GetLife()) {}

    static Owner None() { return {}; }

    bool IsGone() const { return _named && !_object; }

    // Keeps the owner's memory valid for as long as the result is held.
    Ptr<Object> Lock() const { return _object.Lock(); }

    bool operator==(const Owner&) const = default;

private:
    Owner() = default;
    explicit Owner(Life* life) : _object(life && life->IsAlive() ? life->Target() : nullptr), _named(true) {}

    Ref<Object> _object;
    bool _named = false;
};

} // namespace corvane

template <class T>
struct std::hash<corvane::Ptr<T>> {
    size_t operator()(const corvane::Ptr<T>& value) const { return std::hash<const void*>()(value.GetLife()); }
};

template <class T>
struct std::hash<corvane::Ref<T>> {
    size_t operator()(const corvane::Ref<T>& value) const { return std::hash<const void*>()(value.GetLife()); }
};
