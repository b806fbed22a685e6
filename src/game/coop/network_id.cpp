/*
 * Describes only the enemy id as a field, not the object id.
 */
#include "game/coop/network_id.h"

#include "base/fields/fields.h"

namespace corvane {

void NetworkId::Describe(Fields<NetworkId>& f) {
    f("EnemyId", &NetworkId::EnemyId);
}

const Registered<NetworkId> registered;

} // namespace corvane
