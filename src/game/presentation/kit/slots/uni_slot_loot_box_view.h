#pragma once

#include "engine/animation/animation_player.h"
#include "engine/scene/component.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/model/economy/items/common_utility.h"

namespace corvane {

class AnimationClip;
class UniSlotView;

// The animated box over a reward that is still closed. Its clips are addressed by index: a drone or a card opens
// with 0 and waits closed in 3, anything else opens with 2 and waits in 5.
class UniSlotLootBoxView final : public Component {
public:
    std::vector<Ptr<AnimationClip>> AnimationClips;
    Ref<SceneObject> LootBox;
    SoundEventsChainLink LootBoxSound;

    static void Describe(Fields<UniSlotLootBoxView>& f);

    static int ClipIndex(ItemType type, bool open);

    void SetActive(bool value);
    // Stops every clip and any delayed start first; the sound plays only with an open clip.
    void PlayAnimationClip(ItemType type, bool open, double openDelay);
    void PlayAnimationClip(int index, bool playSound, double openDelay);
    // At the end of the frame the box stops and the tile goes transparent.
    void SetPause(Ref<UniSlotView> view);
    void StopAnimations();
    // The first clip that plays jumps to its last pose.
    void FinishAnimation();

    void OnCreate() override;
    void OnEnable() override { StopAnimations(); }
    void OnDisable() override { StopRoutine(_animationDelay); }

private:
    Routine PlayLater(int index, bool playSound, double openDelay);
    Routine PauseAtEndOfFrame(Ref<UniSlotView> view);
    void Play(int index, bool playSound);

    Ref<AnimationPlayer> _animation;
    RoutineHandle _animationDelay;
    RoutineHandle _pause;
};

} // namespace corvane
