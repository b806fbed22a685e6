#pragma once

#include "base/math/quaternion.h"
#include "base/math/vector.h"
#include "base/signal.h"
#include "engine/animation/animator_controller.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/engine_utils/camera/visibility_checker.h"
#include "game/ground/engine_utils/max_flag.h"
#include "game/ground/engine_utils/transform_provider.h"
#include "game/model/battle/combat/body_layer.h"
#include "game/model/battle/combat/damage_value.h"
#include "game/model/battle/controller/gameplay_behaviour.h"
#include "game/model/battle/ships/ship_spawn_data.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/mechanics/stats/param_values.h"
#include "game/model/mechanics/stats/stat_param.h"

#include <optional>
#include <span>
#include <vector>

namespace corvane {

class AIBase;
class AIData;
class AnimationPlayer;
class Animator;
class Body;
class BonusHolder;
class CarrierBehaviour;
class EffectHolder;
class IBonusData;
class IEffectShipValuesProcessor;
class KinematicBody;
class NetworkTransform;
class RotateToTarget;
class ShipConfig;
class ShipData;
class ShipMateController;
class ShipPreset;
class ShipShadow;
class ShipSleepMessage;
struct ReplaceSlotAbilitiesInfo;
class SlotData;
class SlotPoint;
struct WeaponData;
enum class SlotPointType : int32_t;
enum class SlotPointMask : uint32_t;

// Something whose weapons show a visual power level that several owners may raise.
class IWeaponHolder {
public:
    virtual ~IWeaponHolder() = default;

    virtual void SetVisualPowerWeapons(const Holder& owner, int power) = 0;
};

// Something that moves and can tell its velocity.
class IVelocityProvider {
public:
    virtual ~IVelocityProvider() = default;

    virtual Vector3 Velocity() const = 0;
};

// What makes a scene object a ship in battle: the player's, a partner's, an enemy or a boss, a drone, or a ship that a
// weapon, an effect or the carrier spawns. It holds the ship's identity and spawn, its parts on the same object
// (body, holders, physics body, animator), its weapon mounts, its movement AI, its drones and its combined stats.
//
// Ships are pooled: one SetData configures a template for a whole life and must reset everything that a previous life
// left; disabling drops every subscription, the AI and the weapons.
class Ship : public GameplayBehaviour,
             public IWeaponHolder,
             public TrackedVisibilityItem,
             public ITransformProvider,
             public IVelocityProvider,
             public IFixedUpdateListener {
public:
    // The alternative state in which a ship flies out of the stage.
    static constexpr int FlyOutAltStateId = 3;
    // The ships' animator parameters.
    static inline const AnimatorId AltId{"Alt"};
    static inline const AnimatorId LevelId{"Level"};
    static inline const AnimatorId SpawnTypeId{"SpawnType"};
    static inline const AnimatorId WinConditionId{"WinCondition"};
    static inline const AnimatorId TiltId{"Tilt"};
    static inline const AnimatorId HyperDriveId{"Gyperdrive"};

    static void Describe(Fields<Ship>& f);

    Signal<> ParamValuesChangeEvent;
    Signal<bool> SleepChangedEvent;
    Signal<const Ref<AIBase>&> AIChangedEvent;

    // Configures a pooled ship for one life.
    // The combiner, when given, is copied.
    void SetData(Ptr<ShipData> data, const ShipSpawnData& spawnData, Ptr<ShipPreset> preset,
                 const ParamValuesCombiner* combiner);
    void SetAI(const AIBaseLink& link);
    void SetOwner(const Ref<Body>& owner, const Ref<SlotPoint>& slot, bool destroyAfterOwnerDeath);
    void SetAltState(int value);
    void SetTransition(int transitionId, int value);
    void SetVisualPowerWeapons(const Holder& owner, int power) override;

    // Weapons, on every slot point in order.
    void PauseWeapons(bool value, SlotPointMask mask, bool showOffVisual);
    void ResetPauseWeapons();
    void TriggerBlockWeapons(bool value, SlotPointMask mask);
    void RemoveWeapons();
    // The physics body is simulated exactly while this is false.
    void NoCollide(bool value);

    // Slot points in array order.
    std::vector<Ref<SlotPoint>> GetSlots(SlotPointMask mask) const;
    std::vector<Ref<SlotPoint>> GetSlots(SlotPointType type) const;
    std::vector<Ref<SlotPoint>> FindSlots(SlotPointType type, SlotKind kind) const;
    std::vector<Ref<SlotPoint>> FilterSlotsByTag(const ClientTagConfigLinkSafe& tagLink, SlotKind kind) const;

    // The co-op idle state.
    void ChangeSleep(bool sleep);
    void ResetSleep();
    void OnShipSleepMessage(const ShipSleepMessage& message);
    bool Sleep() const { return _isSleep; }
    bool AllowSleepBonus() const;

    // Stats, items and the weapons' data.
    // The preset's items and the ship's own rank abilities. The player's ship passes the battle's replacements of slot
    // abilities; every other ship none.
    void UseItems(std::span<const ReplaceSlotAbilitiesInfo> replaceSlotAbilitiesInfo = {});
    // One slot's item, applied as UseItems applies it; a later UseItems in this life passes that slot over.
    void UseItem(SlotData& slot);
    // The player's technologies' bonuses, after UseItems.
    void UseTechnologies();
    // The bonuses of the preset's amulet for this spawn, after UseTechnologies.
    void UseAmulet(SpawnType spawnType);
    WeaponData MakeWeaponData(SlotPointType type);
    void SpawnWeaponForSlot(SlotPointType type);
    void UpdateParamValues();
    float Normalization() const { return _normalization; }
    // Floored at 0; reaches every drone down the tree.
    void SetNormalization(float value);
    // The combined stat set: base values, preset, effects and abilities, normalised.
    SecureParamValues Values();
    bool IsAce() const;
    int VisualPower() const { return _visualPower.Value(); }

    // Preloading, over several frames.
    // The bodies' hits and loot, the default AI, path and splines, the weapons and the abilities of the rank.
    Routine PreloadEnumerator(int rank, int level, bool isAce, int count);
    Routine PreloadAbilities(int rank);
    // Asks the weapon shelf for the weapons that `lives` lives of this ship take at spawn.
    void WantWeapons(int rank, int level, int lives) const;
    // What the items of the slots bring into a battle; drones are skipped in a battle without them.
    static Routine PreloadItems(Ptr<SlotList> slots);

    // Visibility.
    void SetAllowOffscreen(bool value);
    bool AllowOffscreen() const { return _allowOffscreen; }
    Ref<SceneObject> Self() const override;
    std::span<const Ref<Renderer>> Renderers() const override { return _renderers; }
    bool ForceAllowOffscreen() const override;
    void OffScreen() override;

    // Place and motion.
    Vector3 Position() const override;
    void SetPosition(Vector3 position) override;
    Quaternion Rotation() const override;
    void SetRotation(Quaternion rotation) override;
    // Measured at the last physics step while an AI is attached; zero without one.
    Vector3 Velocity() const override;
    void OnFixedUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::Gameplay; }

    // Identity and parts.
    Ptr<ShipConfig> Config() const;
    const ShipConfigLink& ConfigLink() const { return _config; }
    const Ptr<ShipData>& Data() const { return _data; }
    const Ptr<ShipPreset>& Preset() const { return _preset; }
    Ptr<SlotList> Slots() const;
    const Ref<corvane::Body>& Body() const { return _body; }
    const Ref<corvane::BonusHolder>& BonusHolder() const { return _bonusHolder; }
    const Ref<corvane::EffectHolder>& EffectHolder() const { return _effectHolder; }
    const Ref<corvane::CarrierBehaviour>& CarrierBehaviour() const { return _carrierBehaviour; }
    const Ref<corvane::RotateToTarget>& RotateToTarget() const { return _rotateToTarget; }
    const Ref<corvane::Animator>& Animator() const { return _animator; }
    const Ref<AnimationPlayer>& Animation() const { return _animation; }
    std::span<const Ref<SlotPoint>> SlotPoints() const { return _slotPoints; }
    std::span<const Ref<ShipShadow>> Shadows() const { return _shadows; }
    const Ref<AIBase>& CurrentAI() const { return _currentAI; }
    const Ptr<corvane::AIData>& AIData() const { return _aiData; }
    const Ref<corvane::Body>& Owner() const { return _owner; }
    // 0 without a body.
    float HitPoints() const;
    float HitPointsMax() const;
    // The body's default layer; None without a body.
    BodyLayer Layer() const;
    bool AIInverseAngle() const;
    bool InFlyOutState() const { return _currentAltState == FlyOutAltStateId; }
    int AltState() const { return _currentAltState; }

    // Tilt, read by the movement AI.
    float RotationPowerY() const { return _rotationPowerY; }
    float MaxAngleY() const { return _maxAngleY; }
    float PolarityY() const { return _polarityY; }
    float RotationPowerX() const { return _rotationPowerX; }
    float MaxAngleX() const { return _maxAngleX; }
    float PolarityX() const { return _polarityX; }
    float RotationTime() const { return _rotationTime; }

    // Authored.
    Ref<SceneObject> BaseVisual;
    Ref<SceneObject> AceVisual;
    Ref<SceneObject> BaseFx;
    Ref<SceneObject> AceFx;
    Ref<SceneObject> MarkerPlayer1;
    Ref<SceneObject> MarkerPlayer2;
    // Friendly without being a player's: the kill-all effect spares it.
    bool Ally = false;

    // Run time.
    corvane::PlayerType PlayerType = PlayerType::None;
    Ptr<ShipMateController> Mates;
    // Built from the preset's ability stats on first use unless SetData was given one.
    std::optional<ParamValuesCombiner> AbilityStatsCombiner;

    // Gathers the parts, mounts, shadows and renderers from the template's hierarchy.
    void OnPrepare() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBodyDeath(corvane::Body& body, DamageReason reason, bool local);
    void OnOwnerDeath(corvane::Body& owner, DamageReason reason, bool local);
    void OnHitpointsChanged(corvane::Body& body, DamageReason reason);
    void RefreshWeaponDataWhenDue();
    void OnEffectShipValuesChanged(IEffectShipValuesProcessor& processor);
    void ApplyLooks();
    void ReleaseAI();
    void OnAIDespawned(const Ref<SceneObject>& object);
    void SetSleep(bool value);
    // One physics step of the idle watch of the ship flown on this device.
    void UpdateSleep(float deltaTime);
    bool IsLocalPlayerShip() const;
    bool MatesDisabled() const;

    // Authored.
    DamageValue _damage;
    ShipConfigLink _config;
    bool _offScreen = false;
    bool _allowSleeping = false;
    float _rotationPowerY = 0;
    float _maxAngleY = 0;
    float _polarityY = -1;
    float _rotationPowerX = 0;
    float _maxAngleX = 0;
    float _polarityX = -1;
    float _rotationTime = 0;
    bool _forceContinuousCollisionDetectionMode = false;
    // Its animation moves to _animation when the template is validated.
    Ref<SceneObject> _view3D;

    // Gathered from the template's hierarchy.
    std::vector<Ref<Renderer>> _renderers;
    Ref<corvane::Body> _body;
    Ref<corvane::CarrierBehaviour> _carrierBehaviour;
    Ref<corvane::RotateToTarget> _rotateToTarget;
    Ref<KinematicBody> _rigidbody2D;
    Ref<NetworkTransform> _networkTransform;
    Ref<corvane::BonusHolder> _bonusHolder;
    Ref<corvane::EffectHolder> _effectHolder;
    Ref<corvane::Animator> _animator;
    Ref<AnimationPlayer> _animation;
    std::vector<Ref<SlotPoint>> _slotPoints;
    std::vector<Ref<ShipShadow>> _shadows;

    // Run time.
    static constexpr double WeaponDataDelay = 0.5; // Seconds of unscaled time.
    double _updateWeaponDataTimer = -1;            // When the weapons' data follow the hit points next; -1 for never.
    Ptr<corvane::AIData> _aiData;
    Ref<AIBase> _currentAI;
    AIBaseLink _currentAILink;
    Vector3 _lastPosition;
    Vector3 _velocity;
    float _normalization = 1;
    SecureParamValues _normalizationValues = SecureParamValues::WithoutNormalization;
    SecureParamValues _effectAdditionalValues;
    SecureParamValues _effectMultiplyValues;
    bool _allowOffscreen = false;
    MaxFlag _visualPower;
    Ptr<ShipData> _data;
    Ref<corvane::Body> _owner;
    Ref<SlotPoint> _ownerSlot;
    Ref<IBonusData> _sleepBonus;
    bool _isSleep = false;
    float _sleepTimer = 0;
    int _currentAltState = 0;
    // The slots whose items UseItem applied in this life.
    std::vector<const SlotData*> _itemsUsedApart;
    Ptr<ShipPreset> _preset;
    // The body's authored tag, which a spawn without a tag of its own brings back.
    std::optional<std::string> _templateTag;
    // Whether the template's target-facing part runs, which an AI change of a previous life may have switched.
    std::optional<bool> _templateRotateToTarget;
    Token _dataChanged;
    Token _bodyDeath;
    Token _bodyHitpoints;
    Token _ownerDeath;
    Token _effectValues;
};

} // namespace corvane
