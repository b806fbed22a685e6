#pragma once

#include "base/object.h"
#include "base/signal.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/model/missions/stage_triggers.h"

#include <string>
#include <vector>

namespace corvane {

class TutorialConfig;

struct DamageValue;
class Ship;
class StageController;
enum class DamageReason : int32_t;
enum class SpawnType : int32_t;

// A stretch of the stage that holds the stage until something has happened.
class IStageZone : public Object {
public:
    virtual void Start() = 0;
    // The stage reached the zone's end entry.
    virtual void OnZoneEndTrigger(const ITriggerZoneConfig& config) = 0;
    // The battle goes away while the zone is open: it lets go of everything without finishing.
    virtual void Clear() = 0;
};

// The common life of a zone: started once, finished once, and then no longer the stage's current zone.
template <class T>
class StageZoneBase : public IStageZone {
public:
    StageZoneBase(StageController& controller, T config) : Controller(&controller), Config(std::move(config)) {}

    void Start() final { OnStart(); }
    void OnZoneEndTrigger(const ITriggerZoneConfig&) final { OnZoneEndTrigger(); }
    void Clear() final { OnClear(); }
    void Finish(bool success);

    StageController* Controller;
    const T Config;
    bool Finished = false;

protected:
    virtual void OnStart() {}
    virtual void OnClear() {}
    virtual void OnFinish(bool) {}
    virtual void OnZoneEndTrigger() {}
    virtual std::string_view TypeName() const = 0;
};

// Won when a ship of every tag has died; a clock, an empty battlefield or missing bosses may end it first.
class StageZoneBoss final : public StageZoneBase<TriggerBossFightConfig>,
                            public IUpdateListener,
                            public ILateUpdateListener {
public:
    static constexpr int32_t WaitForEndFrameToFinish = 3;

    using StageZoneBase::StageZoneBase;
    ~StageZoneBoss() override;

    float Timer = 0;
    bool IsTimeLimited = false;

    // When a zone has begun its fight, and when it has ended; the battle's clock on the screen follows them.
    static inline Signal<StageZoneBoss&> ZoneStartEvent;
    static inline Signal<StageZoneBoss&> ZoneFinishEvent;

    void OnUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::Gameplay; }
    void OnLateUpdate() override;

private:
    void OnStart() override;
    void OnClear() override;
    void OnFinish(bool success) override;
    std::string_view TypeName() const override { return "StageZoneBoss"; }
    void OnShipDeath(Ship& ship, DamageReason reason);

    std::vector<bool> _tagsPassed;
    bool _bossMusicEnabled = false;
    bool _registered = false;
    int32_t _framesToFinish = 0;
};

// Waits until the enemies, the ground objects or the pickups it names are gone, and gives the player a bonus meanwhile.
class StageZoneCustom final : public StageZoneBase<TriggerCustomZoneConfig>, public ILateUpdateListener {
public:
    static constexpr int32_t WaitForEndFrameToFinish = 3;

    enum class Reason : int32_t { CantExit = 0, EnemyAlive = 1, GroundEnemyAlive = 2, CollectableAlive = 3 };

    using StageZoneBase::StageZoneBase;
    ~StageZoneCustom() override;

    bool CanExitFromZone() const { return !Config.ForceWaitForEndZone || _zonePassed; }
    void OnLateUpdate() override { Check(); }
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::Gameplay; }

private:
    void OnStart() override;
    void OnClear() override;
    void OnFinish(bool success) override;
    void OnZoneEndTrigger() override;
    std::string_view TypeName() const override { return "StageZoneCustom"; }
    void Check();
    void CheckZone(Reason reason);
    bool InCarrierRaid() const;
    void ApplyBonus();
    void OnPlayerShipSpawn(const Ref<Ship>& ship, SpawnType spawnType);
    void OnEnemyDamage(const DamageValue& damage, bool local);

    bool _errorSend = false;
    bool _zonePassed = false;
    bool _registered = false;
    int32_t _framesToFinish = 0;
    float _checkTime = 0;
};

// Waits for a tutorial to be completed, if the tutorial it starts with was the active one.
class StageZoneTutorial final : public StageZoneBase<TriggerTutorialZoneConfig> {
public:
    using StageZoneBase::StageZoneBase;

private:
    void OnStart() override;
    void OnClear() override;
    void OnFinish(bool success) override;
    void OnZoneEndTrigger() override;
    void OnTutorialCompleted(const Ptr<TutorialConfig>& config);
    std::string_view TypeName() const override { return "StageZoneTutorial"; }

    bool _breakZone = false;
};

} // namespace corvane
