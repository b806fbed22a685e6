/*
 * Spawns a drone through the network for an equipment slot, ties it to a mount of the master ship
 * and passes later changes down to it. SpawnMate builds the spawn data, records it with
 * SaveLocalMate and sends a request whose callbacks lead to PrepareMate before the spawn and to
 * LinkMate on completion. LinkMate hands the drone to the mount, and SetNormalization reads the
 * mounts' lists, so a drone gets later values only once it is linked.
 */
#include "game/model/battle/ships/ship_mate_controller.h"

#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/objects_manager.h"
#include "game/model/coop/network_id.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/mechanics/mechanic_config.h"

#include <stdexcept>

namespace corvane {

void ShipMateController::SetNormalization(float value) {
    if (!_ship)
        return;
    for (const Ref<SlotPoint>& slot : _ship->SlotPoints())
        if (slot)
            for (const Ref<Ship>& mate : std::vector<Ref<Ship>>(slot->Mates()))
                if (mate)
                    mate->SetNormalization(value);
}

// Only the two player layers have a drone layer of their own. Every other master, one that is
// itself on a drone layer included, gives NormalEnemy.
BodyLayer ShipMateController::MateLayer(BodyLayer masterLayer) {
    switch (masterLayer) {
    case BodyLayer::LocalPlayer: return BodyLayer::LocalPlayerDrone;
    case BodyLayer::RemotePlayer: return BodyLayer::RemotePlayerDrone;
    default: return BodyLayer::NormalEnemy;
    }
}

void ShipMateController::SpawnMate(const SlotData& slotData, const MateConfig& mateConfig, Rank rank, int level,
                                   int infoLevel) {
    const SlotKind kind = slotData.Config.Kind;
    // Without a master the list is empty and ends in the same exception as a missing mount, which
    // is why _ship is used untested after the check.
    const std::vector<Ref<SlotPoint>> mounts =
        _ship ? _ship->FindSlots(SlotPointType::Drone, kind) : std::vector<Ref<SlotPoint>>();
    if (mounts.empty())
        throw std::invalid_argument("SlotPoint Drone/" + EnumInfoOf(kind).ToString(static_cast<int64_t>(kind)) +
                                    " is not found!");
    // With several mounts of the same side the first is taken, whether or not it already holds a
    // drone.
    const Ref<SlotPoint> slot = mounts.front();

    const Ptr<MechanicConfig> mechanic = MechanicConfig::Instance();
    ShipSpawnData spawnData;
    spawnData.EffectiveLevel = level;
    spawnData.Rank = rank;
    spawnData.Layer = MateLayer(_ship->Layer());
    spawnData.Tag = kind == SlotKind::Left    ? mechanic->LeftMateBodyTag
                    : kind == SlotKind::Right ? mechanic->RightMateBodyTag
                                              : std::string();
    spawnData.SpeedMultiplier = 1;
    spawnData.FlyOutTime = 0;
    spawnData.Point = slot->Id();
    spawnData.ShipConfigId = mateConfig.ShipConfig.Id();
    spawnData.PlayerType = _ship->PlayerType;
    spawnData.StageLayer = StageLayer::Player;
    spawnData.SpawnType = SpawnType::Normal;
    spawnData.EnabledColliderOnEntrySpline = true;
    // Set on the field, so the constructor's fallback to the effective level doesn't apply and a 0
    // stays 0.
    spawnData.InfoLevel = infoLevel;
    spawnData.SlotId = slotData.Id();

    const Ptr<ShipConfig> shipConfig = mateConfig.ShipConfig.Config();
    // Comes before the checks below, so the slot is recorded even if no network manager or ship
    // config is there and nothing spawns.
    SaveLocalMate(spawnData);

    const Ref<INetworkManager> network = AppController::Network();
    const Ref<IPoolManager> pools = AppController::Pool();
    if (!network || !shipConfig)
        return;
    SpawnData request;
    request.Pool = pools ? Ref<corvane::Pool>(pools->PlayerShipsPool().Get()) : nullptr;
    request.Prefab = SceneObjectLinkSafe(shipConfig->GetShipPrefab(false, false).Id());
    request.Position = slot->Node().Position();
    request.Rotation = Quaternion::Identity;
    request.SetOwner = true;
    request.CustomData = spawnData.ToArray();
    // Both callbacks capture by value, so they don't depend on this method's locals still
    // existing. PrepareMate and LinkMate test _ship again for the same reason: the check made
    // above says nothing about the moment they run.
    request.PreSpawnCallback = {Owner(this), [this, spawnData, slot](Ref<SceneObject> object) {
                                    if (const Ref<Ship> mate = object ? object->GetComponent<Ship>() : nullptr)
                                        PrepareMate(*mate, spawnData, slot);
                                }};
    request.SpawnCallback = {Owner(this), [this, slot](bool, Ref<SceneObject> object) {
                                 if (const Ref<Ship> mate = object ? object->GetComponent<Ship>() : nullptr)
                                     LinkMate(mate, slot);
                             }};
    network->Objects().Spawn(std::move(request), true);
}

void ShipMateController::PrepareMate(Ship& mate, const ShipSpawnData& spawnData, const Ref<SlotPoint>& slot) const {
    if (mate.Body())
        mate.Body()->ForceImmortal = false;
    // The formation starts inside SetData and mirrors itself for a left mount, so the mount is known before.
    mate.SetOwner(_ship ? _ship->Body() : nullptr, slot, false);
    mate.SetData(Make<ShipData>(mate.Config(), false), spawnData, nullptr, nullptr);
    // The drone isn't in the mount's list yet, so SetNormalization on the master can't reach it.
    // It takes the current value here, or 1 without a master.
    mate.SetNormalization(_ship ? _ship->Normalization() : 1.0f);
    mate.UseItems();
    mate.SetOwner(_ship ? _ship->Body() : nullptr, slot, false);
}

void ShipMateController::LinkMate(const Ref<Ship>& mate, const Ref<SlotPoint>& slot) {
    if (!mate)
        return;
    // Runs even without a mount: the drone then has an owner, but is in no list and is not
    // announced.
    mate->SetOwner(_ship ? _ship->Body() : nullptr, slot, false);
    if (slot && slot->AddMate(mate))
        SpawnMateEvent(mate, slot->Kind);
}

void ShipMateController::DestroyMates(DamageReason reason) {
    if (!_ship)
        return;
    for (const Ref<SlotPoint>& slot : _ship->SlotPoints())
        if (slot)
            slot->DestroyMates(reason);
}

void ShipMateController::SaveLocalMate(const ShipSpawnData& spawnData) {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    IGameplayContext* context = gameplay ? static_cast<IGameplayContext*>(gameplay->Context().Get()) : nullptr;
    // Keeps only the config id, level and rank, filed under the slot id. Without a battle context
    // or social system nothing is stored, so SpawnMate can call this unconditionally.
    if (const Ref<IGameplaySocialSystem> social = context ? context->Social() : nullptr)
        social->LocalSlots().Set(spawnData.SlotId,
                                 ShipSlotData{spawnData.ShipConfigId, spawnData.EffectiveLevel, spawnData.Rank});
}

} // namespace corvane
