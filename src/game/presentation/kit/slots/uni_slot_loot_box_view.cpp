/*
 * Plays the closed and opening clips of the loot box, at once or after a delay in milliseconds,
 * with a sound on opening. A start by item type picks a clip index, drops earlier play and pending
 * starts, then reaches Play directly or through the PlayLater routine. The delayed start and the
 * end-of-frame pause have a routine handle each, so a new one replaces the old one of its kind.
 * Without an AnimationPlayer, looked up in OnCreate, no clip plays.
 */
#include "game/presentation/kit/slots/uni_slot_loot_box_view.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_clip.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/presentation/kit/slots/uni_slot_view.h"

namespace corvane {
namespace {

const Registered<UniSlotLootBoxView> registered;

} // namespace

void UniSlotLootBoxView::Describe(Fields<UniSlotLootBoxView>& f) {
    f("AnimationClips", &UniSlotLootBoxView::AnimationClips);
    f("LootBox", &UniSlotLootBoxView::LootBox);
    f("LootBoxSound", &UniSlotLootBoxView::LootBoxSound);
}

int UniSlotLootBoxView::ClipIndex(ItemType type, bool open) {
    const bool card = type == ItemType::Mate || type == ItemType::EvolutionCard;
    return card ? (open ? 0 : 3) : (open ? 2 : 5);
}

void UniSlotLootBoxView::OnCreate() {
    _animation = Node().GetComponent<AnimationPlayer>();
}

void UniSlotLootBoxView::SetActive(bool value) {
    if (LootBox)
        LootBox->SetActive(value);
}

void UniSlotLootBoxView::PlayAnimationClip(ItemType type, bool open, double openDelay) {
    StopAnimations();
    StopRoutine(_animationDelay);
    PlayAnimationClip(ClipIndex(type, open), open, openDelay);
}

// An index out of range or an empty clip entry does nothing. With openDelay 1500 the clip starts
// after 1.5 seconds; with 0 it starts in this call.
void UniSlotLootBoxView::PlayAnimationClip(int index, bool playSound, double openDelay) {
    if (!_animation || index < 0 || index >= static_cast<int>(AnimationClips.size()) || !AnimationClips[index])
        return;
    if (openDelay > 0) {
        StopRoutine(_animationDelay);
        _animationDelay = StartRoutine(PlayLater(index, playSound, openDelay));
        return;
    }
    Play(index, playSound);
}

Routine UniSlotLootBoxView::PlayLater(int index, bool playSound, double openDelay) {
    co_yield WaitSeconds{static_cast<float>(openDelay / 1000)};
    Play(index, playSound);
}

void UniSlotLootBoxView::Play(int index, bool playSound) {
    if (!_animation)
        return;
    const Ptr<AnimationClip>& clip = AnimationClips[index];
    // A clip is added under its own name on its first play and found by that name from then on.
    if (!_animation->State(clip->Name()))
        _animation->AddClip(clip, clip->Name());
    _animation->Play(clip->Name());
    if (playSound && LootBoxSound)
        if (const Ref<ISoundManager> sounds = AppController::Sound())
            sounds->Execute(LootBoxSound.Config().Get(), Ref<Object>(this));
}

void UniSlotLootBoxView::SetPause(Ref<UniSlotView> view) {
    if (!_animation)
        return;
    StopRoutine(_pause);
    _pause = StartRoutine(PauseAtEndOfFrame(std::move(view)));
}

// A clip started in this frame keeps running until the frame ends; only then do Stop and the alpha
// of 0 apply.
Routine UniSlotLootBoxView::PauseAtEndOfFrame(Ref<UniSlotView> view) {
    co_yield WaitEndOfFrame{};
    if (_animation)
        _animation->Stop();
    if (view)
        view->SetCanvasGroupAlpha(0);
}

void UniSlotLootBoxView::StopAnimations() {
    if (!_animation)
        return;
    for (const Ptr<ClipState>& state : _animation->States())
        state->SetTime(0);
    _animation->Stop();
}

void UniSlotLootBoxView::FinishAnimation() {
    if (!_animation)
        return;
    for (const Ptr<ClipState>& state : _animation->States()) {
        if (!state->IsPlaying())
            continue;
        // Time 1 is the clip's end. Sample comes before Stop so that the end pose is applied while
        // the clip still plays.
        state->SetNormalizedTime(1);
        _animation->Play(state->Name());
        _animation->Sample();
        _animation->Stop();
        return;
    }
}

} // namespace corvane
