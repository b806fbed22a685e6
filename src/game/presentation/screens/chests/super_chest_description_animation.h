#pragma once

#include "engine/scene/component.h"
#include "engine/tweens/tween.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/window_behaviour.h"

#include <vector>

namespace corvane {

class AnimationPlayer;
class ButtonController;
class CanvasGroup;
class Graphic;
class Image;
class Label;
class RectTransform;
class UI3DController;
class UniSlot;

// Switches the lower area of the chest screen between the rewards group (the demo strip, its texture and
// description) and the detail panel (picture, title, close button, description and the highlighted rewards over a
// shadow), with fades, slides and a change of the top panel's height; the highlighted slots are dealt in one by one.
class SuperChestDescriptionAnimation final : public Component {
public:
    static void Describe(Fields<SuperChestDescriptionAnimation>& f);

    void ShowChestDescription(const std::vector<Ref<UniSlot>>& rewardsList);
    void CloseSuperChest();
    void AnimateRewards();
    void ResetRewards();
    void ResetChestDescription();
    void ResetRewardsDescription();
    static Color SetAlpha(Color color, float alpha) { return color.WithAlpha(alpha); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void SetCloseEnabled(bool enabled);
    void SetInfoEnabled(bool enabled);
    void Kill();

    Ref<RectTransform> _topPanel;
    Ref<ButtonController> _chestInfoButton;
    float _delayBetweenAnimation = 1;
    Ref<CanvasGroup> _rewardsGroup;
    float _rewardsGroupHideSpeed = 0.2f;
    Ref<CanvasGroup> _rewardsScroll;
    float _rewardsScrollAnimationSpeed = 0.2f;
    Ref<Image> _rewardsTexture;
    float _rewardsTextureAnimationSpeed = 0.2f;
    Ref<Label> _rewardsDescription;
    float _rewardsDescriptionDefaultPosition = 0;
    float _rewardsDescriptionAnimationSpeed = 0.2f;
    Ease _rewardsDescriptionAnimationEase = Ease::OutQuad;
    Ref<CanvasGroup> _detailedGroup;
    float _detailedGroupHideSpeed = 0.2f;
    Ref<Graphic> _detailedImage;
    Ref<Graphic> _detailedTitle;
    float _detailedImageSpeed = 0.2f;
    Ref<ButtonController> _detailedClose;
    Ref<CanvasGroup> _detailedDescriptionGroup;
    float _detailedDescriptionDefaultPosition = 0;
    float _descriptionAnimationSpeed = 0.2f;
    Ease _descriptionAnimationEase = Ease::OutQuad;
    Ref<CanvasGroup> _superChestRewardsShadow;
    float _shadowAnimationSpeed = 0.2f;
    float _rewardsShowDelay = 0.1f;
    SoundEventsChainLink TileSound;

    Vector2 _rewardDescriptionStartPosition;
    Vector2 _detailedDescriptionStartPosition;
    Vector2 _shadowStartPosition;
    std::vector<Ref<UniSlot>> _superChestRewards;
    Ref<TweenSequence> _sequence;
    Ref<TweenSequence> _rewardsSequence;
};

// An older window of a super chest that carries settings only.
class SuperChestPopup final : public WindowBehaviour {
public:
    static void Describe(Fields<SuperChestPopup>& f);

private:
    Ref<UI3DController> _superChestController;
    SceneObjectLink _superChestPrefab;
    Ref<UI3DController> _podiumController;
    SceneObjectLink _podiumPrefab;
    Ref<AnimationPlayer> _animation;
};

} // namespace corvane
