#pragma once

#include "base/object.h"

namespace corvane {

// What every record of a condition derives from: the condition itself and each kind of test that it combines. A record
// keeps nothing but its fields, and its answer is computed afresh from live data each time it is asked.
class BaseCondition : public Object {
protected:
    BaseCondition() = default;
};

} // namespace corvane
