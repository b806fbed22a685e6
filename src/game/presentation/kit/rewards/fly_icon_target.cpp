/*
 * Shows gains on counters as flying icons reach them. Targets register with the fly-icon manager
 * when enabled and leave it when disabled; in between, flights report to them through OnFly,
 * OnFlyOver and OnFinish. The animated target is busy from the start of a flight to its end, while
 * the tournament score counts overlapping flights and keeps a shown number apart from the battle's
 * own.
 */
#include "game/presentation/kit/rewards/fly_icon_target.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/mechanics/tournament/tournament_manager_config.h"
#include "game/presentation/kit/rewards/fly_icon_manager.h"

namespace corvane {
namespace {

const Registered<FlyIconTarget, AnimatedFlyIconTarget, GameplayTournamentScoreFlyIconTarget> registered;

} // namespace

void FlyIconTarget::Describe(Fields<FlyIconTarget>& f) {
    f("_currencyConfig", &FlyIconTarget::_currencyConfig);
    f("_priority", &FlyIconTarget::_priority);
}

Vector3 FlyIconTarget::Position() const {
    return Node().Position();
}

void FlyIconTarget::OnEnable() {
    if (const Ref<FlyIconManager> flights = AppContainerHolder::Get<FlyIconManager>())
        flights->RegisterFlyIconTarget(*this);
}

// The manager lives for one scene and may be gone before its targets are disabled; then there is
// nothing to leave.
void FlyIconTarget::OnDisable() {
    if (const Ref<FlyIconManager> flights = AppContainerHolder::GetOptional<FlyIconManager>())
        flights->UnregisterFlyIconTarget(*this);
}

void AnimatedFlyIconTarget::Describe(Fields<AnimatedFlyIconTarget>& f) {
    f.Base<FlyIconTarget>();
    f("_animation", &AnimatedFlyIconTarget::_animation);
    f("_startClip", &AnimatedFlyIconTarget::_startClip);
    f("_finishClip", &AnimatedFlyIconTarget::_finishClip);
    f("_icon", &AnimatedFlyIconTarget::_icon);
    f("_count", &AnimatedFlyIconTarget::_count);
    f("_delta", &AnimatedFlyIconTarget::_delta);
}

void AnimatedFlyIconTarget::OnEnable() {
    FlyIconTarget::OnEnable();
    // A target disabled in mid-flight may have missed its OnFinish; without this reset it would
    // stay busy and be passed over for default flights.
    _ready = true;
}

void AnimatedFlyIconTarget::OnFly(AssetId<Sprite> icon, int32_t count, int32_t delta) {
    // An invalid icon clears the image, so the previous flight's sprite does not linger.
    if (_icon)
        _icon->SetSprite(icon.Valid() ? corvane::Load(icon) : nullptr);
    if (_count)
        _count->SetText(std::to_string(count));
    if (_delta)
        _delta->SetText(Args("+{0}", delta));
    Play(_startClip);
    _ready = false;
}

void AnimatedFlyIconTarget::OnFinish() {
    Play(_finishClip);
    _ready = true;
}

void AnimatedFlyIconTarget::Play(const Ptr<AnimationClip>& clip) {
    if (_animation && clip)
        _animation->Play(clip);
}

// _currencyConfig is not bound here because OnEnable derives it from the tournament config.
void GameplayTournamentScoreFlyIconTarget::Describe(Fields<GameplayTournamentScoreFlyIconTarget>& f) {
    f("_count", &GameplayTournamentScoreFlyIconTarget::_count);
    f("_animation", &GameplayTournamentScoreFlyIconTarget::_animation);
    f("_startClip", &GameplayTournamentScoreFlyIconTarget::_startClip);
    f("_finishClip", &GameplayTournamentScoreFlyIconTarget::_finishClip);
    f("_flyOverSound", &GameplayTournamentScoreFlyIconTarget::_flyOverSound);
}

Vector3 GameplayTournamentScoreFlyIconTarget::Position() const {
    return Node().Position();
}

// Gives 0 while there is no gameplay context or score system, so callers need no check of their
// own.
int32_t GameplayTournamentScoreFlyIconTarget::TournamentScore() const {
    const IGameplayContext* context = ContextNullable();
    const Ref<IGameplayScoreSystem> score = context ? context->Score() : nullptr;
    return score ? score->TournamentScore() : 0;
}

void GameplayTournamentScoreFlyIconTarget::ShowScores() {
    if (_count)
        _count->SetText(std::to_string(_scores));
}

void GameplayTournamentScoreFlyIconTarget::Play(const Ptr<AnimationClip>& clip) {
    if (_animation && clip)
        _animation->Play(clip);
}

void GameplayTournamentScoreFlyIconTarget::OnEnable() {
    _depth = 0;
    const Ptr<TournamentManagerConfig>& tournament = TournamentManagerConfig::Instance();
    // Set before registering, since the manager looks targets up by config id. Without a
    // tournament config the id is 0.
    _currencyConfig =
        ConfigBaseLink(ConfigId<ConfigBase>(tournament ? tournament->RewardCurrency.ConfigId() : uint32_t{0}));
    if (AppContainerHolder::Container())
        if (const Ref<FlyIconManager> flights = AppController::FlyIcon())
            flights->RegisterFlyIconTarget(*this);
    // Runs even if registration was skipped, so the label starts from the battle's current score.
    _scores = TournamentScore();
    ShowScores();
}

void GameplayTournamentScoreFlyIconTarget::OnDisable() {
    if (const Ref<FlyIconManager> flights = AppContainerHolder::GetOptional<FlyIconManager>())
        flights->UnregisterFlyIconTarget(*this);
}

void GameplayTournamentScoreFlyIconTarget::OnFly(AssetId<Sprite> icon, int32_t count, int32_t delta) {
    // Only the first of several overlapping flights plays the start clip; later ones just raise
    // the depth.
    if (_depth < 1)
        Play(_startClip);
    ++_depth;
}

void GameplayTournamentScoreFlyIconTarget::OnFlyOver(int32_t count) {
    // With 10 shown, a battle score of 14 and icons carrying 3, the label goes to 13, then stops
    // at 14 instead of 16.
    _scores = std::min(_scores + count, TournamentScore());
    ShowScores();
    if (_flyOverSound)
        if (const Ref<ISoundManager> sounds = AppController::Sound())
            sounds->Execute(_flyOverSound.Config().Get(), Ref<Object>(this));
}

void GameplayTournamentScoreFlyIconTarget::OnFinish() {
    // Compares the depth before lowering it. With two flights the first finish sees 2, leaves 1
    // and returns; the second sees 1, leaves 0 and goes on to settle.
    if (_depth-- > 1)
        return;
    Play(_finishClip);
    // Takes the battle's score outright, which covers any gain that the arrivals did not add up
    // to.
    _scores = TournamentScore();
    ShowScores();
}

} // namespace corvane
