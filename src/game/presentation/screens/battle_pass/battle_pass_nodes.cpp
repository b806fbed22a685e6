/*
 * Draws the points of the pass and their rewards. A node presenter makes one reward presenter for
 * each reward, gives it the slot view of its index on opening, and hands refreshes, collected
 * flags and closing down to it. Point, scores and flags are set from outside and are drawn only at
 * the next Refresh, which does nothing while no view is held. A tap on a reward opens a popup
 * here, while a tap on the node goes to the callback given at construction.
 */
#include "game/presentation/screens/battle_pass/battle_pass_nodes.h"

#include "game/ground/windows/unislot_data.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/stats/stat_param.h"
#include "game/presentation/kit/slots/reward_slot_marks.h"

#include <algorithm>

namespace corvane {

BattlePassRewardPresenter::BattlePassRewardPresenter(int32_t index, ConfigId<IRewardObject> reward, bool rare)
    : _index(index), _reward(reward.Load()), _rare(rare) {}

void BattlePassRewardPresenter::OnOpen(IBattlePassRewardView& view) {
    _view = &view;
    Refresh();
    _clickToken = view.ClickEvent.Subscribe(this, [this] { OnClick(); });
}

void BattlePassRewardPresenter::OnClose() {
    _clickToken.Dispose();
    _view = nullptr;
}

void BattlePassRewardPresenter::Refresh() {
    if (!_view || !_reward)
        return;
    IBattlePassRewardView& view = *_view;
    // A collected reward shows itself; one still to come what it would give now, its alternative when one applies.
    const Ptr<UnislotData> data = Collected ? _reward->GetPureSlotData() : _reward->GetSlotData();
    if (!data)
        return;
    view.SetIcon(data->Icon());
    // The reward's own background wins over the border of its rank; with neither, the slot keeps
    // the background it had.
    if (data->BackSprite.Valid())
        view.SetBackground(data->BackSprite);
    else if (const Ptr<RankInfo> rank = MechanicConfig::GetRankInfo(data->Rank))
        view.SetBackground(rank->SlotBorder.Id());
    ShowRewardSlotMarks(view, *data, Collected && _reward.As<RewardCurrencyPercent>(), _rare);
    if (Collected)
        view.ShowCollected();
    else
        view.HideCollected();
}

void BattlePassRewardPresenter::OnClick() {
    if (!_reward)
        return;
    // Follows the same choice as Refresh, so the popup fits the icon on the slot: the reward
    // itself once collected, before that the one it would actually give.
    if (Collected)
        _reward->OpenPopup();
    else if (const Ptr<const IRewardObject> actual = _reward->GetActualReward())
        actual->OpenPopup();
}

BattlePassNodePresenter::BattlePassNodePresenter(int32_t number, int32_t price,
                                                 const std::vector<ConfigId<IRewardObject>>& normalRewards,
                                                 const std::vector<ConfigId<IRewardObject>>& premiumRewards,
                                                 const std::set<uint32_t>& rareRewards, ClickCallback clickCallback)
    : _number(number), _price(price), _clickCallback(std::move(clickCallback)) {
    // The size before the push is the slot index, so it counts from 0 in each list and matches the
    // index that OnOpen asks the node view for.
    for (const ConfigId<IRewardObject> reward : normalRewards)
        _normalRewards.push_back(Make<BattlePassRewardPresenter>(static_cast<int32_t>(_normalRewards.size()), reward,
                                                                 rareRewards.contains(reward.Id)));
    // Every premium reward is a rare one.
    for (const ConfigId<IRewardObject> reward : premiumRewards)
        _premiumRewards.push_back(
            Make<BattlePassRewardPresenter>(static_cast<int32_t>(_premiumRewards.size()), reward, true));
}

// Each reward gets its own copy of the flag, as it picks its icon and popup by it. The slots are
// not redrawn until Refresh.
void BattlePassNodePresenter::SetNormalCollected(bool value) {
    _normalCollected = value;
    for (const Ptr<BattlePassRewardPresenter>& reward : _normalRewards)
        reward->Collected = value;
}

void BattlePassNodePresenter::SetPremiumCollected(bool value) {
    _premiumCollected = value;
    for (const Ptr<BattlePassRewardPresenter>& reward : _premiumRewards)
        reward->Collected = value;
}

void BattlePassNodePresenter::OnOpen(IBattlePassNodeView& view) {
    view.ShowNormalRewards(static_cast<int32_t>(_normalRewards.size()));
    for (const Ptr<BattlePassRewardPresenter>& reward : _normalRewards)
        if (IBattlePassRewardView* slot = view.GetNormalRewardView(reward->Index()))
            reward->OnOpen(*slot);
    view.ShowPremiumRewards(static_cast<int32_t>(_premiumRewards.size()));
    for (const Ptr<BattlePassRewardPresenter>& reward : _premiumRewards)
        if (IBattlePassRewardView* slot = view.GetPremiumRewardView(reward->Index()))
            reward->OnOpen(*slot);
    _clickToken = view.ClickEvent.Subscribe(this, [this] {
        if (_clickCallback)
            _clickCallback(*this);
    });
    // Set after the slots are open but before Refresh, which returns at once without it.
    _view = &view;
    Refresh();
}

namespace {

// The casts come before the division, as whole numbers would give 0 for every score below the
// price: 30 of 120 makes 0.25, and 150 of 120 is held at 1.
float Fraction(int32_t score, int32_t price) {
    // The content compiler refuses a point without a price; a zero one would show as not begun.
    return price > 0 ? std::clamp(static_cast<float>(score) / static_cast<float>(price), 0.0f, 1.0f) : 0.0f;
}

} // namespace

void BattlePassNodePresenter::Refresh() {
    if (!_view)
        return;
    IBattlePassNodeView& view = *_view;
    // Point can run past the node's number: with 10 normal and 5 premium nodes, node 11 is
    // labelled 16 in the second cycle.
    view.SetLabel(std::to_string(Point));
    view.SetProgress(Fraction(CurrentScore, _price), Fraction(LastScore, _price), HasPremium, _normalCollected,
                     _premiumCollected);
    // A premium node of a later cycle shows a point past its own number.
    view.SetAlternative(Point != _number);
    for (const Ptr<BattlePassRewardPresenter>& reward : _normalRewards)
        reward->Refresh();
    for (const Ptr<BattlePassRewardPresenter>& reward : _premiumRewards)
        reward->Refresh();
}

void BattlePassNodePresenter::OnClose() {
    // A node that got no view, or is closed already, has nothing to let go.
    if (!_view)
        return;
    for (const Ptr<BattlePassRewardPresenter>& reward : _normalRewards)
        reward->OnClose();
    for (const Ptr<BattlePassRewardPresenter>& reward : _premiumRewards)
        reward->OnClose();
    _clickToken.Dispose();
    _view = nullptr;
}

} // namespace corvane
