#pragma once

#include "base/block_pool.h"
#include "base/object.h"

#include <array>
#include <cstring>
#include <memory>
#include <utility>

namespace corvane {

template <class Signature>
class Callback;

// A function that can be stored. It names an owner, keeps the owner alive while it runs, and never runs after the
// owner has gone. Calling an empty or orphaned one does nothing and gives the default result.
//
//     void Load(Callback<void(bool)> done);
//     Load({this, &Hangar::OnLoaded});
//     Load({this, [this](bool ok) { Show(ok); }});
//
// It may be overwritten or destroyed from inside its own call. A method, or a lambda that captures a few plain values,
// is stored in place; any other function goes to a shared block of the block pool, so that a copy costs a count.
template <class R, class... A>
class Callback<R(A...)> {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    Callback(const Callback&) = default;
    Callback& operator=(const Callback&) = default;
    // What is moved from is left empty, so that it can neither run a second time nor run without its storage.
    Callback(Callback&& other) noexcept
        : _owner(std::move(other._owner)),
          _invoke(std::exchange(other._invoke, nullptr)),
          _storage(std::move(other._storage)) {}
    Callback& operator=(Callback&& other) noexcept {
        if (this != &other) {
            _owner = std::move(other._owner);
            _invoke = std::exchange(other._invoke, nullptr);
            _storage = std::move(other._storage);
        }
        return *this;
    }

    template <class F>
        requires(!std::is_member_function_pointer_v<F> && std::is_invocable_r_v<R, F&, A...>)
    Callback(Owner owner, F function) : _owner(std::move(owner)) {
        Store(std::move(function));
    }

    template <class T, class M>
        requires(std::is_member_function_pointer_v<M> && std::is_invocable_r_v<R, M, T*, A...>)
    Callback(T* owner, M method) : _owner(owner) {
        Store(BoundMethod<T, M>{owner, method});
    }

    // Whether a call would run anything.
    explicit operator bool() const { return _invoke && !_owner.IsGone(); }

    R operator()(A... arguments) const {
        if (!*this)
            return R();
        const Ptr<Object> held = _owner.Lock();
        const Storage storage = _storage;
        return _invoke(storage, std::forward<A>(arguments)...);
    }

    const Owner& GetOwner() const { return _owner; }

    // True for copies of each other, and for two that were made from the same object and method.
    bool operator==(const Callback& other) const {
        return _invoke == other._invoke && _owner == other._owner && _storage.Small == other._storage.Small &&
               _storage.Large == other._storage.Large;
    }

private:
    struct Storage {
        alignas(void*) std::array<std::byte, 3 * sizeof(void*)> Small = {};
        std::shared_ptr<void> Large;
    };

    template <class T, class M>
    struct BoundMethod {
        T* Target;
        M Method;
        decltype(auto) operator()(A... arguments) const { return (Target->*Method)(std::forward<A>(arguments)...); }
    };

    template <class F>
    void Store(F function) {
        if constexpr (sizeof(F) <= sizeof(Storage::Small) && alignof(F) <= alignof(void*) &&
                      std::is_trivially_copyable_v<F> && std::is_invocable_v<const F&, A...>) {
            if constexpr (!std::is_empty_v<F>)
                std::memcpy(_storage.Small.data(), &function, sizeof(F));
            _invoke = [](const Storage& storage, A... arguments) {
                const F& stored = *reinterpret_cast<const F*>(storage.Small.data());
                return static_cast<R>(stored(std::forward<A>(arguments)...));
            };
        } else {
            _storage.Large = std::allocate_shared<F>(BlockPool::Allocator<F>(), std::move(function));
            _invoke = [](const Storage& storage, A... arguments) {
                return static_cast<R>((*static_cast<F*>(storage.Large.get()))(std::forward<A>(arguments)...));
            };
        }
    }

    Owner _owner = Owner::None();
    R (*_invoke)(const Storage&, A...) = nullptr;
    Storage _storage;
};

using Action = Callback<void()>;

} // namespace corvane
