#pragma once

#include "base/routine.h"
#include "base/signal.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/ground/connection/data/rank.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/battle/combat/body_layer.h"
#include "game/model/battle/controller/gameplay_behaviour.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/battle/weapons/weapon_data.h"

#include <array>
#include <cstdint>
#include <vector>

namespace corvane {

class Body;
class NetworkId;
class Ship;
class WeaponBase;

enum class SlotPointType : int32_t {
    BaseWeapon = 0,
    MegaBoost = 1,
    AdvancedWeapon = 2,
    Drone = 3,
    MateAbility = 4,
    CoopDrone = 5,
};
CORVANE_ENUM(SlotPointType, BaseWeapon, MegaBoost, AdvancedWeapon, Drone, MateAbility, CoopDrone)

// One bit per slot point type: 1 shifted left by the type.
enum class SlotPointMask : uint32_t {
    None = 0,
    BaseWeapon = 1,
    MegaBoost = 2,
    AdvancedWeapon = 4,
    Drone = 8,
    MateAbility = 16,
    CoopDrone = 32,
    // Every type.
    All = 0xFFFFFFFFu,
};

constexpr SlotPointMask operator|(SlotPointMask a, SlotPointMask b) {
    return static_cast<SlotPointMask>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr SlotPointMask MaskOf(SlotPointType type) {
    return static_cast<SlotPointMask>(1u << static_cast<uint32_t>(type));
}
constexpr bool HasType(SlotPointMask mask, SlotPointType type) {
    return (static_cast<uint32_t>(mask) & static_cast<uint32_t>(MaskOf(type))) != 0;
}

// A row of a slot point's weapon table: the template for ranks and levels in its range.
struct WeaponBaseByLevel {
    corvane::Rank MinRank = corvane::Rank::C;
    bool UseMaxRank = false;
    corvane::Rank MaxRank = corvane::Rank::C;
    int32_t MinLevel = 0;
    int32_t MaxLevel = 0;
    SceneObjectLink Prefab;

    static void Describe(Fields<WeaponBaseByLevel>& f);
};

// A weapon mount on a ship. It spawns its weapon by the ship's rank and level, keeps the ship's weapon data and adds
// the effects' bonuses to it, counts pause and trigger-block requests per slot type (only its own type's reach its
// weapon; the others are handed to the drones attached here), and passes the weapon's fire events on once a physics
// step.
class SlotPoint : public GameplayBehaviour, public IFixedUpdateListener {
public:
    static constexpr size_t CounterCount = 8;
    static const std::array<SlotPointType, 6> SlotPointTypes;

    static void Describe(Fields<SlotPoint>& f);

    Signal<SlotPoint&> WeaponPauseEvent;
    Signal<SlotPoint&> WeaponTriggerBlockedEvent;
    Signal<SlotPoint&> UsedEvent;
    Signal<SlotPoint&> FireStartEvent;
    Signal<SlotPoint&> FireStopEvent;
    Signal<SlotPoint&> WaitStartEvent;

    // Authored.
    SlotPointType Type = SlotPointType::BaseWeapon;
    SlotKind Kind = SlotKind::None;
    std::vector<WeaponBaseByLevel> WeaponByLevel;
    std::vector<ClientTagConfigLinkSafe> Tags;
    bool WeaponPauseRequestFromAnimation = false;
    bool PauseAtStart = false;

    // Starts a ship life: no weapon, no mates, every counter at 0. The bonus weapon parameters stay.
    void Init(BodyLayer layer, const Ref<Body>& owner);
    void ReSpawnWeapon(corvane::Rank rank, int level, const Ref<Body>& owner, const WeaponData& data);
    void SpawnWeapon(const SceneObjectLink& prefabLink, const Ref<Body>& owner, const WeaponData& data);
    void ClearWeapon();
    SceneObjectLink GetPrefabLink(corvane::Rank rank, int level) const;

    void UpdateWeaponData(const WeaponData& data);
    void UpdateWeaponData();
    WeaponData GetWeaponDataWithBonus(const WeaponData& data) const;
    void AddBonusWeaponParams(const BonusWeaponParams& params);
    void RemoveBonusWeaponParams(const BonusWeaponParams& params);
    const BonusWeaponParams& BonusParams() const { return _bonusWeaponParams; }
    const WeaponData& Data() const { return _weaponData; }

    void Pause(bool value, SlotPointMask mask, bool showOffVisual);
    void ResetPause();
    void TriggerBlock(bool value, SlotPointMask mask);
    void ApplyPauseCounters(const SlotPoint& from);
    void ApplyTriggerBlockedCounters(const SlotPoint& from);
    int PauseCounter(SlotPointType type) const { return _pauseCounter[static_cast<size_t>(type)]; }
    int TriggerCounter(SlotPointType type) const { return _triggerCounter[static_cast<size_t>(type)]; }
    int OffVisualCounter(SlotPointType type) const { return _offVisualCounter[static_cast<size_t>(type)]; }

    void TriggerFire(bool isRemote);
    void TriggerEndFire();
    void ResetTimer();
    void SetVisualWeapons(int power, bool isAce);

    bool AddMate(const Ref<Ship>& mate);
    void DestroyMates(DamageReason reason);
    const std::vector<Ref<Ship>>& Mates() const { return _mates; }

    void RequestWeaponPauseFromAnimation(bool value) { WeaponPauseRequestFromAnimation = value; }
    // Its weapon's, with room in the pools for `copies` of the ship at once.
    Routine PreloadEnumerator(corvane::Rank rank, int level, bool isAce, int copies = 1);
    // Asks the weapon shelf for a copy of this slot's weapon for each of `lives` lives.
    void WantWeapons(corvane::Rank rank, int level, int lives) const;

    const Ref<WeaponBase>& Weapon() const { return _weapon; }
    const Ref<corvane::NetworkId>& Id() const { return _id; }
    bool IsUsed() const { return _isUsed; }
    bool WeaponPaused() const { return HasType(_pauseMask, Type); }
    bool WeaponTriggerBlocked() const { return HasType(_triggerBlockMask, Type); }
    bool OffVisualVisible() const { return OffVisualCounter(Type) > 0; }
    bool CanTriggerFire() const;
    bool IsFiring() const;
    float FireInterval() const;
    float WeaponTimer() const;
    bool WeaponOnDelay() const;

    void OnFixedUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::GameplaySlotPoint; }
    void OnPrepare() override;
    void OnCreate() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    using Counters = std::array<int32_t, CounterCount>;

    // Steps the counters of the types in the mask, floored at 0, and keeps the mask's bits in line with them.
    static void Step(Counters& counters, SlotPointMask& mask, SlotPointMask types, int delta);
    static void Add(Counters& counters, SlotPointMask& mask, const Counters& from);
    void OnMateDeath(Body& body, DamageReason reason, bool local);
    void Unsubscribe(const Ref<Ship>& mate);
    void SubscribeWeapon();
    void UnsubscribeWeapon();

    Ref<corvane::NetworkId> _id;
    bool _noResetPauseOnDisable = false;
    Ref<WeaponBase> _weapon;
    std::vector<Ref<Ship>> _mates;
    std::vector<std::pair<Ref<Ship>, Token>> _mateDeaths;
    SlotPointMask _pauseMask = SlotPointMask::None;
    Counters _pauseCounter{};
    SlotPointMask _triggerBlockMask = SlotPointMask::None;
    Counters _triggerCounter{};
    Counters _offVisualCounter{};
    bool _lastWeaponPauseFromAnimation = false;
    bool _isUsed = false;
    bool _needFireStartEvent = false;
    bool _needFireStopEvent = false;
    bool _needWaitStartEvent = false;
    WeaponData _weaponData;
    BonusWeaponParams _bonusWeaponParams;
    static constexpr size_t WeaponEventCount = 3; // Fire start, fire stop, wait start.
    std::vector<Token> _weaponEvents;
    Token _resetTimerOnStop;
};

} // namespace corvane
