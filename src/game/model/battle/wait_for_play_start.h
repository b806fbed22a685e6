#pragma once

#include "base/routine.h"

namespace corvane {

// Lets a routine wait until the battle has started; before the battle exists it simply goes on waiting.
class WaitForPlayStart final : public Wait {
public:
    bool KeepWaiting() override;
};

} // namespace corvane
