#pragma once

#include "base/object.h"
#include "base/signal.h"
#include "game/ground/connection/data/rank.h"
#include "game/model/battle/combat/body_layer.h"
#include "game/model/battle/ships/slot_list.h"

#include <cstdint>

namespace corvane {

class MateConfig;
class Ship;
class ShipSpawnData;
class SlotPoint;
struct ItemId;

// A ship's wingman drones: it spawns a drone at the drone mount of its equipment slot's side, passes the master's
// normalisation down to the drones and destroys them with the master.
class ShipMateController final : public Object {
public:
    explicit ShipMateController(Ref<Ship> ship) : _ship(std::move(ship)) {}

    // A drone has been attached, with the side of its mount.
    Signal<const Ref<Ship>&, SlotKind> SpawnMateEvent;

    // Every drone at every mount, and so on down their own drones.
    void SetNormalization(float value);
    // Throws when the master has no drone mount of the slot's side.
    void SpawnMate(const SlotData& slotData, const MateConfig& mateConfig, Rank rank, int level, int infoLevel);
    void DestroyMates(DamageReason reason);

    // What SpawnMate does to the new drone before its spawn completes, and on completion.
    void PrepareMate(Ship& mate, const ShipSpawnData& spawnData, const Ref<SlotPoint>& slot) const;
    // Makes the drone the master's at that mount, and tells of it unless the mount had it already.
    void LinkMate(const Ref<Ship>& mate, const Ref<SlotPoint>& slot);

    // Remembers a local drone's slot for the battle.
    static void SaveLocalMate(const ShipSpawnData& spawnData);
    // The mate's body layer for its master's.
    static BodyLayer MateLayer(BodyLayer masterLayer);

private:
    Ref<Ship> _ship;
};

} // namespace corvane
