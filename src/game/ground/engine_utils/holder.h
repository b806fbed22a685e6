#pragma once

#include "base/object.h"

#include <string>
#include <string_view>

namespace corvane {

// Whoever holds a share in a lock or a shared value: an object by its identity, however it is pointed to; a text by its
// content; or null, which is a holder like any other. It owns nothing.
class Holder {
public:
    Holder(std::nullptr_t) {}
    Holder(const char* name) : _name(name) {}
    Holder(std::string name) : _name(std::move(name)) {}

    template <class T>
    Holder(const T* target) : _identity(target) {
        if constexpr (std::is_polymorphic_v<T>) {
            _identity = dynamic_cast<const void*>(target);
            if (const auto* object = dynamic_cast<const Object*>(target))
                Watch(*object);
        }
    }
    template <class T>
    Holder(const Ptr<T>& target) : Holder(target.Get()) {}
    template <class T>
    Holder(const Ref<T>& target) : Holder(target.Get()) {
        if (!target && target.WasSet()) {
            _identity = target.GetLife();
            _expires = true;
        }
    }

    // Only scene objects and components expire, when they are destroyed.
    bool IsExpired() const { return _expires && !_object; }

    bool operator==(const Holder& other) const { return _identity == other._identity && _name == other._name; }

private:
    void Watch(const Object& object);

    const void* _identity = nullptr;
    std::string _name;
    Ref<const Object> _object; // Also keeps a new object from being given the same identity.
    bool _expires = false;
};

} // namespace corvane
