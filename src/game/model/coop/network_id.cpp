/*
 * Registers the component's stored fields and parses the authored template id from its text on
 * first use.
 */
#include "game/model/coop/network_id.h"

#include "base/fields/fields.h"

namespace corvane {

void NetworkId::Describe(Fields<NetworkId>& f) {
    f("EnemyId", &NetworkId::EnemyId);
    f("PrefabObjectId", &NetworkId::_prefabObjectId);
}

Guid NetworkId::PrefabObjectId() const {
    // Text that does not parse leaves the cache empty, so the next call tries it again.
    if (_prefabObjectIdCache.IsEmpty() && !_prefabObjectId.empty())
        _prefabObjectIdCache = Guid::TryParse(_prefabObjectId).value_or(Guid());
    return _prefabObjectIdCache;
}

const Registered<NetworkId> registered;

} // namespace corvane
