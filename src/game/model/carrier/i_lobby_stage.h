#pragma once

#include "base/object.h"

namespace corvane {

// The lobby's carrier as the carrier's rules see it: an answer that changes what the carrier has repaints it. The
// lobby manager implements it and makes itself the current one when it is made; while there is none, as in a test
// without a lobby, nothing is repainted.
class ILobbyStage {
public:
    virtual ~ILobbyStage() = default;

    virtual void RepaintStage(bool forced) const = 0;

    static inline Ref<ILobbyStage> Current;
};

} // namespace corvane
