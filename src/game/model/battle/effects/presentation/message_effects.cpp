/*
 * Carries battle effects out to the player's ears and screen and to the log. An effect does its
 * work in OnStart, while the sound and tournament kinds keep something going that OnDestroy must
 * finish: a closing sound, a music change or event subscriptions. Managers are fetched from
 * AppController at each use and a null one makes the step a silent no-op, so an effect can start
 * or end while they are absent. The two configs that preload share EnsureUiPool, and the turret
 * labels are later spawned from that same interface pool.
 */
#include "game/model/battle/effects/presentation/message_effects.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/canvas/canvas.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/engine_utils/sound/sound_background_manager.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/ui_root.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/effects/presentation/tournament_scores.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_spawn_data.h"
#include "game/model/battle/visuals/message_bubble.h"

namespace corvane {

void SoundEffectConfig::Describe(Fields<SoundEffectConfig>& f) {
    f.With(ConfigTypeId{245});
    f.Base<EffectConfig>();
    f("Sound", &SoundEffectConfig::Sound);
    f("DestroySound", &SoundEffectConfig::DestroySound);
    f("NotPlayOnRemotePlayer", &SoundEffectConfig::NotPlayOnRemotePlayer);
    f("BackgroundMusic", &SoundEffectConfig::BackgroundMusic);
    f("RemoveBackgroundMusicOnDestroy", &SoundEffectConfig::RemoveBackgroundMusicOnDestroy);
}

Ptr<IEffect> SoundEffectConfig::MakeEffect() const {
    return MakeEffectOf<SoundEffect>(*this);
}

// Only a target that carries a Ship marked Remote is refused, and only with NotPlayOnRemotePlayer
// set. A missing target or one without a Ship passes here; Play makes its own check of the target.
bool SoundEffect::CanPlay() const {
    if (!KindConfig().NotPlayOnRemotePlayer || !Target)
        return true;
    const Ref<Ship> ship = Target->GetComponent<Ship>();
    return !ship || ship->PlayerType != PlayerType::Remote;
}

// Drops an event without a container, so callers may pass an empty SoundEvent to mean silence. The
// target is needed as well, because the sound is executed in its scope.
void SoundEffect::Play(const SoundEvent& sound) const {
    if (!sound.Container || !Target)
        return;
    if (const Ref<ISoundManager> sounds = AppController::Sound())
        sounds->Execute(sound, SoundScope(Target));
}

void SoundEffect::OnStart() {
    // Decided once and kept, so that OnDestroy acts exactly when the start did, even if the target
    // or its ship has changed or gone since.
    _canPlay = CanPlay();
    if (!_canPlay)
        return;
    const SoundEffectConfig& config = KindConfig();
    if (config.Sound && config.Sound->Container)
        Play(config.Sound->ToSoundEvent());
    // An empty event stands for no sound at the end, so OnDestroy can hand the field to Play
    // without looking at the config again.
    _destroySound =
        config.DestroySound && config.DestroySound->Container ? config.DestroySound->ToSoundEvent() : SoundEvent();
    const Ref<ISoundManager> sounds = AppController::Sound();
    const Ref<SoundBackgroundManager> background = sounds ? sounds->Background() : nullptr;
    // An unset link becomes a null chain, which is still passed to TransitionTo below; its result
    // decides whether OnDestroy has a transition to take back.
    const Ptr<SoundEventsChain> music = KindConfig().BackgroundMusic ? KindConfig().BackgroundMusic.Config() : nullptr;
    _backgroundMusic = background && background->TransitionTo(music);
}

void SoundEffect::OnDestroy() {
    // Clearing the flag as it is read makes a second call do nothing, and an effect that was
    // refused at the start ends in silence too.
    if (!std::exchange(_canPlay, false))
        return;
    Play(std::exchange(_destroySound, SoundEvent()));
    // The previous music returns only if this effect's own transition was reported as made and the
    // config asks for it. Otherwise the music that was started plays on after the effect.
    if (!std::exchange(_backgroundMusic, false) || !KindConfig().RemoveBackgroundMusicOnDestroy)
        return;
    if (const Ref<ISoundManager> sounds = AppController::Sound())
        if (const Ref<SoundBackgroundManager> background = sounds->Background())
            background->TransitionToPrevious();
}

void ShowMessageBubbleConfig::Describe(Fields<ShowMessageBubbleConfig>& f) {
    f.With(ConfigTypeId{243});
    f.Base<EffectConfig>();
    f("MessagePrefab", &ShowMessageBubbleConfig::MessagePrefab);
}

Ptr<IEffect> ShowMessageBubbleConfig::MakeEffect() const {
    return MakeEffectOf<ShowMessageBubbleEffect>(*this);
}

namespace {

// Makes sure the interface pool holds instances of a template ahead of use; nothing is yielded.
Routine EnsureUiPool(std::vector<std::pair<Ref<SceneObject>, int>> templates) {
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    // The list is a by-value parameter, so it lives in the coroutine's own frame and stays valid
    // if the body runs after the caller has returned. Null templates are skipped one by one.
    for (const auto& [prefab, count] : templates)
        if (pool && prefab)
            pool->EnsurePrefabPool(prefab, count);
    // With nothing awaited or yielded, this statement is what makes the function a coroutine.
    co_return;
}

} // namespace

// An unset link leaves the list empty, and the routine then has nothing to prepare. The pool works
// with scene objects, so the controller's node is passed rather than the controller.
Routine ShowMessageBubbleConfig::PreloadEnumerator() const {
    std::vector<std::pair<Ref<SceneObject>, int>> templates;
    if (const Ref<MessageBubbleController> bubble = MessagePrefab ? MessagePrefab.Config() : nullptr)
        templates.emplace_back(Ref<SceneObject>(&bubble->Node()), 1);
    return EnsureUiPool(std::move(templates));
}

void ShowMessageBubbleEffect::OnStart() {
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->ShowMessageWindow(KindConfig().MessagePrefab);
}

void ShowTournamentScoresEffectConfig::Describe(Fields<ShowTournamentScoresEffectConfig>& f) {
    f.With(ConfigTypeId{244});
    f.Base<EffectConfig>();
    f("WindowPrefab", &ShowTournamentScoresEffectConfig::WindowPrefab);
    f("TurretScorePrefab", &ShowTournamentScoresEffectConfig::TurretScorePrefab);
}

Ptr<IEffect> ShowTournamentScoresEffectConfig::MakeEffect() const {
    return MakeEffectOf<ShowTournamentScoresEffect>(*this);
}

// One window is enough, while four labels are readied because several turrets may be showing their
// scores at once.
Routine ShowTournamentScoresEffectConfig::PreloadEnumerator() const {
    // Strict links: one that names nothing fails here.
    return EnsureUiPool({{WindowPrefab.Config(), 1}, {TurretScorePrefab.Config(), 4}});
}

// Both handlers are bound to this object, so OnDestroy must remove the same two pairs; a handler
// left behind would be called on a dead effect.
void ShowTournamentScoresEffect::OnStart() {
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay()) {
        gameplay->TournamentPlatformScoreEvent.Add(this, &ShowTournamentScoresEffect::OnTournamentPlatformScore);
        gameplay->TournamentTurretScoreEvent.Add(this, &ShowTournamentScoresEffect::ShowTurretScores);
    }
}

// The event gives whole milliseconds and the window wants a TimeSpan: 1500 ms goes through as
// 1500.0 and shows as 1.5 seconds. The presenter keeps both values until the window opens and asks
// for them.
void ShowTournamentScoresEffect::OnTournamentPlatformScore(std::chrono::milliseconds time, int scores) {
    if (const Ref<IViewManager> views = AppController::View())
        views->OpenWindow<IPlatformScoresView>(
            KindConfig().WindowPrefab.Id(),
            Make<PlatformScoresPresenter>(TimeSpan::FromMilliseconds(static_cast<double>(time.count())), scores),
            false);
}

void ShowTournamentScoresEffect::ShowTurretScores(Body& turret, int count) {
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    if (!pool)
        return;
    // The label is spawned under the flying icons' canvas, or with no parent when that canvas is
    // absent.
    const Ref<Canvas>& canvas = UIRoot::FlyIconCanvas();
    const Ref<SceneObject> label =
        pool->Spawn(KindConfig().TurretScorePrefab.Config(), canvas ? Ref<SceneObject>(&canvas->Node()) : nullptr);
    // Position and count are set before the animation starts, so that it never runs with values
    // left from an earlier use of a pooled label. The turret's position is read once, and the
    // label keeps no link to the turret.
    if (const Ref<ITurretScores> scores = label ? label->GetComponent<ITurretScores>() : nullptr) {
        scores->SetTarget(turret.Node().Position());
        scores->SetCount(count);
        scores->PlayAnimation(count);
    }
}

void ShowTournamentScoresEffect::OnDestroy() {
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay()) {
        gameplay->TournamentPlatformScoreEvent.Remove(this, &ShowTournamentScoresEffect::OnTournamentPlatformScore);
        gameplay->TournamentTurretScoreEvent.Remove(this, &ShowTournamentScoresEffect::ShowTurretScores);
    }
}

void DebugEffectConfig::Describe(Fields<DebugEffectConfig>& f) {
    f.With(ConfigTypeId{189});
    f.Base<EffectConfig>();
    f("Error", &DebugEffectConfig::Error);
    f("Message", &DebugEffectConfig::Message);
}

Ptr<IEffect> DebugEffectConfig::MakeEffect() const {
    return MakeEffectOf<DebugEffect>(*this);
}

void DebugEffect::OnStart() {
    const std::string line = KindConfig().Message + "\nDebugEffect";
    if (KindConfig().Error)
        Log::Error("{0}", line);
    else
        Log::Info("{0}", line);
}

const Registered<SoundEffectConfig, ShowMessageBubbleConfig, ShowTournamentScoresEffectConfig, DebugEffectConfig>
    registered;

} // namespace corvane
