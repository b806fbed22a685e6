#pragma once

#include "base/math/vector.h"
#include "engine/tweens/tween.h"
#include "game/ground/connection/data/rank.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/presentation/kit/rewards/reward_popup_item.h"
#include "game/presentation/screens/inspection/info_stat_icon_item.h"

#include <vector>

namespace corvane {

class AnimationPlayer;
class CanvasGroup;
class Image;
class InfoAbilityItem;
class Label;
class RewardResultBase;
class UI3DController;
class UniSlot;

// The entry that celebrates one elite item: its model and name, a slot that fades in at the centre and slides to its
// place, the stats that changed and the abilities that the rank brings. A tap during that jumps to its end.
class ItemRewardPopupItem final : public RewardPopupItem {
public:
    using Data = ItemRewardPopupItemData;

    static void Describe(Fields<ItemRewardPopupItem>& f);

    void SetData(const Ptr<IRewardPopupData>& data) override;
    void Release() override;
    void NextStep() override;
    bool Finished() const override { return !_sequence || !_sequence->IsPlaying(); }

    const Ptr<Data>& GetData() const { return _data; }
    const Ref<TweenSequence>& Sequence() const { return _sequence; }

    void OnDestroy() override { Release(); }

private:
    std::vector<InfoStatIconItem::Data> GetStats() const;
    void SetStats();
    void StartAddStatIcons();
    void ListAbilities(const std::vector<Ptr<AbilityConfig>>& abilities);
    void PlayTween();

    Ref<Label> _title;
    Ref<Label> _name;
    SoundEventsChainLink _sound;
    Ref<UI3DController> _ui3DController;
    Vector3 _shipScale = Vector3::One;
    Vector3 _droneScale = Vector3::One;
    std::vector<Ref<Image>> _animationImages;
    Ref<CanvasGroup> _abilityContainer;
    Ref<CanvasGroup> _aceGroup;
    Ref<Image> _avatar;
    Ref<CanvasGroup> _statsGroup;
    std::vector<Ref<InfoStatIconItem>> _itemStats;
    std::string _evolutionTitleString;
    std::string _newShipTitle;
    std::string _newMateTitle;
    std::string _skinTitle;
    Ref<CanvasGroup> _slot;
    Ref<UniSlot> _itemSlot; // Shows the item in the slot, when the template has one.
    Ref<AnimationPlayer> _slotGlowAnimation;
    float _slotGlowScale = 1.5f;
    Ref<SceneObject> _centerSlotPosition;
    Ref<SceneObject> _defaultSlotPosition;
    float _slotFadeInTime = 0.4f;
    float _slotMoveTime = 0.4f;

    Ptr<Data> _data;
    Ref<TweenSequence> _sequence;
    std::vector<Ref<InfoAbilityItem>> _abilities;
};

// The rewards of a doubled offer: the paid half in two rows, then the free half, lit up step by step.
class DoubleRewardPopupItem final : public RewardPopupItem {
public:
    using Data = DoubleRewardPopupItemData;

    static void Describe(Fields<DoubleRewardPopupItem>& f);

    void SetData(const Ptr<IRewardPopupData>& data) override;
    void Release() override;
    void StartStep() override;
    bool Finished() const override { return _finished; }

    const std::vector<Ref<UniSlot>>& PaidSlots() const { return _uniSlots1; }
    const std::vector<Ref<UniSlot>>& FreeSlots() const { return _uniSlots2; }

    void OnCreate() override;
    void OnDestroy() override { Release(); }

private:
    void BuildSlots();
    Ref<UniSlot> TakeSlot(std::vector<Ref<UniSlot>>& slots, size_t index, const Ref<SceneObject>& parent);
    void HideAll();
    Routine Lighting();
    void PlayTile();

    Ref<SceneObject> _title;
    Ref<SceneObject> _plus;
    Ref<SceneObject> _light1;
    Ref<SceneObject> _light2;
    Ref<SceneObject> _upRewardsContainer;
    Ref<SceneObject> _downRewardsContainer;
    Ref<SceneObject> _upFreeRewardsContainer;
    Ref<SceneObject> _downFreeRewardsContainer;
    int32_t _maxRewardsInUpContainer = 3;
    float _showRewardsDelay = 0.2f;
    std::optional<Rank> _minGlowRank;
    SoundEventsChainLink _tileSound;

    SceneObjectLinkSafe _slotPrefab;
    Ptr<Data> _data;
    std::vector<Ref<UniSlot>> _uniSlots1;
    std::vector<Ref<UniSlot>> _uniSlots2;
    RoutineHandle _routine;
    bool _finished = false;
};

} // namespace corvane
