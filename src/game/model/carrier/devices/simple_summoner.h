#pragma once

#include "base/math/vector.h"
#include "base/routine_runner.h"
#include "engine/scene/component.h"
#include "game/ground/engine_utils/animation/overridable.h"
#include "game/ground/engine_utils/animation/state_behaviour.h"
#include "game/model/battle/combat/body_layer.h"
#include "game/model/battle/ships/ship_spawn_data.h"
#include "game/model/carrier/devices/obstacle_config.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane {

class AnimationClip;
class AnimationPlayer;
class Body;
class SpawnPool;

// A summoned ship as its summoner sees it: how it dies on the summoner's order.
class SummonerProjectile : public Component {
public:
    virtual void ProcessDeath(bool immediately) = 0;
};

// One body with a death clip.
class SimpleSummonerProjectile final : public SummonerProjectile {
public:
    static void Describe(Fields<SimpleSummonerProjectile>& f);
    void ProcessDeath(bool immediately) override;

private:
    Routine DieAfterClip();

    Ref<AnimationPlayer> _animation;
    Ptr<AnimationClip> _clip;
    Ref<Body> _body;
    RoutineHandle _dying;
};

// Every body of the summoned object dies at once.
class MultiBodySummonerProjectile final : public SummonerProjectile {
public:
    static void Describe(Fields<MultiBodySummonerProjectile>& f);
    void ProcessDeath(bool immediately) override;

private:
    std::vector<Ref<Body>> _bodies;
};

// A platform device that launches enemy ships, one at a time or in bursts, by the stats and fire mode of its state.
// It keeps the live ones, can cap their number, and kills them when it is paused, when its state changes if it is told
// to, when it dies and when the mission ends.
class SimpleSummoner final : public StateBehaviour, public IOverridable<SummonerStats> {
public:
    static void Describe(Fields<SimpleSummoner>& f);

    // By the device slot with the device's config: takes its tables, but for stats that an override gave first, and
    // starts summoning.
    void Init(const Ptr<SummonerDeviceConfig>& config);

    void SetState(int i) override;
    void SetPause(bool value) override;
    corvane::OverridePosition GetOverridePosition() const override { return _overridePosition; }
    void SetOverridePosition(corvane::OverridePosition position) { _overridePosition = position; }
    const std::vector<Ptr<SummonerStats>>& StatStates() const override { return _stateStats; }
    // Stats of the placement's own, which the device's config then leaves in place.
    void SetOverload(std::vector<Ptr<SummonerStats>> stats) override {
        _stateStats = std::move(stats);
        _overloaded = true;
    }

    // Kills every live summon with that flag, stops summoning and removes the summoner.
    void Dead(bool immediately);
    void ProjectileDeath(bool immediately);

    int32_t LevelOffset() const { return _levelOffset; }
    void SetLevelOffset(int32_t offset) { _levelOffset = offset; }

    Ptr<SummonerStats> CurrentStats() const;
    const TurretFireMode* CurrentFireMode() const;
    Ptr<AnimationClip> CurrentPrecastClip() const;
    Ref<SpawnPool> Pool() const;
    const std::vector<Ref<SummonerProjectile>>& Summons() const { return _list; }
    float Delay() const { return _delay; }
    bool Paused() const { return _paused; }

    void OnCreate() override;

protected:
    void OnDisable() override;

private:
    Routine SpawnRoutine();
    void Spawn(const SummonerStats& stats);
    void SetUp(const Ref<SceneObject>& object, const ShipSpawnData& data);
    void OnSummonDeath(Body& body, DamageReason reason, bool local);
    void OnGameplayFinish();
    void RecountCap();

    std::vector<Ptr<SummonerStats>> _stateStats;
    Ref<AnimationPlayer> _precastAnimation;
    corvane::OverridePosition _overridePosition = corvane::OverridePosition::First;
    int32_t _levelOffset = 0;
    float _startDelay = 0;
    std::string _pool;
    corvane::StageLayer _stageLayer = corvane::StageLayer::Default;
    int32_t _level = 0;
    bool _parentRotation = false;
    bool _parentPosition = false;
    Vector3 _positionOffset;
    bool _followHorizontal = false;
    bool _followVertical = false;
    Ref<SceneObject> _fxPoint;
    SceneObjectLink _effect;
    HitLink _hit;
    Ref<SceneObject> _fx;
    bool _destroyAtStateChanged = false;
    bool _castToTop = false;
    int32_t _maxProjectileCount = 0;
    bool _noCollideBullets = false;

    int32_t _currentIndex = 0;
    RoutineHandle _currentSpawn;
    std::vector<Ref<SummonerProjectile>> _list;
    int32_t _stateIndex = 0;
    const std::vector<std::optional<TurretFireMode>>* _fireModes = nullptr;
    const std::vector<AnimationClipLink>* _precastClips = nullptr;
    Ptr<SummonerDeviceConfig> _config;
    int32_t _currentInRow = 0;
    bool _maxProjectileReached = false;
    bool _paused = false;
    std::optional<float> _lastPauseTimeStamp;
    float _delay = 0;
    bool _finishHeard = false;
    bool _overloaded = false;
};

} // namespace corvane
