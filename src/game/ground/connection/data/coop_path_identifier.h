#pragma once

#include "game/ground/connection/data/model/progress_records.h"
#include "game/ground/connection/player_id.h"

#include <cstdint>

namespace corvane {

// Names a co-op flight in the requests about it: the flight's id, which is also its invitation's, and the player who
// started it.
struct CoopPathIdentifier {
    uint64_t Id = 0;
    PlayerId StarterId;

    CoopPathIdentifier() = default;
    CoopPathIdentifier(uint64_t id, PlayerId starterId) : Id(id), StarterId(starterId) {}
    explicit CoopPathIdentifier(const server_data::Coop& coop) : Id(coop.id), StarterId(coop.starter) {}

    bool operator==(const CoopPathIdentifier&) const = default;
};

} // namespace corvane
