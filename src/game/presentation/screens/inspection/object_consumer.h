#pragma once

#include "base/error.h"
#include "base/log.h"
#include "engine/scene/component.h"

#include <typeinfo>

namespace corvane {

// A block of the inspection screens that is fed the object being inspected.
class ObjectConsumer : public Component {
public:
    virtual void ApplyObject(const Ptr<Object>& object) = 0;
    virtual void ResetObject() {}
};

// A block that shows only objects of one type; any other is an authoring fault, logged and left out.
template <class T>
class DataConsumer : public ObjectConsumer {
public:
    void ApplyObject(const Ptr<Object>& object) override {
        if (const Ptr<T> data = object.As<T>()) {
            Apply(data);
            return;
        }
        const Object* given = object.Get();
        Log::Error("Expected {0} but got {1}", TypeName(typeid(T)), given ? TypeName(typeid(*given)) : "null");
    }
    virtual void Apply(const Ptr<T>& data) = 0;
};

} // namespace corvane
