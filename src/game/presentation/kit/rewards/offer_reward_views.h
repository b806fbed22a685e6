#pragma once

#include "base/routine.h"
#include "engine/tweens/tween.h"
#include "game/ground/content/assets/asset_id.h"
#include "game/presentation/kit/rewards/reward_popup_item.h"

#include <vector>

namespace corvane {

class AmuletAbilityView;
class AmuletData;
class AnimationPlayer;
class CanvasGroup;
class Image;
class Label;
class Sprite;
class SpriteRenderer;
class UI3DController;

// The amulet entry as its presenter sees it.
class IAmuletRewardPopupView : public IRewardPopupView {
public:
    virtual void SetAbility(int index, const std::string& title, const std::string& description,
                            AssetId<Sprite> icon) = 0;
    virtual void StartAnimation() = 0;
};

// Lists the amulet's abilities, then starts the crafting animation.
class AmuletRewardPresenter final : public IRewardPopupPresenter<IAmuletRewardPopupView> {
public:
    explicit AmuletRewardPresenter(Ptr<AmuletData> amulet) : _amulet(std::move(amulet)) {}

    void OnOpen(IAmuletRewardPopupView& view) override;
    void OnClose(IAmuletRewardPopupView&) override {}

private:
    Ptr<AmuletData> _amulet;
};

// A freshly crafted amulet: its animation plays, then the amulet layer fades out and the rewards layer in. Taps wait
// for that; the next one leaves the entry.
class AmuletRewardPopupView final : public RewardPopupView<IAmuletRewardPopupView>, public IAmuletRewardPopupView {
public:
    static void Describe(Fields<AmuletRewardPopupView>& f);

    IAmuletRewardPopupView& View() override { return *this; }
    void SetData(const Ptr<IRewardPopupData>& data) override;
    void Release() override;
    bool Finished() const override { return _finished; }
    void ActionClose() override { RewardPopupView::ActionClose(); }

    void SetAbility(int index, const std::string& title, const std::string& description, AssetId<Sprite> icon) override;
    void StartAnimation() override;
    void StopTween();

    void OnDestroy() override { Release(); }

private:
    Routine Crafting();

    std::vector<Ref<AmuletAbilityView>> _abilityViews;
    std::vector<Ref<SpriteRenderer>> _abilitySprites;
    std::vector<Ref<SpriteRenderer>> _createdAbilitySprites;
    Ref<AnimationPlayer> _animation;
    Ref<CanvasGroup> _rewardsCanvas;
    Ref<CanvasGroup> _amuletCanvas;
    float _hideCanvasDuration = 0.3f;

    bool _finished = false;
    Ref<TweenSequence> _tween;
    RoutineHandle _routine;
};

// The battle-pass-offer entry as its presenter sees it.
class IBattlePassOfferRewardView : public IRewardPopupView {
public:
    virtual void SetPlus(bool value) = 0;
    virtual void SetHasPreviousItem(bool value) = 0;
    virtual void SetIcon(Ptr<Sprite> sprite) = 0;
    virtual void SetTitle(const std::string& title) = 0;
};

class BattlePassOfferRewardPresenter final : public IRewardPopupPresenter<IBattlePassOfferRewardView> {
public:
    BattlePassOfferRewardPresenter(Ptr<ItemConfig> battlePassItem, bool plus, bool hasPreviousItem)
        : _battlePassItem(std::move(battlePassItem)), _plus(plus), _hasPreviousItem(hasPreviousItem) {}

    void OnOpen(IBattlePassOfferRewardView& view) override;
    void OnClose(IBattlePassOfferRewardView&) override {}

private:
    Ptr<ItemConfig> _battlePassItem;
    bool _plus = false;
    bool _hasPreviousItem = false;
};

// The pass item just bought, with its two variant marks; the first tap leaves it.
class BattlePassOfferRewardView final : public RewardPopupView<IBattlePassOfferRewardView>,
                                        public IBattlePassOfferRewardView {
public:
    static void Describe(Fields<BattlePassOfferRewardView>& f);

    IBattlePassOfferRewardView& View() override { return *this; }
    bool Finished() const override { return true; }
    void ActionClose() override { RewardPopupView::ActionClose(); }

    void SetPlus(bool value) override;
    void SetHasPreviousItem(bool value) override;
    void SetIcon(Ptr<Sprite> sprite) override;
    void SetTitle(const std::string& title) override;

private:
    Ref<Label> _title;
    Ref<Image> _icon;
    std::vector<Ref<SceneObject>> _plusItems;
    std::vector<Ref<SceneObject>> _hasPreviousItems;
};

// A building model plays its evolution between a before-text and an after-text. A tap during the evolution jumps
// to its end.
class BuildingEvolutionRewardPopupItem final : public RewardPopupItem {
public:
    using Data = BuildingEvolutionRewardPopupItemData;

    static void Describe(Fields<BuildingEvolutionRewardPopupItem>& f);

    void SetData(const Ptr<IRewardPopupData>& data) override;
    void Release() override;
    void StartStep() override;
    void NextStep() override;
    bool Finished() const override { return _finished; }

    const Ref<Label>& Caption() const { return _caption; }

    void OnDestroy() override { Release(); }

private:
    Routine Evolve();
    Ref<UI3DController> Controller() const;

    Ref<Label> _title;
    Ref<Label> _caption;
    Ref<AnimationPlayer> _animation;
    std::string _idleAnimationName;
    std::vector<Ref<UI3DController>> _3dControllers;

    bool _finished = false;
    Ptr<Data> _data;
    RoutineHandle _routine;
};

} // namespace corvane
