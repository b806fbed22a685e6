#pragma once

#include "base/routine.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/presentation/kit/rewards/reward_popup_item.h"

#include <vector>

namespace corvane {

class IUniSlot;
class RewardResultBase;
class UniSlot;

// The card entry as its presenter sees it: a row of card slots.
class ICardRewardView : public IRewardPopupView {
public:
    virtual void SetCardViewCount(int count) = 0;
    // Null for an index beyond the row.
    virtual IUniSlot* GetCardView(int index) = 0;
};

// Puts each won card into its slot of the row; the slots of other rewards stay blank.
class CardRewardPresenter final : public IRewardPopupPresenter<ICardRewardView> {
public:
    explicit CardRewardPresenter(std::vector<Ptr<RewardResultBase>> rewards) : _rewards(std::move(rewards)) {}

    void OnOpen(ICardRewardView& view) override;
    void OnClose(ICardRewardView&) override {}

private:
    std::vector<Ptr<RewardResultBase>> _rewards;
};

// Cards come in face down one after another, then turn over one after another. A tap during that shows them all
// turned at once; the next tap leaves the entry.
class CardRewardView final : public RewardPopupView<ICardRewardView>, public ICardRewardView {
public:
    static void Describe(Fields<CardRewardView>& f);

    ICardRewardView& View() override { return *this; }
    void Release() override;
    void StartStep() override;
    void NextStep() override;
    bool Finished() const override { return _finished; }
    void ActionClose() override { RewardPopupView::ActionClose(); }

    void SetCardViewCount(int count) override;
    IUniSlot* GetCardView(int index) override;

    const std::vector<Ref<UniSlot>>& Slots() const { return _slots; }

    void OnDestroy() override { Release(); }

private:
    Routine Reveal();
    void StopReveal();
    void ClearSlots();

    Ref<SceneObject> _rewardsContainer;
    SceneObjectLinkSafe _slotPrefab;
    float _animationDelay = 0.2f;

    std::vector<Ref<UniSlot>> _slots;
    bool _finished = false;
    RoutineHandle _animationRoutine;
};

} // namespace corvane
