#pragma once

#include "base/object.h"

namespace corvane::ObjectExtensions {

// True for a reference that was set to an object that has gone since; false for a null one and for a live one.
template <class T>
bool IsDestroyed(const Ref<T>& object) {
    return object.WasSet() && !object;
}

} // namespace corvane::ObjectExtensions
