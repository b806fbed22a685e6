#pragma once

#include "base/routine.h"
#include "base/signal.h"
#include "engine/scene/component.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/presentation/kit/widgets/panels/panel.h"

#include <unordered_set>

namespace corvane {

class AnimationClip;
class AnimationPlayer;
class Canvas;
class DedurazudGameBoardWay;
class IRewardObject;
class Image;
class Label;

// A cell of the dice board as the board's presenter sees it: the reward that lies on it and how far the player got.
class IDedurazudGameBoardNodeView {
public:
    virtual ~IDedurazudGameBoardNodeView() = default;

    Signal<> OpenRewardEvent;

    virtual void SetIcon(AssetId<Sprite> sprite) = 0;
    virtual void SetBackground(AssetId<Sprite> sprite) = 0;
    virtual void ShowLevel(std::string_view level) = 0;
    virtual void HideLevel() = 0;
    virtual void ShowCount(std::string_view count) = 0;
    virtual void HideCount() = 0;
    virtual void ShowRecipe() = 0;
    virtual void HideRecipe() = 0;
    virtual void ShowRare() = 0;
    virtual void HideRare() = 0;
    virtual void SetNormal() = 0;
    virtual void SetCollected() = 0;
    virtual void SetPassed() = 0;
    virtual void SetTeleportTo(int32_t target) = 0;
};

// One cell of the board's sub-scene, with a canvas in the world that shows its reward and the segment of the track
// that leads to it. Its look follows the pawn: normal ahead of it, passed behind it, collected where it landed.
class DedurazudGameBoardNode final : public Component, public IDedurazudGameBoardNodeView {
public:
    enum class State { None = 0, Normal = 1, Passed = 2, Collected = 3 };

    static void Describe(Fields<DedurazudGameBoardNode>& f);

    int32_t Number() const { return _number; }
    bool FlyTeleport() const { return _flyTeleport; }
    bool IsTeleport() const { return _teleportTo >= 0; }
    State CurrentState() const { return _state; }

    void OnCreate() override;

    void SetIcon(AssetId<Sprite> sprite) override;
    void SetBackground(AssetId<Sprite> sprite) override;
    void ShowLevel(std::string_view level) override;
    void HideLevel() override;
    void ShowCount(std::string_view count) override;
    void HideCount() override;
    void ShowRecipe() override;
    void HideRecipe() override;
    void ShowRare() override;
    void HideRare() override;
    void SetNormal() override;
    void SetCollected() override;
    void SetPassed() override;
    void SetTeleportTo(int32_t target) override { _teleportTo = target; }

    // Back to no look at all, as the sub-scene does when it is shown.
    void Activate() { _state = State::None; }
    void OnLateUpdate();
    void SetProgress(float progress);
    // The pawn went over the cell.
    void Pass();
    // The pawn landed on the cell: its clip plays to the end, then it shows as collected.
    Routine Collect();

    // A tap on the cell, while the board takes taps.
    void OnPointerClick();
    void ActionOpenReward();

private:
    void CollectedStep();
    void PlaySound(const SoundEventsChainLink& sound, bool scoped);
    void Play(const std::string& clip);
    void Queue(const std::string& clip);
    void Separate(const std::vector<Ref<SceneObject>>& enabled,
                  std::initializer_list<const std::vector<Ref<SceneObject>>*> disabled);

    int32_t _number = 0;
    bool _flyTeleport = false;
    Ref<AnimationPlayer> _animation;
    // Each clip plays under its name; a clip that the player lacks is added to it when the node wakes.
    Ptr<AnimationClip> _introClip;
    std::string _introClipName;
    Ptr<AnimationClip> _idleClip;
    std::string _idleClipName;
    Ptr<AnimationClip> _collectClip;
    std::string _collectClipName;
    std::vector<Ref<Label>> _labels;
    Ref<Canvas> _canvas;
    Ref<DedurazudGameBoardWay> _way;
    Ref<DedurazudGameBoardWay> _teleport;
    Ref<Image> _icon;
    Ref<Image> _background;
    TextMeshPanel _levelPanel;
    TextMeshPanel _countPanel;
    SimplePanel _recipePanel;
    SimplePanel _collectedPanel;
    SimplePanel _collectedMark;
    std::vector<Ref<SceneObject>> _rarePanel;
    std::vector<Ref<SceneObject>> _normalVisuals;
    std::vector<Ref<SceneObject>> _passedVisuals;
    std::vector<Ref<SceneObject>> _collectedVisuals;
    SoundEventsChainLink _clickSound;
    SoundEventsChainLink _passedSound;
    SoundEventsChainLink _collectedSound;

    std::unordered_set<SceneObject*> _enabledVisual;
    std::unordered_set<SceneObject*> _disabledVisual;
    int32_t _teleportTo = -1;
    State _state = State::None;
};

// What one cell shows, from its point of the board: its reward, whether it is rare, and whether the pawn has passed
// or collected it.
class DedurazudGameBoardNodePresenter final : public Object {
public:
    DedurazudGameBoardNodePresenter(int32_t number, int32_t teleportTo, ConfigId<IRewardObject> reward, bool rare);

    int32_t Number() const { return _number; }
    const Ptr<IRewardObject>& Reward() const { return _reward; }
    bool Collected = false;
    bool Passed = false;

    void OnOpen(IDedurazudGameBoardNodeView& view);
    void OnClose();
    void Refresh();

private:
    void Refresh(IDedurazudGameBoardNodeView& view);
    void OnOpenReward();

    int32_t _number = 0;
    int32_t _teleportTo = 0;
    bool _rare = false;
    Ptr<IRewardObject> _reward;
    Ref<IDedurazudGameBoardNodeView> _view;
};

} // namespace corvane
