#pragma once

#include "game/carrier/fake_carrier.h"
#include "game/carrier/platform_config.h"
#include "game/content/assets/asset_links.h"
#include "game/content/configs/config_links.h"
#include "game/content/configs/manager_config.h"
#include "game/economy/shop/shop_item_config_price.h"

namespace corvane {

class RewardLoot;

// The carrier base's balance: the idle reward of the carrier's core (one box every RewardGenerateTimeout seconds
// since the player's last core reward, at most RewardGenerateMaxCount of them, each drawn from the loot of the
// player's core-level band), and what platforms may be held, cost and pay.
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

    // A device icon of the platform screens and the devices that it stands for.
    struct PlatformUIDeviceInfo {
        SpriteLink Icon;
        std::optional<std::vector<ObstacleConfigLink>> Obstacles;

        static void Describe(Fields<PlatformUIDeviceInfo>& f);
    };

    // One turret of the catalogue: from which core level it can be installed, and what it costs.
    struct TurretsInfo {
        int32_t Level = 0;
        // Every player has it once the level is reached.
        bool NoPrice = false;
        Ptr<ShopItemConfigPrice> Price;
        TurretConfigLink Turret;
        // Reserved for bots: no rule about the player's turrets counts it.
        bool UsedOnlyForBot = false;
        int32_t Weight = 0;

        static void Describe(Fields<TurretsInfo>& f);
    };

    // Generated opponents by core level, for the server.
    struct FakeCarrierPlayer {
        std::optional<std::vector<std::optional<FakeCarrier>>> Carriers;
        int32_t CoreLevel = 0;

        static void Describe(Fields<FakeCarrierPlayer>& f);
    };

    std::optional<std::vector<std::optional<FakeCarrierPlayer>>> FakePlayers;
    std::vector<Ptr<CoreRewardGenerator>> GeneratedRewards;
    int32_t MaxStageCount = 3;
    // What recycled platforms are paid in.
    CurrencyConfigLinkSafe PlatformSellCurrency;
    std::optional<std::vector<std::optional<PlatformUIDeviceInfo>>> PlatformUiDevices;
    std::optional<corvane::PlatformUpgradeInfo> PlatformUpgradeInfo;
    // The most platforms a player may hold: past it, co-op and the shop stay locked until some are sold.
    int32_t PlatformRecycleMaxCount = 0;
    std::optional<std::vector<std::optional<TurretsInfo>>> TurretsList;
    int32_t RewardGenerateMaxCount = 0;
    // Seconds a box.
    int32_t RewardGenerateTimeout = 0;

    // The loot of the band that holds the core level; null when none does.
    Ptr<RewardLoot> CurrentGeneratedReward(int32_t coreLevel) const;

    static void Describe(Fields<CarrierMechanicsConfig>& f);
};

} // namespace corvane
