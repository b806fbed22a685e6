#pragma once

#include "base/error.h"
#include "base/math/vector.h"
#include "base/object.h"
#include "base/ordered_map.h"
#include "base/signal.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/battle/combat/body_layer.h"
#include "game/model/battle/controller/ship_slot_data.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace corvane {

class CollectableMaker;
class CurrencyConfig;
struct CollisionContact;
struct CollectableSettings;
class GameplayCompleteHolder;
class GameplayResult;
class IGameplayContext;
class IMissionResult;
class MissionResult;
class IUserInfo;
class MissionResult;
class ShipConfig;
class ShipData;
class ShopItemConfigPrice;
struct ParamValues;
class SecureParamValues;
class Ship;
class ShipPreset;
class StageController;
class ITagListener;
class TagConfig;
struct CarrierDescriptor;
enum class CollectableReason : int32_t;
enum class DamageReason : int32_t;
enum class OverdriveType : int32_t;
enum class SpawnType : int32_t;
enum class ButtonState : int32_t;
struct UsedBoosterItem;
namespace server_data {
struct Item;
}

// Which overdrive charges a booster adds to.
enum class BoosterType : int32_t { Primary = 0, Additional = 1 };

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
    // Sends the result and loads the lobby.
    virtual void Complete(MissionResult& result) = 0;
    virtual void SendIntermediateResult(MissionResult& result) = 0;
    // Keeps on the device the result of an end that has been decided, until it is sent; a battle that reports to no
    // server keeps nothing.
    virtual void Keep(MissionResult& result) {}
};

// Who takes part: the players, the partner and the owner of an attacked carrier.
class IGameplaySocialSystem : public IGameplaySystem {
public:
    virtual Ref<IUserInfo> Player() const = 0;
    virtual Ref<IUserInfo> RemoteUserInfo() const = 0;
    virtual Ref<IUserInfo> Enemy() const = 0;
    // The partner's ship data; null until the partner has spawned, unless the options named it.
    virtual Ptr<ShipData> RemoteShip() const = 0;
    virtual std::vector<ConfigId<ShipConfig>>& LocalShipConfigIds() = 0;
    virtual std::vector<ConfigId<ShipConfig>>& RemoteShipConfigIds() = 0;
    // By slot id.
    virtual OrderedMap<int32_t, ShipSlotData>& RemoteSlots() = 0;
    virtual OrderedMap<int32_t, ShipSlotData>& LocalSlots() = 0;
};

// Resurrection allowances, prices and the life relay.
class IGameplayResurrectSystem : public IGameplaySystem {
public:
    // Either answer of the life-relay popup, with what closes it.
    using LifeRelayResult = std::function<void(bool resurrect, std::function<void()> done)>;

    // When a resurrection ends, by a respawn or by giving up.
    Signal<> FinishEvent;

    virtual bool AllowFreeResurrect() const = 0;
    virtual bool AllowResurrect() const = 0;
    virtual bool AllowLifeRelay() const = 0;
    // 2147483647 without a limit.
    virtual int32_t ResurrectMax() const = 0;
    virtual int32_t ResurrectLeft() const = 0;
    virtual bool LifeRelayAvailable() const = 0;
    virtual bool IsModifierResurrect() const = 0;
    // Null when no offer is open.
    virtual Ptr<ShopItemConfigPrice> ResurrectPrice() const = 0;
    virtual Ptr<ShopItemConfigPrice> LifeRelayPrice() const = 0;
    virtual Ptr<ShopItemConfigPrice> ResurrectWithAttackBoosterPrice() const = 0;
    virtual ButtonState ResurrectButtonState() const = 0;
    // Pays, where paying is needed, and respawns; no ship item for the ship that died.
    virtual void ResurrectImplementation(const server_data::Item* shipItem, bool attackBooster, SpawnType spawnType,
                                         std::function<void()> callback) = 0;
    virtual void Resurrect(SpawnType spawnType, bool withAttackBooster) = 0;
    virtual void NoResurrect() = 0;
    virtual bool IsLifeRelayShipAvailable(const ShipData& ship) const = 0;
    virtual void LifeRelayShipCount(const ShipData& ship, int32_t& count, int32_t& max) const = 0;
    virtual void SetLifeRelayShip(const Ptr<ShipData>& ship) = 0;
    virtual void OnPlayerShipDead() = 0;
    virtual bool OpenLifeRelay(LifeRelayResult resultCallback, bool pushCurrentToStack) = 0;
};

// The co-op revival exchange: the dead player asks, the partner answers, the dead player accepts or declines. Each
// step goes through the game server, which passes it to the partner.
class IGameplayRemoteResurrectSystem : public IGameplaySystem {
public:
    // The partner asks for a life.
    Signal<> RemoteResurrectRequestEvent;
    // The partner gives a life.
    Signal<> RemoteResurrectAnswerEvent;
    Signal<> RemoteResurrectAnswerAcceptEvent;
    Signal<> RemoteResurrectAnswerDeclineEvent;

    virtual bool CanSendResurrect() const = 0;
    virtual bool CanSendResurrectRequest() const = 0;
    // Each throws a StateError with its reason when the situation does not allow the step.
    virtual void SendResurrect() = 0;
    virtual void SendResurrectRequest() = 0;
    virtual void AcceptRemoteResurrect() = 0;
    virtual void DeclineRemoteResurrect() = 0;
};

// The battle's stage.
class IGameplayStageSystem : public IGameplaySystem {
public:
    virtual Ref<StageController> Controller() const = 0;
};

// Applies the bonuses and effects of the battle to the player's ship at each of its spawns.
class IGameplayBoosterSystem : public IGameplaySystem {};

// The co-op network's part in the battle.
class IGameplayNetworkSystem : public IGameplaySystem {
public:
    // The time step that keeps both sides of a co-op battle together; dt × base speed alone.
    virtual float CheckTimeSync(float deltaTime, float baseSpeed) = 0;
};

// The player's ship power, for the co-op setup and the power normalisation.
class IGameplayShipPowerSystem : public IGameplaySystem {
public:
    virtual void CalculateShipsPower(const ShipPreset& preset, float& currentPower, float& maxPower) = 0;
};

// The gear scores that the result carries.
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
    // Charges used in the whole battle, the drone's abilities included.
    virtual int32_t AllUsedCount() const = 0;
    virtual void Add(BoosterType type, int32_t count) = 0;
    // Never lets the charges held exceed a positive `maxCount`.
    virtual void Add(BoosterType type, int32_t count, int32_t maxCount) = 0;
    // Spends an additional charge before a primary one; false when none is held.
    virtual bool Use() = 0;
    virtual void UseMateAbility() = 0;
    virtual UsedBoosterItem GetUsedBoosterItem() const = 0;
    virtual void Complete(MissionResult& result) = 0;
};

// What the battle scores: points, coins, kills, damage, goals and picked-up items.
class IGameplayScoreSystem : public IGameplaySystem {
public:
    Signal<int32_t> KillsChangeEvent;
    Signal<int32_t> ScoreChangedEvent;
    Signal<int32_t> CustomGoalChangeEvent;
    // With the multiplier's icon, and whether a reset showed it.
    Signal<const SpriteLink&, bool> ModifierChangedEvent;
    Signal<int32_t> PickupItemsChangeEvent;

    virtual bool ShowScore() const = 0;
    virtual bool ShowModifier() const = 0;
    // With the coins multiplier.
    virtual int32_t Coins() const = 0;
    virtual int32_t TechCoins() const = 0;
    virtual int32_t Kills() const = 0;
    virtual int32_t KillsGoal() const = 0;
    virtual int32_t Deaths() const = 0;
    // One per multiplier step; none when the score has no steps.
    virtual std::optional<std::vector<int32_t>> Scores() const = 0;
    // Enemy ships of the stage, where the score counts them.
    virtual int32_t Spawns() const = 0;
    virtual int32_t CustomCounter() const = 0;
    virtual int32_t CustomGoal() const = 0;
    virtual const SpriteLink& CustomGoalIcon(bool complete) const = 0;
    // Flown so far; grows while the player's ship exists.
    virtual float Distance() const = 0;
    virtual float Damage() const = 0;
    virtual float PlayerDamage() const = 0;
    virtual float Heal() const = 0;
    virtual int32_t TournamentScore() const = 0;
    virtual const std::map<uint32_t, int32_t>& CustomCounters() const = 0;
    virtual int32_t PickupItemsCount() const = 0;
    // Raises PickupItemsChangeEvent every time.
    virtual void SetPickupItemsCount(int32_t count) = 0;
    virtual int32_t PickupItemsGoal() const = 0;
    virtual bool IsGoalsCompleted() const = 0;

    virtual void AddCoins(int32_t value) = 0;
    virtual void AddTechCoins(int32_t value) = 0;
    virtual void AddDeath(int32_t count) = 0;
    virtual void AddDamage(float value) = 0;
    virtual void AddPlayerDamage(float value) = 0;
    virtual void AddHeal(float value) = 0;
    virtual void AddDistance(float value) = 0;
    virtual void AddTournamentScore(int32_t value) = 0;
    virtual void AddCustomCounter(int32_t count) = 0;
    virtual void AddCustomCounter(uint32_t tag, int32_t count) = 0;
    virtual void AddScore(float value) = 0;
    virtual void AddCombo(int32_t value) = 0;
    virtual void ResetCombo() = 0;
    virtual void LockResetCombo() = 0;
    virtual void UnlockResetCombo() = 0;
    virtual void OnPlayerShipParamValuesChanged(const SecureParamValues& values) = 0;
    virtual void OnPlayerShipDead() = 0;
    virtual void OnEnemyShipDead(const Ship& ship) = 0;
    virtual void OnWaveEnd() = 0;
    virtual void CompleteGoals() = 0;
    virtual void Complete(GameplayCompleteHolder& holder) = 0;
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
    // Cached per layer.
    virtual uint32_t GetLaserMask(BodyLayer bodyLayer) = 0;
};

// Lets the player's open quests count during the battle.
class IGameplayQuestSystem : public IGameplaySystem {
public:
    // Before the result is completed: writes the quests that the battle completed into it.
    virtual void SetResult(IMissionResult& result) = 0;
};

} // namespace corvane
