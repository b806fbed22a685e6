#pragma once

#include "game/model/carrier/fake_carrier.h"
#include "game/model/modes/mode_data.h"

namespace corvane {

class Condition;

// The raid on another player's carrier: one point, one mission.
class CarrierModeConfig final : public SinglePointMode {
public:
    static void Describe(Fields<CarrierModeConfig>& f);

    Ptr<IModeData> CreateModeData() override;
};

// Always current: whether a raid can be flown is the carrier's and the matchmaking's concern.
class CarrierModeData final : public SingleMissionModeData<CarrierModeConfig> {
public:
    explicit CarrierModeData(Ptr<CarrierModeConfig> config);
};

// The options of a carrier point: the made-up enemy carriers that it offers, with what a raid on each earns. Only
// carried with the configs.
class CarrierModePointOptionsConfig final : public ModePointOptionsConfig {
public:
    class CarrierInfo final : public Object {
    public:
        std::optional<corvane::FakeCarrierDescriptor> FakeCarrierDescriptor;
        int32_t GoldReward = 0;
        int32_t TechPointsReward = 0;
        MissionComplexity Complexity = MissionComplexity::None;
        int32_t CoreLevel = 0;

        static void Describe(Fields<CarrierInfo>& f);
    };

    Ptr<ShopItemConfigPrice> FindPrice;
    Ptr<corvane::Condition> Condition;
    std::optional<std::vector<Ptr<CarrierInfo>>> CarrierInfos;

    static void Describe(Fields<CarrierModePointOptionsConfig>& f);
};

} // namespace corvane
