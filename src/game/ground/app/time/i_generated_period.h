#pragma once

#include "base/date_time.h"
#include "base/signal.h"

namespace corvane {

// Whether content that the server generated at some moment still belongs to the current period. A mode's data owns
// its period and disposes it with itself. All times are the server's UTC.
class IGeneratedPeriod {
public:
    virtual ~IGeneratedPeriod() = default;

    // Without arguments, when IsActive changes; subscribers read it again.
    Signal<> ChangeEvent;

    virtual DateTime GenerateTime() const = 0;
    virtual void SetGenerateTime(DateTime time) = 0;
    virtual bool IsActive() const = 0;
    virtual TimeSpan Remaining() const = 0;
    virtual void Dispose() = 0;
};

} // namespace corvane
