#pragma once

#include "base/signal.h"
#include "engine/scene/component.h"
#include "game/ground/connection/data/carrier_descriptor.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/carrier/turrets/turret_stats.h"

#include <map>
#include <optional>
#include <vector>

namespace corvane {

class AbilityConfig;
class CarrierBehaviour;
class HitPointsConsumer;
class IGameplayContext;
class IPlatformData;
class ObstacleConfig;
class ObstacleSlot;
class PhaseMachine;
class PlatformConfig;
class PlatformStatsConfig;
class TurretClassConfig;
class TurretConfig;
class TurretSlot;

// The set-up that an effect gives every turret of one class on a platform: a weapon state offset, which also ranks
// it against other entries of the class, and effects.
struct ClassIndex {
    TurretClassConfigLinkSafe ClassLink;
    int32_t TargetIndex = 0;
    std::optional<std::vector<EffectConfigLinkSafe>> EffectsConfig;

    static void Describe(Fields<ClassIndex>& f);
};

// Marks a place of a platform where an object of its own is spawned with the platform.
class NetworkSlot final : public Component {
public:
    static void Describe(Fields<NetworkSlot>& f);

    const SceneObjectLinkSafe& Prefab() const { return _prefab; }

private:
    SceneObjectLinkSafe _prefab;
};

// One platform position of a carrier: one for each stage. In a raid it builds the raided carrier's platform at this
// position with its turrets and devices, switches the devices on phase by phase as the required ones die and tells
// the carrier when the platform is destroyed. Outside a battle it shows the player's own platform at its position,
// with the turrets silent; it is rebuilt only when the platform, a turret or the destroyed look changes.
class PlatformSlot final : public Component {
public:
    // A device placed on the slot's own template rather than on the platform's.
    struct ObstacleEntity {
        Ref<ObstacleSlot> Slot;
        ObstacleConfigLinkSafe Obstacle;

        static void Describe(Fields<ObstacleEntity>& f);
    };

    static void Describe(Fields<PlatformSlot>& f);

    int32_t Index() const { return _slotIndex; }
    // The turret positions inside the platform instance, inactive ones too; empty without an instance.
    const std::vector<Ref<TurretSlot>>& Turrets();
    const Ref<SceneObject>& Platform() const { return _platform; }
    const Ptr<PlatformConfig>& Geometry() const { return _platformConfig; }
    bool IsPlatformDestroyed() const { return _isPlatformDestroyed; }
    const Ref<CarrierBehaviour>& Carrier() const { return _carrier; }
    const std::vector<Ref<ObstacleSlot>>& Obstacles() const { return _obstacleSlots; }
    bool Dead() const { return _dead; }
    int32_t StagePhase() const { return _stagePhase; }
    int32_t PendingSpawns() const { return _spawnRequests; }

    // Builds the platform of a raided carrier.
    void Init(IGameplayContext* context, const Ref<CarrierBehaviour>& carrier);
    // The stage's transition has ended: the turrets may fire and the first phase begins.
    void Enable();
    void HoldObstacles(bool state, bool damage);
    void PauseDevices(bool pause);
    void PauseRailSlots(bool pause);
    void PauseHammerSlots(bool pause, bool damage);
    // Keeps the strongest entry of each turret class; a tie replaces the older one.
    void SetClassIndex(const ClassIndex& classIndex);

    // Shows the platform, or without one the carrier draft's platform at this position.
    void UpdateView(const IPlatformData* data, bool forceReload, bool simulated);
    void CreateView(const IPlatformData* data, bool simulated);
    void DestroyView();
    bool CompareTurrets(const std::vector<Ptr<TurretConfig>>& turretConfigs);

    // Every turret position passes its index to the callback when it is tapped.
    void AddTurretsCallback(const Callback<void(int)>& callback);
    void RemoveTurretsCallback(const Callback<void(int)>& callback);
    void SetEnabledTurretButtons(bool value);
    void ChangeTurretState(int32_t index, bool state);
    void ShowOutlines(bool state);
    void PreviewTurretSpawn(int32_t turretIndex, const Ptr<TurretConfig>& config, const Ptr<class Material>& material);

    void OnDisable() override { _turrets.reset(); }
    void OnDestroy() override;

private:
    void CreatePlatform();
    void CreateLobbyTurrets(const std::vector<Ptr<TurretConfig>>& turretConfigs, int32_t level);
    void AttachTurretsCallback(const Callback<void(int)>& callback);
    void SpawnTurret(int32_t index, const Ptr<TurretConfig>& config, int32_t level);

    void CreateTurrets(IGameplayContext* context);
    void NetworkSpawn(const SceneObjectLinkSafe& prefab, const Ref<SceneObject>& parent,
                      Callback<void(bool, Ref<SceneObject>)> callback);
    void OnTurretSpawned(IGameplayContext* context, size_t index, const Ptr<TurretConfig>& turretConfig,
                         const std::vector<Ptr<TurretConfig>>& turretConfigs, Ref<SceneObject> turret);
    void OnSpawnCompleted();
    void ApplyTurretAbilities(IGameplayContext* context, const Ref<SceneObject>& turret);
    void InitObstacles();
    void ObstacleSetup(const Ref<ObstacleSlot>& slot, const Ptr<ObstacleConfig>& config);
    void CheckStatus();
    // Switches an obstacle for a phase; one switched on while the platform is held is held as the rest of it is.
    void SwitchObstacle(ObstacleSlot& obstacle, bool enable);
    void OnObstacleDeath(ObstacleSlot& obstacle);
    void OnTurretDeath(ObstacleSlot& obstacle);
    void ConsumerSpawn(HitPointsConsumer& consumer);
    void SetConsumersData(SceneObject& root) const;
    int32_t CoreLevel() const;

    std::vector<Ref<ObstacleSlot>> _obstacleSlots;
    float _consumerModifier = 0;
    std::optional<PlatformDescriptor> _descriptor;
    bool _init = false;
    bool _isPlatformDestroyed = false;
    // The taps that screens listen to, and whether the turret positions take them.
    std::vector<Callback<void(int)>> _turretCallbacks;
    bool _turretButtonsEnabled = false;
    Ref<PhaseMachine> _phaseMachine;
    Ref<SceneObject> _platform;
    Ptr<PlatformConfig> _platformConfig;
    Ptr<PlatformStatsConfig> _platformStatsConfig;
    int32_t _slotIndex = -1;
    int32_t _spawnRequests = 0;
    int32_t _stagePhase = 0;
    std::vector<ObstacleEntity> _baseObstacles;
    SceneObjectLink _abilityFx;
    Ptr<AbilityConfig> _abilityConfig;
    std::optional<std::vector<Ref<TurretSlot>>> _turrets;
    Ref<CarrierBehaviour> _carrier;
    bool _dead = false;
    std::map<uint32_t, ClassIndex> _turretClassIndex;
    // The spawns have all been issued; the obstacles are set up once none is pending after that.
    bool _spawnsIssued = false;
    bool _obstaclesReady = false;
    bool _enablePending = false;
    bool _consumerSubscribed = false;
    // The holds in force: the hammers' (and whether it is a shutdown) and the devices'.
    bool _hammersHeld = false;
    bool _hammersHeldDamage = false;
    bool _devicesPaused = false;
};

} // namespace corvane
