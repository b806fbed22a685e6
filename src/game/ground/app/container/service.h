#pragma once

#include "base/object.h"

#include <string>

namespace corvane {

// The type under which an object is registered, as a rule its interface. It can be named while only declared.
class ServiceType {
public:
    template <class T>
    static ServiceType Of() {
        static const ServiceType type(typeid(T*));
        return type;
    }

    const std::string& ToString() const { return *_name; }
    bool operator==(const ServiceType&) const = default;

private:
    friend struct std::hash<ServiceType>;
    explicit ServiceType(const std::type_info& pointerType);

    const std::string* _name; // Interned.
};

// An object together with the type under which it is registered.
class Service {
public:
    template <class T>
    static Service Of(const Ptr<T>& object) {
        return {ServiceType::Of<T>(), Owner(object).Lock(), object.Get()};
    }

    ServiceType Type() const { return _type; }
    const Ptr<Object>& Instance() const { return _instance; }

    // T must be the registered type.
    template <class T>
    Ref<T> As() const {
        return _instance ? Ref<T>::Within(*_instance, static_cast<T*>(_typed)) : nullptr;
    }

private:
    Service(ServiceType type, Ptr<Object> instance, void* typed)
        : _type(type), _instance(std::move(instance)), _typed(typed) {}

    ServiceType _type;
    Ptr<Object> _instance;
    void* _typed;
};

} // namespace corvane

template <>
struct std::hash<corvane::ServiceType> {
    size_t operator()(const corvane::ServiceType& type) const { return std::hash<const void*>()(type._name); }
};
