#pragma once

#include "base/fields/enum_info.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/connection/resource_id.h"

namespace corvane {

// Whose ship left the wreckage that a battle notes.
enum class WreckageType : int32_t { Master = 0, Friend = 1, Respawn = 2 };
CORVANE_ENUM(WreckageType, Master, Friend, Respawn)

// Wreckage that raids left on a stage of the player's own carrier, worth an amount of a currency until it is
// collected.
struct Wreckage {
    int32_t Count = 0; // Pieces of wreckage.
    ResourceId Currency;
    int32_t Stage = 0;
    int32_t Value = 0; // Of the currency.

    static void Describe(Fields<Wreckage>& f);
    bool operator==(const Wreckage&) const = default;
};

} // namespace corvane
