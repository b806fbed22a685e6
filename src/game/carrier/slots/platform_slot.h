#pragma once

#include "engine/scene/component.h"
#include "game/content/assets/asset_links.h"

namespace corvane {

class AbilityConfig;
class CarrierBehaviour;
class IPlatformData;
class PlatformConfig;
class TurretConfig;
class TurretSlot;

// Marks a place of a platform where an object of its own is spawned with the platform.
class NetworkSlot final : public Component {
public:
    static void Describe(Fields<NetworkSlot>& f);

    const SceneObjectLinkSafe& Prefab() const { return _prefab; }

private:
    SceneObjectLinkSafe _prefab;
};

// One platform position of a carrier: one for each stage. Outside a battle it shows the player's own platform at its
// position, with the turrets silent; it is rebuilt only when the platform, a turret or the destroyed look changes.
class PlatformSlot final : public Component {
public:
    static void Describe(Fields<PlatformSlot>& f);

    int32_t Index() const { return _slotIndex; }
    // The turret positions inside the platform instance, inactive ones too; empty without an instance.
    const std::vector<Ref<TurretSlot>>& Turrets();
    const Ref<SceneObject>& Platform() const { return _platform; }
    const Ptr<PlatformConfig>& Geometry() const { return _platformConfig; }
    bool IsPlatformDestroyed() const { return _isPlatformDestroyed; }
    CarrierBehaviour* Carrier() const { return nullptr; }

    // Builds the platform of a raided carrier.
    void Init();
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
    void PauseRailSlots(bool pause);

    void OnDisable() override { _turrets.reset(); }

private:
    void CreatePlatform();
    void CreateLobbyTurrets(const std::vector<Ptr<TurretConfig>>& turretConfigs, int32_t level);
    void SpawnTurret(int32_t index, const Ptr<TurretConfig>& config, int32_t level);

    Ptr<PlatformConfig> _platformConfig;
    Ref<SceneObject> _platform;
    int32_t _slotIndex = -1;
    bool _isPlatformDestroyed = false;
    SceneObjectLink _abilityFx;
    Ptr<AbilityConfig> _abilityConfig;
    std::optional<std::vector<Ref<TurretSlot>>> _turrets;
};

} // namespace corvane
