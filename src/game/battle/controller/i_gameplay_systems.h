#pragma once

#include "base/error.h"
#include "base/math/vector.h"
#include "base/object.h"
#include "base/signal.h"
#include "game/battle/combat/body_layer.h"
#include "game/content/configs/config_links.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace corvane {

class CollectableMaker;
struct CollisionContact;
struct CollectableSettings;
class GameplayResult;
class IGameplayContext;
class IMissionResult;
class IUserInfo;
class Ship;
class ShipPreset;
class SlotList;
class StageController;
class ITagListener;
class TagConfig;
struct CarrierDescriptor;
enum class CollectableReason : int32_t;
enum class DamageReason : int32_t;
enum class OverdriveType : int32_t;

// One concern of a battle. Initialised when the battle is set up, started when its scene and network are ready. A
// system that also needs an end overrides Dispose, which the context calls when the battle stops.
class IGameplaySystem {
public:
    virtual ~IGameplaySystem() = default;

    // May not rely on the other systems being initialised yet.
    virtual void Init(IGameplayContext& context) = 0;
    // The player's ship is about to spawn.
    virtual void Start() = 0;
    virtual void Dispose() {}
};

// How the battle completes: on the server, or locally for battles that are not reported.
class IGameplayGameSystem : public IGameplaySystem {
public:
    virtual void Complete(GameplayResult& result) = 0;
    virtual void SendIntermediateResult(GameplayResult& result) = 0;
};

// Who takes part: the players, the partner and the owner of an attacked carrier.
class IGameplaySocialSystem : public IGameplaySystem {
public:
    virtual Ref<IUserInfo> Player() const = 0;
    virtual Ref<IUserInfo> RemoteUserInfo() const = 0;
    virtual Ref<IUserInfo> Enemy() const = 0;
    virtual Ref<Ship> RemoteShip() const = 0;
    virtual std::vector<int32_t>& LocalShipConfigIds() = 0;
    virtual std::vector<int32_t>& RemoteShipConfigIds() = 0;
    virtual Ptr<SlotList>& RemoteSlots() = 0;
    virtual Ptr<SlotList>& LocalSlots() = 0;
};

// Resurrection allowances, prices and the life relay.
class IGameplayResurrectSystem : public IGameplaySystem {
public:
    virtual void OnPlayerShipDead() = 0;
};

// The co-op revival exchange.
class IGameplayRemoteResurrectSystem : public IGameplaySystem {};

// The battle's stage.
class IGameplayStageSystem : public IGameplaySystem {
public:
    virtual Ref<StageController> Controller() const = 0;
};

// Applies the boosters of the battle to the player's ship.
class IGameplayBoosterSystem : public IGameplaySystem {};

// The co-op network's part in the battle.
class IGameplayNetworkSystem : public IGameplaySystem {
public:
    // The time step that keeps both sides of a co-op battle together; dt × base speed alone.
    virtual float CheckTimeSync(float deltaTime, float baseSpeed) = 0;
};

class IGameplayShipPowerSystem : public IGameplaySystem {
public:
    virtual void CalculateShipsPower(const ShipPreset& preset, int32_t& currentPower, int32_t& maxPower) = 0;
};

class IGameplayGearScoreSystem : public IGameplaySystem {
public:
    virtual int32_t GetCarrierGearScore(const CarrierDescriptor& carrier) = 0;
    virtual int32_t GetPlayerShipGearScore(const ShipPreset& preset) = 0;
};

// Loot: what dead enemies and crates drop.
class IGameplayCollectableSystem : public IGameplaySystem {
public:
    virtual void GenerateAndSpawn(Vector3 position, const CollectableMaker& maker, CollectableReason reason) = 0;
    virtual void AddGlobalSettings(const CollectableSettings& settings) = 0;
    virtual void RemoveGlobalSettings(const CollectableSettings& settings) = 0;
};

// The mission tags in force, and listeners that wait for a tag to fire.
class IGameplayTagSystem : public IGameplaySystem {
public:
    virtual bool ContainsAnyMissionTag(const std::optional<std::vector<TagConfigLink>>& tags) const = 0;
    // The listener's slot for the tag.
    virtual int32_t AddListener(uint32_t tagId, ITagListener* listener) = 0;
    virtual void RemoveListener(uint32_t tagId, int32_t index) = 0;
    virtual void FireTag(uint32_t tagId) = 0;
};

// The overdrive charges of the battle.
class IGameplayOverdriveSystem : public IGameplaySystem {
public:
    Signal<> ChangeEvent;

    virtual int32_t Count() const = 0;
    // Charges used in the whole battle.
    virtual int32_t AllUsedCount() const = 0;
    virtual bool Use() = 0;
};

// What the battle scores: points, coins, kills, damage, goals and picked-up items.
class IGameplayScoreSystem : public IGameplaySystem {
public:
    // Flown so far; grows while the player's ship exists.
    virtual float Distance() const = 0;
    virtual void AddDistance(float distance) { NotBuilt("the score's flown distance"); }
};

// Where the contacts of the physics step are turned into damage.
class IGameplayCollideSystem : public IGameplaySystem {
public:
    // Contacts of one pair, in either order, count once a step.
    virtual void AddContact(const CollisionContact& contact) = 0;
};

// What lasers may hit.
class IGameplayTargetSystem : public IGameplaySystem {
public:
    virtual uint32_t GetLaserMask(BodyLayer bodyLayer) const = 0;
};

// Lets the player's open quests count during the battle.
class IGameplayQuestSystem : public IGameplaySystem {
public:
    // Before the result is completed: writes the quests that the battle completed into it.
    virtual void SetResult(IMissionResult& result) = 0;
};

} // namespace corvane
