/*
 * Switches a panel between its list of rewards and a detailed view of one chest, by tweening
 * alpha, position and panel height. OnEnable records the resting layout that the reset methods
 * later restore. ShowChestDescription and CloseSuperChest mirror each other: each stops the
 * running sequences, resets the side about to appear to transparent, then builds a sequence in
 * which the pieces overlap through delays. The tiles of the detailed view run in a second
 * sequence, started from the first. The close and info buttons are switched around these
 * transitions, so each comes back only when its view has finished appearing.
 */
#include "game/presentation/screens/chests/super_chest_description_animation.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/slots/uni_slot_view.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"

namespace corvane {

namespace {

// Accepts null and then returns null, so callers can pass an unassigned field and test only the
// result.
Ref<RectTransform> RectOf(const Component* component) {
    return component ? component->Node().GetComponent<RectTransform>() : nullptr;
}

// Callers check the group first, because the tween works straight on its Alpha field. The target
// is absolute, not a change from the current alpha.
Ref<Tween> FadeGroup(const Ref<CanvasGroup>& group, float alpha, float seconds) {
    return Tweens::Field(group, &CanvasGroup::Alpha, alpha, seconds);
}

// Moves x alone. The setter reads y afresh on every step instead of keeping the value from the
// start, so a change of y made meanwhile is kept.
Ref<Tween> AnchoredX(const Ref<RectTransform>& rect, float x, float seconds) {
    return Tweens::Property(
        rect, [](RectTransform* r) { return r->AnchoredPosition().x; },
        [](RectTransform* r, float value) { r->SetAnchoredPosition({value, r->AnchoredPosition().y}); }, x, seconds);
}

// The vertical counterpart of AnchoredX: x is read afresh on every step and passed through
// unchanged.
Ref<Tween> AnchoredY(const Ref<RectTransform>& rect, float y, float seconds) {
    return Tweens::Property(
        rect, [](RectTransform* r) { return r->AnchoredPosition().y; },
        [](RectTransform* r, float value) { r->SetAnchoredPosition({r->AnchoredPosition().x, value}); }, y, seconds);
}

// A template because the images and labels passed in are different types that share only a
// SetAlpha method. A null graphic is skipped.
template <class T>
void SetAlphaOf(const Ref<T>& graphic, float alpha) {
    if (graphic)
        graphic->SetAlpha(alpha);
}

} // namespace

// The strings are separate from the member names, so renaming a member does not rename its key.
// TileSound is the one key here without a leading underscore.
void SuperChestDescriptionAnimation::Describe(Fields<SuperChestDescriptionAnimation>& f) {
    f("_topPanel", &SuperChestDescriptionAnimation::_topPanel);
    f("_chestInfoButton", &SuperChestDescriptionAnimation::_chestInfoButton);
    f("_delayBetweenAnimation", &SuperChestDescriptionAnimation::_delayBetweenAnimation);
    f("_rewardsGroup", &SuperChestDescriptionAnimation::_rewardsGroup);
    f("_rewardsGroupHideSpeed", &SuperChestDescriptionAnimation::_rewardsGroupHideSpeed);
    f("_rewardsScroll", &SuperChestDescriptionAnimation::_rewardsScroll);
    f("_rewardsScrollAnimationSpeed", &SuperChestDescriptionAnimation::_rewardsScrollAnimationSpeed);
    f("_rewardsTexture", &SuperChestDescriptionAnimation::_rewardsTexture);
    f("_rewardsTextureAnimationSpeed", &SuperChestDescriptionAnimation::_rewardsTextureAnimationSpeed);
    f("_rewardsDescription", &SuperChestDescriptionAnimation::_rewardsDescription);
    f("_rewardsDescriptionDefaultPosition", &SuperChestDescriptionAnimation::_rewardsDescriptionDefaultPosition);
    f("_rewardsDescriptionAnimationSpeed", &SuperChestDescriptionAnimation::_rewardsDescriptionAnimationSpeed);
    f("_rewardsDescriptionAnimationEase", &SuperChestDescriptionAnimation::_rewardsDescriptionAnimationEase);
    f("_detailedGroup", &SuperChestDescriptionAnimation::_detailedGroup);
    f("_detailedGroupHideSpeed", &SuperChestDescriptionAnimation::_detailedGroupHideSpeed);
    f("_detailedImage", &SuperChestDescriptionAnimation::_detailedImage);
    f("_detailedTitle", &SuperChestDescriptionAnimation::_detailedTitle);
    f("_detailedImageSpeed", &SuperChestDescriptionAnimation::_detailedImageSpeed);
    f("_detailedClose", &SuperChestDescriptionAnimation::_detailedClose);
    f("_detailedDescriptionGroup", &SuperChestDescriptionAnimation::_detailedDescriptionGroup);
    f("_detailedDescriptionDefaultPosition", &SuperChestDescriptionAnimation::_detailedDescriptionDefaultPosition);
    f("_descriptionAnimationSpeed", &SuperChestDescriptionAnimation::_descriptionAnimationSpeed);
    f("_descriptionAnimationEase", &SuperChestDescriptionAnimation::_descriptionAnimationEase);
    f("_superChestRewardsShadow", &SuperChestDescriptionAnimation::_superChestRewardsShadow);
    f("_shadowAnimationSpeed", &SuperChestDescriptionAnimation::_shadowAnimationSpeed);
    f("_rewardsShowDelay", &SuperChestDescriptionAnimation::_rewardsShowDelay);
    f("TileSound", &SuperChestDescriptionAnimation::TileSound);
}

// Unlike the class above, this one also takes in the fields of its base, WindowBehaviour.
void SuperChestPopup::Describe(Fields<SuperChestPopup>& f) {
    f.Base<WindowBehaviour>();
    f("_superChestController", &SuperChestPopup::_superChestController);
    f("_superChestPrefab", &SuperChestPopup::_superChestPrefab);
    f("_podiumController", &SuperChestPopup::_podiumController);
    f("_podiumPrefab", &SuperChestPopup::_podiumPrefab);
    f("_animation", &SuperChestPopup::_animation);
}

// Nothing in this file reads the object; it exists for what its construction does for the two
// types. Being const at namespace scope it has internal linkage, so the short name cannot clash
// with one in another source file.
const Registered<SuperChestDescriptionAnimation, SuperChestPopup> registered;

// Positions are recorded before anything is moved. The last step shifts _rewardsDescription, so
// recording it afterwards would lose the point from which its slide in CloseSuperChest begins.
void SuperChestDescriptionAnimation::OnEnable() {
    if (const Ref<RectTransform> rect = RectOf(_rewardsDescription.Get()))
        _rewardDescriptionStartPosition = rect->AnchoredPosition();
    if (const Ref<RectTransform> rect = RectOf(_detailedDescriptionGroup.Get()))
        _detailedDescriptionStartPosition = rect->AnchoredPosition();
    if (const Ref<RectTransform> rect = RectOf(_superChestRewardsShadow.Get()))
        _shadowStartPosition = rect->AnchoredPosition();
    SetCloseEnabled(false);
    if (_detailedGroup)
        _detailedGroup->Node().SetActive(false);
    // Puts the text at once where the slide in CloseSuperChest would end, as the rewards view is
    // shown first without an animation. Only x changes.
    if (const Ref<RectTransform> rect = RectOf(_rewardsDescription.Get()))
        rect->SetAnchoredPosition({_rewardsDescriptionDefaultPosition, rect->AnchoredPosition().y});
}

void SuperChestDescriptionAnimation::OnDisable() {
    Kill();
}

// Covers both sequences, because the tiles run in _rewardsSequence and stopping _sequence alone
// would leave their pending callbacks waiting to fire.
void SuperChestDescriptionAnimation::Kill() {
    Tweens::Kill(_sequence);
    Tweens::Kill(_rewardsSequence);
}

void SuperChestDescriptionAnimation::SetCloseEnabled(bool enabled) {
    if (_detailedClose)
        _detailedClose->SetEnabled(enabled);
}

void SuperChestDescriptionAnimation::SetInfoEnabled(bool enabled) {
    if (_chestInfoButton)
        _chestInfoButton->SetEnabled(enabled);
}

// Works on the stored list, so _superChestRewards has to be assigned before the call. Empty slots
// and slots without a view are passed over.
void SuperChestDescriptionAnimation::ResetRewards() {
    for (const Ref<UniSlot>& slot : _superChestRewards)
        if (slot && slot->View)
            slot->View->SetCanvasGroupAlpha(0);
}

// Brings the detailed view back to the state its entrance starts from: recorded positions, alpha
// 0, group inactive. The caller must activate the group again afterwards, or the tweens would run
// on something that is not shown.
void SuperChestDescriptionAnimation::ResetChestDescription() {
    if (const Ref<RectTransform> rect = RectOf(_detailedDescriptionGroup.Get()))
        rect->SetAnchoredPosition(_detailedDescriptionStartPosition);
    if (const Ref<RectTransform> rect = RectOf(_superChestRewardsShadow.Get()))
        rect->SetAnchoredPosition(_shadowStartPosition);
    if (_detailedGroup) {
        _detailedGroup->Node().SetActive(false);
        _detailedGroup->Alpha = 0;
    }
    SetAlphaOf(_detailedImage, 0);
    SetAlphaOf(_detailedTitle, 0);
    if (_detailedClose)
        SetAlphaOf(_detailedClose->Icon, 0);
    if (_detailedDescriptionGroup)
        _detailedDescriptionGroup->Alpha = 0;
    if (_superChestRewardsShadow)
        _superChestRewardsShadow->Alpha = 0;
}

// The same preparation for the rewards view. It leaves _rewardsGroup inactive, so CloseSuperChest
// activates it right after this call.
void SuperChestDescriptionAnimation::ResetRewardsDescription() {
    if (const Ref<RectTransform> rect = RectOf(_rewardsDescription.Get()))
        rect->SetAnchoredPosition(_rewardDescriptionStartPosition);
    if (_rewardsGroup) {
        _rewardsGroup->Node().SetActive(false);
        _rewardsGroup->Alpha = 0;
    }
    if (_rewardsScroll)
        _rewardsScroll->Alpha = 0;
    SetAlphaOf(_rewardsTexture, 0);
    SetAlphaOf(_rewardsDescription, 0);
}

// Replaces the rewards list with the detailed view and reveals the given slots one by one. The
// info button goes off here and stays off until CloseSuperChest has played to its end.
void SuperChestDescriptionAnimation::ShowChestDescription(const std::vector<Ref<UniSlot>>& rewardsList) {
    // Must come before _sequence is overwritten below; otherwise the old tweens would go on
    // writing to the same alphas and positions with no handle left to stop them.
    Kill();
    // Stored before ResetRewards, which hides the slots of this new list.
    _superChestRewards = rewardsList;
    ResetRewards();
    ResetChestDescription();
    SetInfoEnabled(false);
    SetCloseEnabled(false);
    if (_rewardsGroup) {
        const Ref<CanvasGroup> group = _rewardsGroup;
        // The group is deactivated only once its alpha has reached 0, so the fade stays visible.
        // The callback holds its own reference and tests it again, since it runs later.
        FadeGroup(group, 0, _rewardsGroupHideSpeed)->OnComplete({this, [group] {
                                                                     if (group)
                                                                         group->Node().SetActive(false);
                                                                 }});
    }
    if (_detailedGroup)
        _detailedGroup->Node().SetActive(true);

    // Each delay is the duration of another step times this factor, and the delays do not add up.
    // With a factor of 0.5, a group time of 0.4 and an image time of 0.6, the image starts at 0.2
    // and the description at 0.3. A factor of 0 starts everything together. The fields named speed
    // serve as durations, so a larger value means slower.
    const float d = _delayBetweenAnimation;
    _sequence = Tweens::Sequence(this);
    const Ref<RectTransform> detailedRect = RectOf(_detailedGroup.Get());
    // The target height is read once, here; a later change in the size of the detailed group does
    // not alter the running tween. The x of the size delta goes to 0.
    if (_topPanel && detailedRect)
        _sequence->Insert(0, Tweens::Property(_topPanel, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta,
                                              Vector2(0, detailedRect->SizeDelta().y), _rewardsGroupHideSpeed));
    if (_detailedGroup)
        _sequence->Insert(0, FadeGroup(_detailedGroup, 1, _rewardsGroupHideSpeed));
    if (_detailedImage)
        _sequence->Insert(0,
                          Tweens::Fade(_detailedImage, 1, _detailedImageSpeed)->SetDelay(_rewardsGroupHideSpeed * d));
    if (_detailedTitle)
        _sequence->Insert(0, Tweens::Fade(_detailedTitle, 1, _detailedImageSpeed));
    if (_detailedClose && _detailedClose->Icon)
        _sequence->Insert(0, Tweens::Fade(_detailedClose->Icon, 1, _detailedImageSpeed));
    if (_detailedDescriptionGroup) {
        _sequence->Insert(
            0, FadeGroup(_detailedDescriptionGroup, 1, _descriptionAnimationSpeed)->SetDelay(_detailedImageSpeed * d));
        // The slide has no delay while the fade above does, so the text is already moving when it
        // begins to appear.
        if (const Ref<RectTransform> rect = RectOf(_detailedDescriptionGroup.Get()))
            _sequence->Insert(0, AnchoredX(rect, _detailedDescriptionDefaultPosition, _descriptionAnimationSpeed)
                                     ->SetEase(_descriptionAnimationEase));
    }
    if (_superChestRewardsShadow) {
        _sequence->Insert(
            0, FadeGroup(_superChestRewardsShadow, 1, _shadowAnimationSpeed)->SetDelay(_descriptionAnimationSpeed * d));
        // The tiles are tied to the start of the shadow's movement, which has no delay, and not to
        // its fade, which has one.
        if (const Ref<RectTransform> rect = RectOf(_superChestRewardsShadow.Get()))
            _sequence->Insert(0,
                              AnchoredY(rect, 0, _shadowAnimationSpeed)->OnStart({this, [this] { AnimateRewards(); }}));
    } else {
        // With no shadow there is no tween to hang the start on, so the tiles begin directly.
        AnimateRewards();
    }
    // Fires after the longest of the inserted tweens. The tiles have their own sequence and are
    // not waited for, so closing can become possible while some are still to appear.
    _sequence->OnComplete({this, [this] { SetCloseEnabled(true); }});
}

// Reveals slot i after i times _rewardsShowDelay. With a delay of 0.1, slots 0, 1 and 2 appear at
// 0, 0.1 and 0.2. A missing slot is skipped but keeps its turn: without slot 1, slot 2 still
// appears at 0.2.
void SuperChestDescriptionAnimation::AnimateRewards() {
    Tweens::Kill(_rewardsSequence);
    _rewardsSequence = Tweens::Sequence(this);
    for (size_t i = 0; i < _superChestRewards.size(); ++i) {
        const Ref<UniSlot> slot = _superChestRewards[i];
        if (!slot || !slot->View)
            continue;
        slot->View->SetCanvasGroupAlpha(0);
        _rewardsSequence->InsertCallback(_rewardsShowDelay * static_cast<float>(i),
                                         {this, [this, slot] {
                                              // Sound is optional: without a configured sound or a
                                              // sound manager the tile still appears, silently.
                                              if (TileSound)
                                                  if (const Ref<ISoundManager> sounds = AppController::Sound())
                                                      sounds->Execute(TileSound.Config().Get(), Ref<Object>(this));
                                              // Checked again because the callback runs later than
                                              // the check in the loop.
                                              if (slot && slot->View)
                                                  slot->View->DoCanvasGroupAnimation();
                                          }});
    }
}

// Goes back from the detailed view to the rewards list. Stopping both sequences first also cancels
// tiles that have not yet appeared.
void SuperChestDescriptionAnimation::CloseSuperChest() {
    Kill();
    ResetRewardsDescription();
    SetCloseEnabled(false);
    if (_rewardsGroup)
        _rewardsGroup->Node().SetActive(true);
    const float d = _delayBetweenAnimation;
    _sequence = Tweens::Sequence(this);
    if (_detailedGroup) {
        const Ref<CanvasGroup> group = _detailedGroup;
        _sequence->Insert(0, FadeGroup(group, 0, _detailedGroupHideSpeed)->OnComplete({this, [group] {
                                                                                           if (group)
                                                                                               group->Node().SetActive(
                                                                                                   false);
                                                                                       }}));
    }
    // Read after the group has been activated and before the tween is built; its height is what
    // the top panel returns to.
    const Ref<RectTransform> rewardsRect = RectOf(_rewardsGroup.Get());
    if (_topPanel && rewardsRect)
        _sequence->Insert(0, Tweens::Property(_topPanel, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta,
                                              Vector2(0, rewardsRect->SizeDelta().y), _detailedGroupHideSpeed));
    if (_rewardsGroup)
        _sequence->Insert(0, FadeGroup(_rewardsGroup, 1, _rewardsScrollAnimationSpeed));
    if (_rewardsScroll)
        _sequence->Insert(0, FadeGroup(_rewardsScroll, 1, _rewardsScrollAnimationSpeed));
    // The same staggering as on the way in: the texture waits for a share of the scroll time, the
    // description for a share of the texture time. With a factor of 0.5, a texture time of 0.4 and
    // a description time of 0.5, the description fades from 0.2 to 0.7.
    if (_rewardsTexture)
        _sequence->Insert(0, Tweens::Fade(_rewardsTexture, 1, _rewardsTextureAnimationSpeed)
                                 ->SetDelay(_rewardsScrollAnimationSpeed * d));
    if (_rewardsDescription) {
        _sequence->Insert(0, Tweens::Fade(_rewardsDescription, 1, _rewardsDescriptionAnimationSpeed)
                                 ->SetDelay(_rewardsTextureAnimationSpeed * d));
        if (const Ref<RectTransform> rect = RectOf(_rewardsDescription.Get()))
            _sequence->Insert(0, AnchoredX(rect, _rewardsDescriptionDefaultPosition, _rewardsDescriptionAnimationSpeed)
                                     ->SetEase(_rewardsDescriptionAnimationEase));
    }
    // The info button comes back only here, after the slowest tween, and not when the detailed
    // group has faded, which may be earlier.
    _sequence->OnComplete({this, [this] {
                               if (_detailedGroup)
                                   _detailedGroup->Node().SetActive(false);
                               SetInfoEnabled(true);
                           }});
}

} // namespace corvane
