#pragma once

#include "engine/scene/component.h"

#include <cstdint>

namespace corvane {

// The identity by which the co-op partner and the networked objects registry know an object.
class NetworkId final : public Component {
public:
    // The stage's id of an enemy; 0 for none.
    uint64_t EnemyId = 0;

    static void Describe(Fields<NetworkId>& f);

    // The id that the spawning client gave the object, if it gave one.
    bool HasObjectId() const { return _hasObjectId; }
    uint64_t ObjectId() const { return _objectId; }
    void SetObjectId(uint64_t id) {
        _objectId = id;
        _hasObjectId = true;
    }

private:
    uint64_t _objectId = 0;
    bool _hasObjectId = false;
};

namespace NetworkIdExtension {

// The id exists and carries an object id.
inline bool GetIsNetworkItem(const NetworkId* id) {
    return id && id->HasObjectId();
}

} // namespace NetworkIdExtension

} // namespace corvane
