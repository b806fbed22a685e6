/*
 * Turns the raw rewards of a finished battle into the list to be shown. Rewards with nothing to
 * show are dropped, and currencies are held back and merged, so the list runs: other rewards in
 * their incoming order, then a star if the mission earned one, then the currencies. The completed
 * flag is set last, once the list is whole.
 */
#include "game/ground/connection/data/gameplay_complete_holder.h"

#include "game/model/economy/items/item_config.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/missions/mission_result.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"

#include <algorithm>

namespace corvane {

namespace {

// An item that does not load, or one that only reports its arrival, has nothing to show.
bool Shows(const RewardResultItem& item) {
    const Ptr<ItemConfig> config = item.Item.Load();
    return config && !config.Is<StatItemConfig>();
}

bool EarnsStar(const IMissionResult& mission) {
    const Ptr<ModePointData> point = mission.Point();
    // A missing point or mode gives null here, and the mission then earns no star.
    const Ptr<ModeConfig> mode = point && point->HasMode() ? point->Mode().Config() : nullptr;
    return mode && mode->IsForStars && mission.IsVictory() && mission.FirstPass();
}

} // namespace

void GameplayCompleteHolder::Callback(std::vector<Ptr<RewardResultBase>> rewards) {
    std::vector<Ptr<RewardResultCurrency>> currencies;
    for (Ptr<RewardResultBase>& reward : rewards) {
        if (!reward)
            continue;
        if (const Ptr<RewardResultItem> item = reward.As<RewardResultItem>(); item && !Shows(*item))
            continue;
        if (const Ptr<RewardResultCurrency> currency = reward.As<RewardResultCurrency>()) {
            const auto same = std::ranges::find_if(
                currencies, [&](const Ptr<RewardResultCurrency>& kept) { return kept->Config == currency->Config; });
            if (same == currencies.end())
                currencies.push_back(currency);
            else
                (*same)->Value += currency->Value;
            continue;
        }
        _rewards.push_back(std::move(reward));
    }
    if (_mission && EarnsStar(*_mission))
        _rewards.push_back(Make<RewardResultStar>(_mission->Chapter()));
    for (Ptr<RewardResultCurrency>& currency : currencies)
        if (currency->Value != 0)
            _rewards.push_back(std::move(currency));
    _completed = true;
}

} // namespace corvane
