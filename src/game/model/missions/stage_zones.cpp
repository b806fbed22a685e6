/*
 * Runs the zones that hold a stage until a boss fight, a cleared field or a tutorial is done. A
 * zone begins in OnStart, which subscribes to battle signals and, where it has to poll, joins the
 * loop; deaths, updates or the stage's end entry then lead to Finish. Finish calls the zone's own
 * OnFinish, which tears down what OnStart set up and reports to the stage controller, then marks
 * the zone finished and empties the controller's current zone. Clear goes straight to OnClear, so
 * the same teardown happens with no report to the controller.
 */
#include "game/model/missions/stage_zones.h"

#include "base/error.h"
#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/engine_utils/sound/sound_background_manager.h"
#include "game/ground/engine_utils/transition_multiplier_value.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/model/battle/collectables/collectable.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_options.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/tutorial/tutorial_config.h"
#include "game/model/missions/mission_stage_config.h"
#include "game/model/missions/stage_controller.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/modes/mode_point_data.h"

#include <algorithm>

namespace corvane {

namespace {

Ref<GameplayManager> Gameplay() {
    return AppController::Gameplay();
}

Ptr<GameplayData> Data() {
    const Ref<GameplayManager> gameplay = Gameplay();
    return gameplay ? gameplay->Data() : nullptr;
}

// Null when there is no gameplay manager, no data or no player ship; callers then skip the bonus.
// The holder belongs to the ship, so it has to be looked up anew each time rather than kept.
Ref<BonusHolder> PlayerBonusHolder() {
    const Ptr<GameplayData> data = Data();
    return data && data->PlayerShip ? data->PlayerShip->BonusHolder() : nullptr;
}

// Bodies with these tags do not hold a custom zone open. The boss zone does not consult the list.
bool IgnoredTag(const Body& body) {
    const std::vector<std::string>& ignored = MechanicConfig::Instance()->IgnoreCustomZoneTags;
    return std::ranges::find(ignored, body.BodyTag()) != ignored.end();
}

Ref<SoundBackgroundManager> BackgroundMusic() {
    const Ref<ISoundManager> sounds = AppController::Sound();
    return sounds ? sounds->Background() : nullptr;
}

// Splits the live enemies in two for StageZoneCustom::Check: LowerEnemy bodies count for the
// ground wait, the others for the enemy wait, so no body counts for both.
bool OnGround(const Body& body) {
    return body.BodyLayerDefault == BodyLayer::LowerEnemy;
}

} // namespace

template <class T>
void StageZoneBase<T>::Finish(bool success) {
    // Several causes can end a zone, such as a last death and an expired clock; the first one
    // decides the result and later calls do nothing.
    if (Finished)
        return;
    // Keeps the zone alive to the end of this function, as members are still used after OnFinish
    // and the controller lets go of the zone on the last line.
    const Ptr<Object> keep(this);
    OnFinish(success);
    if (Controller->CurrentZone() != this) {
        if (Controller->CurrentZone())
            Log::Error("{0}.Finish() finish zone when custom zone active", TypeName());
        else
            Log::Error("{0}.Finish() already finished", TypeName());
    }
    // Set only after OnFinish, so code that runs inside OnFinish still sees the zone as unfinished
    // and must not call Finish again.
    Finished = true;
    Controller->SetCurrentZone(nullptr);
}

// Finish is defined in this source file, not in the header, so each zone config type needs its own
// instantiation here for other files to link against it.
template class StageZoneBase<TriggerBossFightConfig>;
template class StageZoneBase<TriggerCustomZoneConfig>;
template class StageZoneBase<TriggerTutorialZoneConfig>;

// Boss zone

StageZoneBoss::~StageZoneBoss() {
    // Covers a zone destroyed without Finish or Clear; after either of them the flag is already
    // false.
    if (_registered)
        LoopManager::Unregister(this);
}

void StageZoneBoss::OnStart() {
    if (!Config.EnemyTags || Config.EnemyTags->empty()) {
        Log::Error("StageZoneBoss.OnCreate() needs EnemyTags");
        Finish(false);
        return;
    }
    // One tag without a live ship is enough to end the zone as won, even if ships of the other
    // tags are alive. This return and the one above come before ZoneStartEvent, yet Finish still
    // raises ZoneFinishEvent, so its listeners must accept an end without a start.
    for (const std::string& tag : *Config.EnemyTags) {
        if (Controller->LiveShipsWithTag(tag) == 0) {
            Log::Warning("StageZoneBoss.OnCreate() no enemies with this tags");
            Finish(true);
            return;
        }
    }
    IsTimeLimited = Config.Time > 0;
    // Only a timed zone joins the loop. Without a clock neither OnUpdate nor OnLateUpdate is
    // driven from here, and the end comes through OnShipDeath.
    if (IsTimeLimited) {
        LoopManager::Register(this);
        _registered = true;
    }
    Timer = Config.Time;
    _tagsPassed.assign(Config.EnemyTags->size(), false);
    _bossMusicEnabled = false;
    if (!Config.DisableBossMusic) {
        const Ptr<MechanicConfig>& mechanic = MechanicConfig::Instance();
        // An empty music link leaves _bossMusicEnabled false, and OnClear then leaves the
        // background music alone.
        const SoundEventsChainLink& music = Config.IsMiniboss ? mechanic->MinibossMusic : mechanic->BossMusic;
        if (const Ref<SoundBackgroundManager> background = BackgroundMusic(); background && music)
            _bossMusicEnabled = background->TransitionTo(music.Config());
    }
    _framesToFinish = WaitForEndFrameToFinish;
    const Ptr<GameplayData> data = Data();
    if (data && data->BackgroundSpeed && Config.FreezeStage)
        data->BackgroundSpeed->SetMultiplier(0, Config.FreezeTransitionTimeIn);
    if (const Ref<GameplayManager> gameplay = Gameplay())
        gameplay->ShipDeathEvent.Add(this, &StageZoneBoss::OnShipDeath);
    // Raised last, so that listeners find Timer and IsTimeLimited already set.
    ZoneStartEvent(*this);
}

void StageZoneBoss::OnShipDeath(Ship& ship, DamageReason) {
    const Ref<Body> body = ship.Body();
    if (!body)
        return;
    // Marks every entry equal to the dead ship's tag, so one death satisfies duplicates: with tags
    // A, A, B, the death of one A marks the first two and the death of one B then wins the zone.
    // Other living ships of a marked tag no longer matter.
    for (size_t i = 0; i < _tagsPassed.size(); ++i) {
        if (!_tagsPassed[i] && (*Config.EnemyTags)[i] == body->BodyTag())
            _tagsPassed[i] = true;
    }
    if (std::ranges::all_of(_tagsPassed, [](bool passed) { return passed; }))
        Finish(true);
}

void StageZoneBoss::OnUpdate(float deltaTime) {
    if (!IsTimeLimited || Finished)
        return;
    Timer -= deltaTime;
    if (Timer > 0)
        return;
    // Cleared before the bonuses are added, so the time can run out only once even if adding them
    // leads back here.
    IsTimeLimited = false;
    if (const Ref<BonusHolder> holder = PlayerBonusHolder()) {
        if (Config.AfterTimeLeftBonuses)
            holder->Add(*Config.AfterTimeLeftBonuses, SlotKind::None);
        if (Config.AfterTimeLeftEffects)
            holder->Add(*Config.AfterTimeLeftEffects, SlotKind::None);
    }
    // The bonuses and effects above are given whether running out of time counts as a success or
    // as a failure.
    Finish(!Config.FailAfterTimeLeft);
}

void StageZoneBoss::OnLateUpdate() {
    // Any live enemy counts here, including ground objects and the tags that custom zones ignore.
    if (Finished || Controller->AnyLiveEnemy([](const Body&) { return true; }))
        return;
    // Never restored: the third late update without enemies ends the zone, whether or not in a row.
    if (--_framesToFinish <= 0)
        Finish(false);
}

void StageZoneBoss::OnClear() {
    if (_registered) {
        LoopManager::Unregister(this);
        _registered = false;
    }
    // Returns to the previous music only if this zone changed it, and resets the flag so that a
    // second call does not step back again.
    if (std::exchange(_bossMusicEnabled, false)) {
        if (const Ref<SoundBackgroundManager> background = BackgroundMusic())
            background->TransitionToPrevious();
    }
    const Ptr<GameplayData> data = Data();
    if (data && data->BackgroundSpeed && Config.FreezeStage)
        data->BackgroundSpeed->ResetMultiplier(Config.FreezeTransitionTimeOut);
    if (const Ref<GameplayManager> gameplay = Gameplay())
        gameplay->ShipDeathEvent.Remove(this, &StageZoneBoss::OnShipDeath);
    // Also when the zone is cleared unfinished, so that the timer display lets go of it.
    ZoneFinishEvent(*this);
}

void StageZoneBoss::OnFinish(bool success) {
    OnClear();
    Controller->OnBossZoneEnd(success);
}

// Custom zone

StageZoneCustom::~StageZoneCustom() {
    if (_registered)
        LoopManager::Unregister(this);
}

void StageZoneCustom::OnStart() {
    _checkTime = Time::SinceSceneLoad();
    // An unlimited zone gets no per-frame Check; it stays until it is cleared from outside.
    if (!Config.UnlimitedZone) {
        LoopManager::Register(this);
        _registered = true;
    }
    ApplyBonus();
    if (IGameplayContext* context = Controller->ContextNullable())
        context->PlayerShipSpawnEvent.Add(this, &StageZoneCustom::OnPlayerShipSpawn);
    // Each hit on an enemy counts as progress for the hang report.
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->EnemyDamageEvent.Add(this, &StageZoneCustom::OnEnemyDamage);
    // With both waits the zone needs three passing checks (3, 2, 1, then 0 finishes), so a pickup
    // that appears just after the last enemy dies can still hold it. Otherwise the counter stays
    // 0, and the first passing check takes it to -1 and finishes at once.
    if (Config.WaitForAllEnemiesDeath && Config.WaitForAllCollectablesDeath)
        _framesToFinish = WaitForEndFrameToFinish;
}

void StageZoneCustom::ApplyBonus() {
    if (!Config.Bonus)
        return;
    if (const Ref<BonusHolder> holder = PlayerBonusHolder())
        holder->Add(Config.Bonus.Config(), SlotKind::None);
}

void StageZoneCustom::OnPlayerShipSpawn(const Ref<Ship>&, SpawnType) {
    // A respawned player has a new ship, whose holder lacks the zone's bonus.
    ApplyBonus();
}

void StageZoneCustom::OnEnemyDamage(const DamageValue&, bool) {
    _checkTime = Time::SinceSceneLoad();
}

void StageZoneCustom::OnZoneEndTrigger() {
    // Set before Check, so that a ForceWaitForEndZone zone can end in this very call if nothing
    // else holds it.
    _zonePassed = true;
    Check();
}

// Tests the conditions in a fixed order and stops at the first that still holds the zone, which
// also becomes the reason in a hang report. The countdown is reached only when none holds.
void StageZoneCustom::Check() {
    if (Config.UnlimitedZone || Finished)
        return;
    if (Config.ForceWaitForEndZone && !_zonePassed) {
        CheckZone(Reason::CantExit);
        return;
    }
    if (Config.WaitForAllEnemiesDeath &&
        Controller->AnyLiveEnemy([](const Body& body) { return !OnGround(body) && !IgnoredTag(body); })) {
        CheckZone(Reason::EnemyAlive);
        return;
    }
    if (Config.WaitForAllGroundObjectsDeath &&
        Controller->AnyLiveEnemy([](const Body& body) { return OnGround(body) && !IgnoredTag(body); })) {
        CheckZone(Reason::GroundEnemyAlive);
        return;
    }
    if (Config.WaitForAllCollectablesDeath && Collectable::ActiveCollectableCount() > 0) {
        const Ptr<GameplayData> data = Data();
        // In coop, pickups do not hold the zone; without gameplay data they do.
        if (!data || !data->Coop) {
            CheckZone(Reason::CollectableAlive);
            return;
        }
    }
    if (--_framesToFinish <= 0)
        Finish(true);
}

// A carrier raid's zones wait on its platforms for as long as a raid takes: they are never reported as hung.
bool StageZoneCustom::InCarrierRaid() const {
    // A missing context, point or point config counts as no carrier raid, so hang reports stay on.
    const IGameplayContext* context = Controller->ContextNullable();
    const Ptr<ModePointData>& point = context ? context->Options().Point : nullptr;
    return point && point->Config() && point->Config()->PointType == ModePointType::Carrier;
}

// Reports a zone that has been held too long; it only logs and does not end the zone. With
// CustomZoneHungTime at 60 and the last enemy hit at second 100, the first held check at second
// 160 or later reports. A value of 0 or less turns the report off.
void StageZoneCustom::CheckZone(Reason reason) {
    const Ptr<MechanicConfig>& mechanic = MechanicConfig::Instance();
    if (_errorSend || InCarrierRaid() || mechanic->CustomZoneHungTime <= 0 ||
        Time::SinceSceneLoad() - _checkTime < mechanic->CustomZoneHungTime)
        return;
    // Indexed by the value of Reason, so the names must keep the order of that enum.
    static constexpr std::string_view Reasons[] = {"CantExit", "EnemyAlive", "GroundEnemyAlive", "CollectableAlive"};
    std::string text =
        Args("CUSTOM_ZONE_HUNG ({0}): {1}\n", Time::SinceSceneLoad(), Reasons[static_cast<size_t>(reason)]);
    const IStageState* stage = Controller->Stage();
    const Ptr<MissionStageConfig> config = stage ? stage->StageConfig() : nullptr;
    text += Args("S: {0} C: {1} COOP: {2} Z: {3}\n", config ? config->ConfigId() : 0u,
                 stage ? static_cast<int32_t>(stage->Complexity()) : 0, stage && stage->Coop(), Config.Position());
    if (reason == Reason::EnemyAlive || reason == Reason::GroundEnemyAlive) {
        text += "Alive Enemies:\n";
        // Lists all live enemies without the layer and tag filters of Check, so some entries may
        // not be what holds the zone.
        for (const Ref<Body>& body : Controller->LiveEnemies()) {
            const Vector3 at = body->Node().Position();
            text += Args("{0} P:({1}, {2}) HP:{3}\n", body->Node().Name(), at.x, at.y, body->Hitpoints());
        }
    } else if (reason == Reason::CollectableAlive) {
        text += "Alive Collectables:\n";
        for (const Ref<Collectable>& collectable : Collectable::ActiveCollectables) {
            if (!collectable)
                continue;
            const Vector3 at = collectable->Node().Position();
            text += Args("{0} - ({1}, {2})\n", collectable->Node().Name(), at.x, at.y);
        }
    }
    Log::Error("{0}", text);
    // One report per zone, since Check would otherwise log again on each frame.
    _errorSend = true;
}

void StageZoneCustom::OnClear() {
    if (_registered) {
        LoopManager::Unregister(this);
        _registered = false;
    }
    if (IGameplayContext* context = Controller->ContextNullable())
        context->PlayerShipSpawnEvent.Remove(this, &StageZoneCustom::OnPlayerShipSpawn);
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->EnemyDamageEvent.Remove(this, &StageZoneCustom::OnEnemyDamage);
    if (Config.Bonus) {
        if (const Ref<BonusHolder> holder = PlayerBonusHolder(); holder && Config.Bonus.Config())
            holder->Remove(*Config.Bonus.Config());
    }
}

void StageZoneCustom::OnFinish(bool) {
    OnClear();
    Controller->OnCustomZoneEnd();
}

// Tutorial zone

void StageZoneTutorial::OnStart() {
    const Ref<ITutorialManager> tutorial = AppController::Tutorial();
    const Ptr<TutorialConfig> start = Config.TutorialStart.Load();
    // True when there is no tutorial manager, the start tutorial does not load or it is not the
    // active one. The zone then waits for no completion and ends as soon as the stage reaches its
    // end entry.
    _breakZone = !tutorial || !start || !tutorial->CheckActiveCurrent(*start);
    if (!_breakZone)
        tutorial->TutorialCompleted.Add(this, &StageZoneTutorial::OnTutorialCompleted);
}

void StageZoneTutorial::OnTutorialCompleted(const Ptr<TutorialConfig>& config) {
    if (config && Config.ConditionTutorialCompleted &&
        config->ConfigId() == Config.ConditionTutorialCompleted.ConfigId())
        Finish(true);
}

// If the condition is not yet completed, the zone stays open past its end entry until
// OnTutorialCompleted finishes it.
void StageZoneTutorial::OnZoneEndTrigger() {
    const Ref<ITutorialManager> tutorial = AppController::Tutorial();
    const Ptr<TutorialConfig> condition = Config.ConditionTutorialCompleted.Load();
    if (_breakZone || (tutorial && condition && tutorial->IsCompleted(*condition)))
        Finish(true);
}

void StageZoneTutorial::OnClear() {
    if (const Ref<ITutorialManager> tutorial = AppController::Tutorial())
        tutorial->TutorialCompleted.Remove(this, &StageZoneTutorial::OnTutorialCompleted);
}

void StageZoneTutorial::OnFinish(bool success) {
    // The controller hears of the end before the subscription is dropped, the reverse of the order
    // in the other two zones.
    Controller->OnTutorialZoneEnd();
    if (success)
        OnClear();
}

} // namespace corvane
