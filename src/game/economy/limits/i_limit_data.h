#pragma once

#include "base/date_time.h"
#include "base/object.h"

namespace corvane {

class LimitConfig;

// The live state of one limit.
class ILimitData {
public:
    virtual ~ILimitData() = default;

    virtual Ptr<LimitConfig> Config() const = 0;
    virtual bool Available() const = 0;
    virtual int Max() const = 0;
    virtual int ValueLeft() const = 0;
    // The minimum for a limit that never renews.
    virtual DateTime ExpireDate() const = 0;
};

} // namespace corvane
