#pragma once

#include "base/guid.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <string>

namespace corvane {

// The identity by which the co-op partner and the networked objects registry know an object or one of its parts.
class NetworkId final : public Component {
public:
    // The stage's id of an enemy, on the root only; 0 for none.
    uint64_t EnemyId = 0;

    static void Describe(Fields<NetworkId>& f);

    // The id that the spawning client gave the part, if it gave one.
    bool HasObjectId() const { return _hasObjectId; }
    uint64_t ObjectId() const { return _objectId; }
    void SetObjectId(uint64_t id) {
        _objectId = id;
        _hasObjectId = true;
    }

    // The id that the partner gave its own copy of the same part of a shared enemy.
    bool HasSecondaryObjectId() const { return _hasSecondaryObjectId; }
    uint64_t SecondaryObjectId() const { return _secondaryObjectId; }
    void SetSecondaryObjectId(uint64_t id) {
        _secondaryObjectId = id;
        _hasSecondaryObjectId = true;
    }

    void SetEnemyId(uint64_t id) { EnemyId = id; }

    // Whether either id names this part.
    bool IsIdsEqual(uint64_t id) const {
        return (_hasObjectId && id == _objectId) || (_hasSecondaryObjectId && id == _secondaryObjectId);
    }
    void ResetIds() {
        _hasObjectId = _hasSecondaryObjectId = false;
        _objectId = _secondaryObjectId = EnemyId = 0;
    }

    // The authored template id; empty when the stored bytes are missing or not 16 long. The links between the two
    // clients' copies go by it, so each networked part of a template carries its own.
    Guid PrefabObjectId() const;

private:
    std::string _prefabObjectId; // The template id as authored, in its text form.
    mutable Guid _prefabObjectIdCache;
    uint64_t _objectId = 0;
    uint64_t _secondaryObjectId = 0;
    bool _hasObjectId = false;
    bool _hasSecondaryObjectId = false;
};

namespace NetworkIdExtension {

// The id exists and carries an object id.
inline bool GetIsNetworkItem(const NetworkId* id) {
    return id && id->HasObjectId();
}

} // namespace NetworkIdExtension

} // namespace corvane
