#pragma once

#include "base/token.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/model/economy/rewards/reward_result_group_config.h"
#include "game/presentation/kit/rewards/reward_popup_item.h"

#include <optional>
#include <set>
#include <vector>

namespace corvane {

class ChestsController;
class Label;
class ProgressBar;
class UniSlot;

// One row of the level rewards entry: its level and its reward slots.
class LevelRewardsItem final : public Component {
public:
    static void Describe(Fields<LevelRewardsItem>& f);

    void SetLevel(int32_t level);
    void SetLevelVisible(bool visible);
    void SetRewards(const RewardResultBase::List& rewards);
    void Clear();
    // The row's allowed currencies fly to their counters; none, all of them.
    void FlyCurrency(const std::optional<std::set<uint32_t>>& allowCurrencies);

    const std::vector<Ref<UniSlot>>& Slots() const { return _slots; }
    const Ref<Label>& LevelText() const { return _level; }

    void OnCreate() override;

private:
    Ref<Label> _level;
    std::string _levelFormat;
    Ref<SceneObject> _rewardsContainer;
    SceneObjectLinkSafe _slotPrefab;
    std::vector<Ref<UniSlot>> _slots;
};

// Rewards grouped by level, one row each. It may first show a stack of chests; a tap then flies the currencies to
// their counters, and the entry ends by itself a little later.
class LevelRewardsPopupItem final : public RewardPopupItem {
public:
    using Data = LevelRewardsPopupItemData;

    static void Describe(Fields<LevelRewardsPopupItem>& f);

    void SetData(const Ptr<IRewardPopupData>& data) override;
    void Release() override;
    void StartStep() override;
    void NextStep() override;
    bool Finished() const override;

    const std::vector<Ref<LevelRewardsItem>>& Items() const { return _items; }
    const Ptr<Data>& GetData() const { return _data; }

    void OnDestroy() override { Release(); }

private:
    static bool Allowed(const Data& data, uint32_t currency);
    void ClearRows();
    void Fly();
    void OnCloseTimer();
    // Gives back what is held back from the counters and has not flown.
    void ReturnHeldBack();

    SceneObjectLinkSafe _rowPrefab;
    Ref<SceneObject> _itemsContainer;
    Ref<ProgressBar> _progressBar;
    Ref<ChestsController> _chestsController;
    float _closeAfterFlyDelay = 0.6f;

    Ptr<Data> _data;
    std::vector<Ref<LevelRewardsItem>> _items;
    RewardResultBase::List _heldBack; // Currency results whose amounts the counters do not show yet.
    bool _flying = false;
    Token _closeTimer;
};

} // namespace corvane
