/*
 * Reaches the balance record through the Loaded hook, and throws while that is null.
 */
#include "game/ground/content/configs/mechanic_config_base.h"

#include "base/error.h"

namespace corvane {

const MechanicConfigBase& MechanicConfigBase::Current() {
    if (!Loaded)
        throw StateError("No balance record is built in");
    return Loaded();
}

} // namespace corvane
