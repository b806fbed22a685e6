#pragma once

#include "base/fields/enum_info.h"
#include "base/object.h"

#include <vector>

namespace corvane {

// Which of up to three devices of one kind in a template an override speaks to.
enum class OverridePosition { First, Second, Third };
CORVANE_ENUM(OverridePosition, First, Second, Third)

// One state's stats of a device.
template <class T>
class IStatDescriptor {
public:
    virtual ~IStatDescriptor() = default;
    // Takes the new default of every value that still has the old one; overridden values stay.
    virtual void ResetDefaultStats(const T* oldStats, const T* newStats) = 0;
    virtual Ptr<T> Clone() const = 0;
};

// A device whose per-state stats a placement can replace.
template <class TDescriptor>
class IOverridable {
public:
    virtual ~IOverridable() = default;
    virtual corvane::OverridePosition GetOverridePosition() const = 0;
    virtual const std::vector<Ptr<TDescriptor>>& StatStates() const = 0;
    // Takes the array itself, so that the override and the device share it.
    virtual void SetOverload(std::vector<Ptr<TDescriptor>> stats) = 0;
};

} // namespace corvane
