#pragma once

#include "base/object.h"
#include "game/ground/connection/data/mission_complexity.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/battle/controller/gameplay_behaviour.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/missions/stage_controller.h"

#include <map>
#include <stack>
#include <vector>

namespace corvane {

class MissionStageConfig;

// Who takes part: the local player, the partner and the ship they fly, the owner of a raided carrier, and both
// sides' ships and drone slots for the result, which the controller and the drones fill in.
class GameplaySocial final : public Object, public IGameplaySocialSystem {
public:
    void Init(IGameplayContext& context) override;
    // Takes the partner's ship data at its first spawn.
    void Start() override;
    void Dispose() override;

    Ref<IUserInfo> Player() const override;
    Ref<IUserInfo> RemoteUserInfo() const override { return Ref<IUserInfo>(_remoteUserInfo); }
    Ref<IUserInfo> Enemy() const override { return Ref<IUserInfo>(_enemy); }
    Ptr<ShipData> RemoteShip() const override { return _remoteShip; }
    std::vector<ConfigId<ShipConfig>>& LocalShipConfigIds() override { return _localShipConfigIds; }
    std::vector<ConfigId<ShipConfig>>& RemoteShipConfigIds() override { return _remoteShipConfigIds; }
    OrderedMap<int32_t, ShipSlotData>& RemoteSlots() override { return _remoteSlots; }
    OrderedMap<int32_t, ShipSlotData>& LocalSlots() override { return _localSlots; }

    void OnRemotePlayerSpawn(const Ref<Ship>& ship);

private:
    Ptr<IUserInfo> _remoteUserInfo;
    Ptr<IUserInfo> _enemy;
    Ptr<ShipData> _remoteShip;
    std::vector<ConfigId<ShipConfig>> _localShipConfigIds;
    std::vector<ConfigId<ShipConfig>> _remoteShipConfigIds;
    OrderedMap<int32_t, ShipSlotData> _localSlots;
    OrderedMap<int32_t, ShipSlotData> _remoteSlots;
    bool _listening = false;
};

// Hands the battle scene's stage controller its stage, and numbers zones and enemy ships alike on both co-op
// clients: an enemy's id is its number in the low bits and its zone's number from bit 48 on.
class GameplayStage final : public Object, public IGameplayStageSystem, public IStageState {
public:
    void Init(IGameplayContext& context) override;
    void Start() override;
    void Dispose() override;

    Ref<StageController> Controller() const override { return _controller; }
    Ptr<MissionStageConfig> StageConfig() const override { return _stageConfig; }
    int32_t Level() const override { return _level; }
    MissionComplexity Complexity() const override { return _complexity; }
    bool FirstPass() const override { return _firstPass; }
    bool Coop() const override { return _coop; }
    ConfigId<ModeConfig> ModeId() const override { return _mode; }
    bool IsTeamUp(MissionComplexity complexity) const override;
    const StageBackgroundParamsConfigLink& Background() const { return _background; }
    // Each call numbers the next enemy.
    uint64_t NextEnemyShipUID() override;
    // Zones are numbered in the order they start; inside one, ships count anew.
    void ZoneStart() override;
    // Back to the enclosing zone and its count.
    void ZoneEnd() override;

private:
    std::stack<uint64_t> _shipsIndex;
    std::stack<uint64_t> _zonesIndex;
    uint64_t _currentZoneIndex = 0;
    uint64_t _currentShipIndex = 0;
    uint64_t _nextZoneIndex = 1;
    Ref<StageController> _controller;
    Ptr<MissionStageConfig> _stageConfig;
    MissionComplexity _complexity = MissionComplexity::None;
    int32_t _level = 0;
    bool _firstPass = false;
    bool _coop = false;
    ConfigId<ModeConfig> _mode;
    bool _challengeMode = false;
    StageBackgroundParamsConfigLink _background;
};

// The physics layers that the lasers of a body layer hit: enemy objects and fragile enemy bullets that the layer may
// collide with.
class GameplayTargetSystem final : public Object, public IGameplayTargetSystem {
public:
    void Init(IGameplayContext&) override {}
    void Start() override {}
    uint32_t GetLaserMask(BodyLayer bodyLayer) override;

private:
    std::map<BodyLayer, uint32_t> _laserMasks;
};

// The player's ship power. The maximum is the strongest of the player's ships on the same preset, which is the current
// power while the player owns a ship.
class GameplayShipPowerSystem final : public Object, public IGameplayShipPowerSystem {
public:
    void Init(IGameplayContext&) override {}
    void Start() override {}
    void CalculateShipsPower(const ShipPreset& preset, float& currentPower, float& maxPower) override;

    static float PresetPower(const ShipPreset& preset);
};

// Shows its objects only in missions that carry one of its tags.
class GameplayTagActivator final : public GameplayBehaviour {
public:
    std::vector<TagConfigLink> Tags;

    static void Describe(Fields<GameplayTagActivator>& f);
    void OnEnable() override;

private:
    std::vector<Ref<SceneObject>> _items;
};

} // namespace corvane
