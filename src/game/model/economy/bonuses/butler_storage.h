#pragma once

#include "game/ground/app/storage/local_storage.h"
#include "game/model/economy/rewards/reward_result_base.h"

namespace corvane {

// The archive of what the butler collected on this device, by local day: at most Capacity days, each with one
// summed entry per currency and per item, for one player at a time.
class ButlerStorage final : public LocalStorage<ButlerStorage> {
public:
    static constexpr size_t Capacity = 10;

    enum class RewardType : int32_t { Currency = 0, Item = 1 };

    struct Reward {
        RewardType Type = RewardType::Currency;
        uint32_t ResourceId = 0;
        int32_t Count = 0;

        static void Describe(Fields<Reward>& f);
    };

    struct RewardGroup {
        DateTime Date;
        std::optional<std::vector<Reward>> Rewards;

        static void Describe(Fields<RewardGroup>& f);
    };

    static bool IsEmpty(int32_t playerId);
    static DateTime BoxTime();
    static void SetBoxTime(DateTime time);
    // The stored days, oldest first, with the rewards whose configs still exist.
    static std::vector<std::pair<DateTime, RewardResultBase::List>> GetRewards(int32_t playerId);
    // Adds currency and item results to the day; another player's archive is dropped first.
    static void AddRewards(int32_t playerId, DateTime date, const RewardResultBase::List& rewards);

    static void Describe(Fields<ButlerStorage>& f);

private:
    int32_t _playerId = 0;
    DateTime _getBoxTime;
    std::vector<RewardGroup> _rewards;
};

} // namespace corvane
