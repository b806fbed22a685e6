#pragma once

#include "base/token.h"
#include "engine/tweens/tween.h"
#include "game/ground/connection/data/rank.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/presentation/kit/rewards/reward_popup_item.h"

#include <set>

namespace corvane {

class AnimationPlayer;
class CanvasGroup;
class Image;
class Label;
class LayoutGroup;
class ParticleEmitter;
class TurretConfig;
class UniSlot;

// The entry that shows a list of rewards in slots: unless skipped, each reward is revealed alone and waits for a
// tap; then they all fade into a table. A tap on the table flies the received currencies to their counters, which
// meanwhile show the amount without them.
class MultiRewardPopupItem final : public RewardPopupItem {
public:
    using Data = MultiRewardPopupItemData;

    // A turret's figures beside its reveal.
    struct TurretStats {
        Ref<Label> _className;
        Ref<Label> _damage;
        Ref<Label> _energy;
        Ref<Label> _hitpoints;

        static void Describe(Fields<TurretStats>& f);
        void SetData(const TurretConfig* config) const;
    };

    static void Describe(Fields<MultiRewardPopupItem>& f);

    void SetData(const Ptr<IRewardPopupData>& data) override;
    void Release() override;
    void NextStep() override;
    bool Finished() const override { return !_process && !_needFlyCurrency; }

    const std::vector<Ref<UniSlot>>& RewardSlots() const { return _rewardSlots; }

    void OnCreate() override;
    void OnDestroy() override { Release(); }

private:
    void BuildSlots();
    Ref<UniSlot> AddSlot(const SceneObjectLinkSafe& prefab, const Ptr<Object>& object, const Ptr<UnislotData>& data);
    void ClearSlots();
    void BeginReveal();
    Routine Reveal();
    void ShowTable(bool fromReveal = false);
    Routine Table();
    void FlyCurrency();
    // Gives back what the slots hold back from the counters and that has not flown.
    void ReturnHeldBack();
    void Tint(Rank rank);
    void ShowPresentation(bool show);
    void UsePresentationSlots(bool main, bool turret, bool lab);
    void SetRewardTexts(std::string_view title, std::string_view description);

    Ref<Label> _title;
    std::string _boxAnimationName;
    std::string _eliteBoxAnimationName;
    std::vector<Rank> _eliteBoxRanks;
    Ref<UniSlot> _openAnimatedSlot1;
    Ref<UniSlot> _openAnimatedSlot2;
    Ref<UniSlot> _openAnimatedSlot3;
    Ref<AnimationPlayer> _openAnimation;
    std::vector<Ref<Image>> _openGlows;
    std::vector<Ref<ParticleEmitter>> _openParticles;
    std::string _rewardAnimationName;
    std::string _simpleRewardAnimationName;
    std::string _rewardLabAnimationName;
    Ref<LayoutGroup> _mainLayoutGroup;
    Ref<SceneObject> _rewardContainer;
    Ref<Label> _rewardTitle;
    Ref<Label> _rewardDescription;
    Ref<CanvasGroup> _rewardsContainer;
    Ref<SceneObject> _rewardsCountBlock;
    Ref<Label> _rewardsCount;
    std::string _rewardsCountFormat;
    std::string _totalRewardsKey;
    float _rewardShowDelay = 0.1f;
    SoundEventsChainLink _showRewardSound;
    float _flyDelay = 0.5f;
    TurretStats _turretStats;

    Ptr<Data> _data;
    std::vector<Ref<UniSlot>> _rewardSlots;
    std::set<size_t> _labAbilityIndices;
    SceneObjectLinkSafe _resultSlot;
    SceneObjectLinkSafe _labAbilitySlot;
    SceneObjectLinkSafe _coreTurretSlot;
    bool _process = false;
    bool _needFlyCurrency = false;
    bool _clicked = false;
    RoutineHandle _routine;
    RoutineHandle _tableRoutine;
    RoutineHandle _flyToken;
    Ref<TweenSequence> _flyTween;
};

} // namespace corvane
