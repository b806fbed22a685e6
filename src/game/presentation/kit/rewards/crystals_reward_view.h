#pragma once

#include "engine/tweens/tween.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/presentation/kit/rewards/reward_popup_item.h"

#include <optional>
#include <vector>

namespace corvane {

class IOfferFeatureView;
class Label;
struct OfferFeature;

class ICrystalsRewardView : public IRewardPopupView {
public:
    virtual void SetValue(int32_t value, int32_t bonus) = 0;
};

class CrystalsRewardPresenter final : public IRewardPopupPresenter<ICrystalsRewardView> {
public:
    CrystalsRewardPresenter(int32_t value, int32_t bonus) : _value(value), _bonus(bonus) {}

    void OnOpen(ICrystalsRewardView& view) override { view.SetValue(_value, _bonus); }
    void OnClose(ICrystalsRewardView& view) override {}

private:
    int32_t _value;
    int32_t _bonus;
};

// The bought crystals and their bonus, counted down to nothing while they fly to the crystal counter; the entry
// ends with the flight. The caller holds the amount back on the counter first, since the flight only brings it back.
class CrystalsRewardView final : public RewardPopupView<ICrystalsRewardView>, public ICrystalsRewardView {
public:
    static void Describe(Fields<CrystalsRewardView>& f);

    ICrystalsRewardView& View() override { return *this; }
    void SetValue(int32_t value, int32_t bonus) override;
    void StartStep() override;
    void NextStep() override;
    bool Finished() const override;
    void Release() override;
    void ActionClose() override { RewardPopupView::ActionClose(); }

    int32_t Value() const { return _value; }
    int32_t Bonus() const { return _bonus; }
    // Below 1 hides its text.
    void SetValue(int32_t value);
    void SetBonus(int32_t bonus);

    void OnEnable() override;

private:
    Routine Count();
    void Complete();

    SoundEventsChainLink _openSound;
    Ref<Label> _valueText;
    Ref<Label> _bonusText;
    Ref<SceneObject> _flySource;
    int32_t _value = 0;
    int32_t _bonus = 0;
    Ref<TweenSequence> _sequence;
    bool _counting = false;
    RoutineHandle _routine;
};

class IOfferFeaturesRewardView : public IRewardPopupView {
public:
    virtual void SetFeatureCount(int32_t count) = 0;
    // None beyond the template's lines.
    virtual IOfferFeatureView* GetFeatureView(int32_t index) = 0;
};

class OfferFeaturesRewardPresenter final : public IRewardPopupPresenter<IOfferFeaturesRewardView> {
public:
    explicit OfferFeaturesRewardPresenter(std::optional<std::vector<OfferFeature>> features);
    ~OfferFeaturesRewardPresenter() override;

    void OnOpen(IOfferFeaturesRewardView& view) override;
    void OnClose(IOfferFeaturesRewardView& view) override {}

private:
    std::optional<std::vector<OfferFeature>> _features;
};

// The features that a bought offer brings, one line each; one tap leaves it.
class OfferFeaturesRewardView final : public RewardPopupView<IOfferFeaturesRewardView>,
                                      public IOfferFeaturesRewardView {
public:
    static void Describe(Fields<OfferFeaturesRewardView>& f);

    IOfferFeaturesRewardView& View() override { return *this; }
    bool Finished() const override { return true; }
    void ActionClose() override { RewardPopupView::ActionClose(); }
    void SetFeatureCount(int32_t count) override;
    IOfferFeatureView* GetFeatureView(int32_t index) override;

private:
    std::vector<Ref<class OfferFeatureView>> _featureViews;
};

} // namespace corvane
