#pragma once

#include "base/object.h"

#include <string>

namespace corvane {

// An object that can say where it is, such as a component with its path in the scene. Errors name it that way.
class ILocated {
public:
    virtual ~ILocated() = default;
    virtual std::string Location() const = 0;
};

// How a log line names an object: its location if it has one, else its class. Empty for null.
std::string LocationOf(const Object* object);

} // namespace corvane
