#pragma once

#include "base/date_time.h"
#include "base/object.h"
#include "base/signal.h"

namespace corvane {

class LimitConfig;

// The live state of one limit: how much of its period's maximum is used, and until when.
class ILimitData {
public:
    virtual ~ILimitData() = default;

    // When its server state or its defaults are applied.
    Signal<const ILimitData&> ChangeEvent;

    // The overriding config when the server names one, else the limit's own.
    virtual Ptr<LimitConfig> Config() const = 0;
    // With the server's time now.
    virtual bool Available() const = 0;
    virtual int32_t Max() const = 0;
    virtual int32_t Value() const = 0;
    virtual int32_t ValueLeft() const = 0;
    // Whatever the type.
    virtual int32_t ValueClearLeft() const = 0;
    // The minimum for a limit that never renews.
    virtual DateTime ExpireDate() const = 0;
};

} // namespace corvane
