#pragma once

#include "base/callback.h"
#include "base/math/vector.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/battle/controller/gameplay_behaviour.h"
#include "game/model/missions/mission_complexity_helper.h"
#include "game/model/missions/stage_interpreter.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

class Body;
class IGameplayContext;
class IStageZone;
class Light;
class MissionStageConfig;
class PVEVersusPresenter;
class Pool;
class SceneObject;
class StageBackground;
class StageBackgroundParamsConfig;
struct TriggerBossVersusConfig;
struct SpawnPrefabConfig;
struct SpawnShipConfig;

// What the stage needs of the battle it runs in: its script and level, the battle's complexity and kind, and the
// enemy ids, numbered per zone.
class IStageState {
public:
    virtual ~IStageState() = default;

    virtual Ptr<MissionStageConfig> StageConfig() const = 0;
    virtual int32_t Level() const = 0;
    virtual MissionComplexity Complexity() const = 0;
    virtual bool FirstPass() const = 0;
    virtual bool Coop() const = 0;
    // The battle's mode; invalid when it has none.
    virtual ConfigId<ModeConfig> ModeId() const = 0;
    // Whether the battle's point counts the complexity as a team-up tier.
    virtual bool IsTeamUp(MissionComplexity complexity) const = 0;
    // The zone number in the upper 16 bits, a running number below.
    virtual uint64_t NextEnemyShipUID() = 0;
    virtual void ZoneStart() = 0;
    virtual void ZoneEnd() = 0;
};

// Where the partner's stage stands in a full synchronisation of a co-op battle.
struct StageSync {
    float BackgroundGroundPosition = 0;
    float LayersGroundPosition = 0;
    float LayersPlayerPosition = 0;
    // The enemies that the partner still has alive.
    std::vector<uint64_t> AliveEnemyIds;
    float InterpreterPosition = 0;
};

// Moves the stage of a battle: scrolls its layers and background, plays its script, spawns what the script names,
// keeps the ground in parallax with the player's ship, and holds the open zone.
class StageController final : public GameplayBehaviour {
public:
    static void Describe(Fields<StageController>& f);

    // A battle torn down while a zone is open clears the zone without finishing it.
    void OnDestroy() override;

    // Before the battle starts: the stage, and the background it is shown over (none for the script's own).
    void SetData(IStageState& stage, const Ptr<StageBackgroundParamsConfig>& backgroundParams);
    void SetActive(bool value);
    // The fog the stage shows: its own, or the background's when the script prefers it or has none.
    FogConfigLink GetFog() const;

    // Each frame of the battle, with the frame's stage shift.
    void OnUpdate(float stageShift);
    void Shift(float delta, float playerDelta);

    void OnSpawnShip(const SpawnShipConfig& entry, float delta);
    void SpawnShip(const SpawnShipConfig& entry, const SceneObjectLinkSafe& prefab, float delta);
    void OnSpawnObject(const SpawnPrefabConfig& entry, float delta);
    Ref<SceneObject> Spawn(const SpawnPrefabConfig& entry, const Ref<Pool>& pool, float delta);
    Ref<SceneObject> SpawnLocal(const SceneObjectLink& prefab, const SpawnPrefabConfig& entry, float delta);
    void SpawnObjectNetwork(const SpawnPrefabConfig& entry, const Ref<Pool>& pool, float delta,
                            Callback<void(Ref<SceneObject>)> onSpawn);
    Vector3 GetSpawnPosition(const SpawnPrefabConfig& entry, float delta) const;
    // Puts the object on the ground layer unless its stage object says otherwise.
    void AddToShiftableObjects(const Ref<SceneObject>& object) { AddToShiftableObjects(object, false); }
    void AddToShiftableObjects(const Ref<SceneObject>& object, bool toLocalPosition);

    IStageZone* CurrentZone() const { return _currentZone.Get(); }
    // Tells the battle that a zone began, or ended for none.
    void SetCurrentZone(Ptr<IStageZone> zone);
    void OnBossZoneEnd(bool success);
    void OnCustomZoneEnd() { _interpreter->LeaveCustomZone(); }
    void OnTutorialZoneEnd() { _interpreter->LeaveTutorialZone(); }
    void OnTriggerBossVersus(const TriggerBossVersusConfig& trigger);
    // What the boss's splash of the trigger shows in the battle of the context: its showing's, and its rehearsal's
    // while the battle loads.
    static Ptr<PVEVersusPresenter> BossVersusPresenter(const TriggerBossVersusConfig& trigger,
                                                       IGameplayContext* context);
    // Whether a stage entry applies to this battle.
    bool CheckComplexity(int32_t complexityFlags, MissionPass pass, MissionCoopType coop,
                         const std::optional<std::vector<ConfigId<ModeConfig>>>& modes) const;

    // Catches up with the partner: ship entries on the way take their ids as there, but only the ships the partner
    // still has are spawned.
    void Sync(const StageSync& message);

    // Live ships on the enemy layers, found through the battle's targets.
    std::vector<Ref<Body>> LiveEnemies() const;
    // Whether a live enemy ship passes the test. Nothing is copied, so that a check made every frame allocates nothing.
    bool AnyLiveEnemy(const std::function<bool(const Body&)>& test) const;
    int32_t LiveShipsWithTag(const std::string& tag) const;

    StageInterpreter* Interpreter() const { return _interpreter.get(); }
    IStageState* Stage() const { return _stage; }
    const Ref<StageBackground>& Background() const { return _background; }
    const Ptr<StageBackgroundParamsConfig>& BackgroundConfig() const { return _backgroundConfig; }
    float GroundPosition() const { return _groundPosition; }
    float PlayerPosition() const { return _playerPosition; }
    const Ref<corvane::Light>& Light() const { return _light; }
    float ParallaxOffset() const { return _parallaxOffset; }
    void SetLayers(Ref<SceneObject> ground, Ref<SceneObject> player);

private:
    Ref<SceneObject> SpawnLocal(const SceneObjectLink& prefab, const SpawnPrefabConfig& entry, float delta,
                                const Ref<Pool>& pool);
    void ParallaxLayer(SceneObject& layer);
    bool CanSpawn(uint64_t enemyId) const { return !_enemySpawnFilter || _enemySpawnFilter(enemyId); }

    Ref<StageBackground> _background;
    Ref<SceneObject> _groundLayer;
    Ref<SceneObject> _playerLayer;
    std::unique_ptr<StageInterpreter> _interpreter;
    IStageState* _stage = nullptr;
    Ptr<StageBackgroundParamsConfig> _backgroundConfig;
    Ref<SceneObject> _globalLight;
    Ref<corvane::Light> _light;
    std::function<bool(uint64_t)> _enemySpawnFilter;
    Ptr<IStageZone> _currentZone;
    float _groundPosition = 0;
    float _playerPosition = 0;
    float _parallaxOffset = 0;
    float _parallaxVelocity = 0;
    Vector3 _basePosition;
};

} // namespace corvane
