/*
 * Describes the fields of the stage script's triggers and carries them out when the interpreter
 * reaches them. A custom event is filtered, announced to the gameplay manager and then handled by
 * its kind, which may pass it on to a mission trigger config that acts on the battle's context.
 * Zone triggers work in pairs: the start creates a zone and makes it the controller's current one,
 * and the end reports to whichever zone is current. The result of that end tells the interpreter
 * whether the zone may be replayed, so filtering and return values here steer the stage's
 * movement.
 */
#include "game/model/missions/stage_triggers.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "base/fields/localization_string.h"
#include "engine/animation/animation_clip.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/engine_utils/sound/sound_background_manager.h"
#include "game/ground/engine_utils/sound/sound_container.h"
#include "game/ground/engine_utils/sound/sound_events_chain.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_behaviour.h"
#include "game/model/battle/controller/gameplay_options.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/effects/bonus_config.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/missions/background/stage_background.h"
#include "game/model/missions/stage_controller.h"
#include "game/model/missions/stage_zones.h"
#include "game/model/missions/versus/versus_presenters.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"

namespace corvane {

void TriggerConfig::Describe(Fields<TriggerConfig>& f) {
    f("PassCondition", &TriggerConfig::PassCondition);
    f("CoopCondition", &TriggerConfig::CoopCondition);
    f("Position", &TriggerConfig::Position);
    f("Complexity", &TriggerConfig::Complexity);
}

void TriggerCustomEventConfig::Describe(Fields<TriggerCustomEventConfig>& f) {
    using T = TriggerCustomEventConfig;
    f("CheckModes", &T::CheckModes);
    f("Modes", &T::Modes);
    f("PassCondition", &T::PassCondition);
    f("CoopCondition", &T::CoopCondition);
    f("Position", &T::_position);
    f("Complexity", &T::Complexity);
    f("Event", &T::Event);
    f("CheckedTutorial", &T::CheckedTutorial);
    f("ConfigBaseLink", &T::ConfigBaseLink);
    f("TagConfig", &T::TagConfig);
    f("ScriptableLink", &T::ScriptableLink);
    f("Prefab", &T::Prefab);
}

// No value and an empty list differ: the first means that the mode check is off or has no list,
// the second that it is on but names no mode.
std::optional<std::vector<ConfigId<ModeConfig>>> TriggerCustomEventConfig::FilterModes() const {
    if (!CheckModes || !Modes)
        return std::nullopt;
    std::vector<ConfigId<ModeConfig>> ids;
    for (const ModeConfigLinkSafe& mode : *Modes)
        ids.push_back(mode.Id());
    return ids;
}

void TriggerBossVersusConfig::Describe(Fields<TriggerBossVersusConfig>& f) {
    using T = TriggerBossVersusConfig;
    f("PassCondition", &T::PassCondition);
    f("CoopCondition", &T::CoopCondition);
    f("Position", &T::_position);
    f("Complexity", &T::Complexity);
    f("BossName", &T::BossName).With(LocalizationString{});
    f("BossIcon", &T::BossIcon);
    f("IsMiniBoss", &T::IsMiniBoss);
    f("MusicEnabled", &T::MusicEnabled);
}

void TriggerBossFightConfig::Describe(Fields<TriggerBossFightConfig>& f) {
    using T = TriggerBossFightConfig;
    f("PassCondition", &T::PassCondition);
    f("CoopCondition", &T::CoopCondition);
    f("Position", &T::_position);
    f("Complexity", &T::Complexity);
    f("ZoneSize", &T::ZoneSize);
    f("EnemyTags", &T::EnemyTags);
    f("Time", &T::Time);
    // The key has a small b here, while the versus trigger spells its own IsMiniBoss; each must
    // match its data exactly.
    f("IsMiniboss", &T::IsMiniboss);
    f("FailAfterTimeLeft", &T::FailAfterTimeLeft);
    f("DisableBossMusic", &T::DisableBossMusic);
    f("AfterTimeLeftBonuses", &T::AfterTimeLeftBonuses);
    f("AfterTimeLeftEffects", &T::AfterTimeLeftEffects);
    f("FreezeStage", &T::FreezeStage);
    f("FreezeTransitionTimeIn", &T::FreezeTransitionTimeIn);
    f("FreezeTransitionTimeOut", &T::FreezeTransitionTimeOut);
}

void TriggerCustomZoneConfig::Describe(Fields<TriggerCustomZoneConfig>& f) {
    using T = TriggerCustomZoneConfig;
    f("PassCondition", &T::PassCondition);
    f("CoopCondition", &T::CoopCondition);
    f("Position", &T::_position);
    f("Complexity", &T::Complexity);
    f("ZoneSize", &T::ZoneSize);
    f("WaitForAllEnemiesDeath", &T::WaitForAllEnemiesDeath);
    f("WaitForAllCollectablesDeath", &T::WaitForAllCollectablesDeath);
    f("WaitForAllGroundObjectsDeath", &T::WaitForAllGroundObjectsDeath);
    f("ForceWaitForEndZone", &T::ForceWaitForEndZone);
    f("UnlimitedZone", &T::UnlimitedZone);
    f("Bonus", &T::Bonus);
}

void TriggerTutorialZoneConfig::Describe(Fields<TriggerTutorialZoneConfig>& f) {
    using T = TriggerTutorialZoneConfig;
    f("PassCondition", &T::PassCondition);
    f("CoopCondition", &T::CoopCondition);
    f("Position", &T::_position);
    f("Complexity", &T::Complexity);
    f("ZoneSize", &T::ZoneSize);
    f("TutorialStart", &T::TutorialStart);
    f("ConditionTutorialCompleted", &T::ConditionTutorialCompleted);
}

// The base has no fields of its own, yet the derived descriptions call it through Base, so it has
// to exist.
void MissionTriggerConfig::Describe(Fields<MissionTriggerConfig>&) {}

void BackgroundAnimationTriggerConfig::Describe(Fields<BackgroundAnimationTriggerConfig>& f) {
    f.With(ConfigTypeId{300});
    f.Base<MissionTriggerConfig>();
    f("AnimationOn", &BackgroundAnimationTriggerConfig::AnimationOn);
    f("AnimClip", &BackgroundAnimationTriggerConfig::AnimClip);
}

// Walks from the context to the flat background one step at a time. A battle lacking any link of
// that chain ignores the trigger, and the clip is not looked up.
void BackgroundAnimationTriggerConfig::Fire(IGameplayContext& context, const TriggerCustomEventConfig&) const {
    const Ref<IGameplayStageSystem> stage = context.Stage();
    const Ref<StageController> controller = stage ? stage->Controller() : nullptr;
    const Ref<StageBackground> background = controller ? controller->Background() : nullptr;
    const Ref<StageBackgroundController> flat = background ? background->BackgroundController() : nullptr;
    if (!flat)
        return;
    // Playing and stopping both go by the clip's name, so the entry that switches an animation off
    // must name the same clip as the one that switched it on.
    const Ptr<AnimationClip> clip = AnimClip.Config();
    if (AnimationOn)
        flat->AnimationPlay(clip->Name());
    else
        flat->AnimationStop(clip->Name());
}

void VersusTriggerConfig::Describe(Fields<VersusTriggerConfig>& f) {
    f.With(ConfigTypeId{302});
    f.Base<MissionTriggerConfig>();
}

// Picks the versus window by the mode's gameplay type: none for SelfAttack, one with both ratings
// for Tournament, and the PVP one for the rest. The enemy comes from the battle's options, the
// player and companion from the social system; without that system both are passed as null.
void VersusTriggerConfig::Fire(IGameplayContext& context, const TriggerCustomEventConfig&) const {
    const GameplayOptions& options = context.Options();
    const Ptr<ModeConfig> mode = options.Point && options.Point->HasMode() ? options.Point->Mode().Config() : nullptr;
    // Without a point, a mode or its config, the type is the enum's zero value, which is then
    // compared like a real one.
    const ModeGameplayType type = mode ? mode->GameplayType : static_cast<ModeGameplayType>(0);
    if (type == ModeGameplayType::SelfAttack)
        return;
    const Ref<IGameplaySocialSystem> social = context.Social();
    const Ref<IUserInfo> player = social ? social->Player() : nullptr;
    const Ref<IUserInfo> companion = social ? social->RemoteUserInfo() : nullptr;
    const Ref<IUserInfo> enemy = options.Enemy;
    if (type == ModeGameplayType::Tournament)
        OpenVersusWindow(Make<TournamentVersusPresenter>(enemy, options.TournamentEnemyRating, player,
                                                         options.TournamentPlayerRating, companion));
    else
        OpenVersusWindow(Make<PVPVersusPresenter>(enemy, player, companion));
}

void WaveEndTriggerConfig::Describe(Fields<WaveEndTriggerConfig>& f) {
    f.With(ConfigTypeId{303});
    f.Base<MissionTriggerConfig>();
}

void WaveEndTriggerConfig::Fire(IGameplayContext& context, const TriggerCustomEventConfig&) const {
    if (const Ref<IGameplayScoreSystem> score = context.Score())
        score->OnWaveEnd();
}

// Firing and filtering

namespace {

// A null controller counts as a failed check, so callers may use the controller freely once this
// returns true. The modes default to none because only custom events carry a mode list.
template <class T>
bool CheckTrigger(const T& trigger, const StageController* controller,
                  const std::optional<std::vector<ConfigId<ModeConfig>>>& modes = std::nullopt) {
    return controller &&
           controller->CheckComplexity(trigger.Complexity, trigger.PassCondition, trigger.CoopCondition, modes);
}

// Each step may be absent, for instance before the battle has its data or the player a ship, so
// the result can be null and callers test it.
Ref<BonusHolder> PlayerBonusHolder() {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const Ptr<GameplayData> data = gameplay ? gameplay->Data() : nullptr;
    return data && data->PlayerShip ? data->PlayerShip->BonusHolder() : nullptr;
}

// Does not filter: the interpreter calls Check first, and only then records the zone and starts
// it.
template <class Zone, class T>
void StartZone(const T& trigger, StageController* controller) {
    if (!controller)
        return;
    const Ptr<Zone> zone = Make<Zone>(*controller, trigger);
    // The zone becomes current before it starts, so code run by Start already finds it through
    // CurrentZone. The local pointer keeps it alive if Start ends it and the controller lets it
    // go.
    controller->SetCurrentZone(zone);
    zone->Start();
}

// False means that the zone does not apply to this battle, and the interpreter passes its end
// without a replay. True says only that it applies, even when no zone is current; whether a replay
// follows then depends on the interpreter's start index.
template <class T>
bool EndZone(const T& trigger, StageController* controller) {
    if (!CheckTrigger(trigger, controller))
        return false;
    if (IStageZone* zone = controller->CurrentZone()) {
        // Handling the end may clear the controller's current zone, so this pointer keeps the
        // object alive until its own method has returned.
        const Ptr<IStageZone> keep(zone);
        // The trigger is an element of the script's list; the handler gets a copy that stays valid
        // whatever happens to that list during the call.
        const T copy = trigger;
        zone->OnZoneEndTrigger(copy);
    }
    return true;
}

} // namespace

bool TriggerCustomEventConfig::Check(const StageController* controller) const {
    return CheckTrigger(*this, controller, FilterModes());
}

// The check comes first: it filters the event and also rules out a null controller, which is
// dereferenced further down. A linked config or asset of a type that the event does not expect
// leads to no action.
void TriggerCustomEventConfig::Fire(StageController* controller) const {
    if (!Check(controller))
        return;
    // Every event that applies is announced here, whatever its kind and before its own handling,
    // so listeners hear of it ahead of its effects.
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->DispatchCustomTrigger(*this);
    const Ptr<ConfigBase> config = ConfigBaseLink ? ConfigBaseLink.Config() : nullptr;
    // May be null; the two cases that need the context test it themselves, and the others work
    // without it.
    IGameplayContext* context = controller->ContextNullable();
    switch (Event) {
    case StageCustomEvent::ApplyBonus:
        if (const Ptr<BonusConfig> bonus = config.As<BonusConfig>()) {
            if (const Ref<BonusHolder> holder = PlayerBonusHolder())
                holder->Add(bonus, SlotKind::None);
        }
        break;
    case StageCustomEvent::RemoveBonus:
        if (const Ptr<BonusConfig> bonus = config.As<BonusConfig>()) {
            if (const Ref<BonusHolder> holder = PlayerBonusHolder())
                holder->Remove(*bonus);
        }
        break;
    case StageCustomEvent::PlaySound:
        if (const Ref<ISoundManager> sounds = AppController::Sound()) {
            const Ptr<Asset> asset = ScriptableLink ? ScriptableLink.Config() : nullptr;
            // The stage scopes the sounds of its events: they last as long as the battle's stage.
            const SoundScope scope(controller);
            // The link may hold a single container or a whole chain. The container is tried first
            // and wrapped in a Play event, while a chain is executed as it is.
            if (const Ptr<SoundContainer> container = asset.As<SoundContainer>())
                sounds->Execute(SoundEvent(container, SoundEventType::Play), scope);
            else if (const Ptr<SoundEventsChain> chain = asset.As<SoundEventsChain>())
                sounds->Execute(chain.Get(), scope);
        }
        break;
    case StageCustomEvent::PlayBackgroundMusic:
        if (const Ref<ISoundManager> sounds = AppController::Sound(); sounds && sounds->Background()) {
            const Ptr<Asset> asset = ScriptableLink ? ScriptableLink.Config() : nullptr;
            // Music accepts only a chain, so a plain container linked here leaves the current
            // music playing. Unlike PlaySound, no stage scope is handed over.
            if (const Ptr<SoundEventsChain> chain = asset.As<SoundEventsChain>())
                sounds->Background()->TransitionTo(chain);
        }
        break;
    case StageCustomEvent::Message: ShowMessage(config); break;
    case StageCustomEvent::RemoveBonusGroup:
        if (const Ptr<BonusGroupConfig> group = config.As<BonusGroupConfig>()) {
            if (const Ref<BonusHolder> holder = PlayerBonusHolder())
                holder->RemoveAll(*group);
        }
        break;
    case StageCustomEvent::Config:
        // The linked config does the work through its virtual Fire and also receives this event,
        // so one event kind serves all mission trigger configs.
        if (const Ptr<MissionTriggerConfig> trigger = config.As<MissionTriggerConfig>(); trigger && context)
            trigger->Fire(*context, *this);
        break;
    // Nothing more happens here; the announcement to the gameplay manager above is all this kind
    // does.
    case StageCustomEvent::Tutorial: break;
    case StageCustomEvent::Tag:
        if (TagConfig && context && context->Tag())
            context->Tag()->FireTag(TagConfig.Id().Id);
        break;
    }
}

// A presenter when it opens; otherwise the template, as a window or as a message bubble of the battle.
void TriggerCustomEventConfig::ShowMessage(const Ptr<ConfigBase>& config) const {
    // Open reports whether it succeeded, so a presenter that declines to open falls through to the
    // template, just like a config that is no presenter.
    if (const Ptr<AbstractPresenterConfig> presenter = config.As<AbstractPresenterConfig>();
        presenter && presenter->Open(false))
        return;
    if (!Prefab)
        return;
    const Ref<SceneObject> prefab = Prefab.Config();
    // The template's own components decide: one with a WindowBehaviour goes to the window manager,
    // and otherwise its id is retyped as a message bubble link for the gameplay manager.
    if (prefab && prefab->GetComponent<WindowBehaviour>()) {
        if (const Ref<IWindowManager> windows = AppController::Window())
            windows->OpenWindow(PrefabId(Prefab.Id()), nullptr, false, false);
    } else if (const Ref<GameplayManager> gameplay = AppController::Gameplay()) {
        gameplay->ShowMessageWindow(MessageBubbleControllerLink(AssetId<MessageBubbleController>(Prefab.Id().Id)));
    }
}

bool TriggerBossVersusConfig::Check(const StageController* controller) const {
    return CheckTrigger(*this, controller);
}

// Only filters and forwards; the controller shows the splash. This trigger has no end entry and
// never holds the stage.
void TriggerBossVersusConfig::Fire(StageController* controller) const {
    if (Check(controller))
        controller->OnTriggerBossVersus(*this);
}

// The three zone triggers share one pattern: Check filters, Start creates the zone type belonging
// to the trigger, and End filters again before reporting to the current zone. End needs its own
// check because the end entry is reached even when the start was filtered out.
bool TriggerBossFightConfig::Check(const StageController* controller) const {
    return CheckTrigger(*this, controller);
}
void TriggerBossFightConfig::Start(StageController* controller) const {
    StartZone<StageZoneBoss>(*this, controller);
}
bool TriggerBossFightConfig::End(StageController* controller) const {
    return EndZone(*this, controller);
}

bool TriggerCustomZoneConfig::Check(const StageController* controller) const {
    return CheckTrigger(*this, controller);
}
// Called directly, this would open the zone even in a battle it is not meant for, so Check has to
// come first.
void TriggerCustomZoneConfig::Start(StageController* controller) const {
    StartZone<StageZoneCustom>(*this, controller);
}
bool TriggerCustomZoneConfig::End(StageController* controller) const {
    return EndZone(*this, controller);
}

bool TriggerTutorialZoneConfig::Check(const StageController* controller) const {
    return CheckTrigger(*this, controller);
}
void TriggerTutorialZoneConfig::Start(StageController* controller) const {
    StartZone<StageZoneTutorial>(*this, controller);
}
// Reports to the current zone whatever its kind, because EndZone does not compare it with this
// trigger.
bool TriggerTutorialZoneConfig::End(StageController* controller) const {
    return EndZone(*this, controller);
}

namespace {

// Lists the concrete mission triggers that a Config event can fire; their common base is left out.
const Registered<BackgroundAnimationTriggerConfig, VersusTriggerConfig, WaveEndTriggerConfig> registered;

} // namespace
} // namespace corvane
