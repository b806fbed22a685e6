#pragma once

#include "game/content/configs/config_links.h"
#include "game/content/configs/manager_config.h"

namespace corvane {

class RewardLoot;

// The carrier base's balance. It holds, for now, the idle reward of the carrier's core: one box every
// RewardGenerateTimeout seconds since the player's last core reward, at most RewardGenerateMaxCount of them, each
// drawn from the loot of the player's core-level band.
class CarrierMechanicsConfig final : public ManagerConfig<CarrierMechanicsConfig> {
public:
    class CoreRewardGenerator final : public Object {
    public:
        // Exclusive.
        int32_t MaxLevel = 0;
        int32_t MinLevel = 0;
        ConfigLink<RewardLoot> Reward;

        static void Describe(Fields<CoreRewardGenerator>& f);
    };

    // One step of the core: the story progress from which it can be reached.
    class CoreLevel final : public Object {
    public:
        int16_t Level = 0;
        int32_t MinProgress = 0;

        static void Describe(Fields<CoreLevel>& f);
    };

    // In ascending progress.
    std::vector<Ptr<CoreLevel>> CoreLevels;
    std::vector<Ptr<CoreRewardGenerator>> GeneratedRewards;
    int32_t RewardGenerateMaxCount = 0;
    // Seconds a box.
    int32_t RewardGenerateTimeout = 0;

    // The loot of the band that holds the core level; null when none does.
    Ptr<RewardLoot> CurrentGeneratedReward(int32_t coreLevel) const;

    static void Describe(Fields<CarrierMechanicsConfig>& f);
};

} // namespace corvane
