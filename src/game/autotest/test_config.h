#pragma once

#include "game/ground/connection/data/rank.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/manager_config.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane {

// A group of shop items that a test buys together, and whether the client has to start again after it.
class ShopItemCollection final : public Object {
public:
    std::string Name;
    bool IsNeedRestartClient = false;
    std::optional<std::vector<ShopItemConfigLink>> Items;

    static void Describe(Fields<ShopItemCollection>& f);
};

// What automated tests take from the content: rewards, a limit and a tag to use, what to leave out, marks and places
// to look for, and groups of shop items. Nothing in the client reads it.
class TestConfig final : public ManagerConfig<TestConfig> {
public:
    IRewardObjectLinkSafe LootBoxesBrobotsCardsReward;
    IRewardObjectLinkSafe LootBoxesPlanesCardsReward;
    std::optional<std::vector<IMissionRewardObjectLinkSafe>> rewardCoop;
    std::optional<std::vector<IMissionRewardObjectLinkSafe>> specRewardCoop;
    LimitConfigLinkSafe DailyAdCooldownLimitConfig;
    TagConfigLink BossTag;
    std::optional<std::vector<MateConfigLinkSafe>> IgnoredMates;
    std::optional<std::vector<ShipConfigLinkSafe>> IgnoredShips;
    std::optional<std::vector<std::string>> IgnoredKeys;
    std::optional<std::vector<IQuestConfigLinkSafe>> IgnoredDailyQuestConfigs;
    MaterialLinkSafe ShipShadowsMaterial;
    SpriteLink PlayerP1Mark;
    SpriteLink PlayerP2Mark;
    BonusGroupConfigLink BonusGroupConfig;
    SceneObjectLinkSafe ChallengesPoint;
    SceneObjectLinkSafe PatrolPoint;
    // An element may be missing.
    std::optional<std::vector<Ptr<ShopItemCollection>>> Collections;

    static void Describe(Fields<TestConfig>& f);
};

// One damage test of a battle, to be written as JSON whose keys are the property names.
struct TestDamageJsonLogger {
    struct Obj {
        std::string Name;
        uint32_t ResId = 0;
        int32_t Level = 0;
        corvane::Rank Rank = corvane::Rank::C;

        static void Describe(Fields<Obj>& f);
    };
    struct Laboratory {
        std::string Technology;
        int32_t Level = 0;

        static void Describe(Fields<Laboratory>& f);
    };
    struct TotalDamage {
        double Time = 0;
        float All = 0;
        float Base = 0;
        float Special = 0;
        float Other = 0;

        static void Describe(Fields<TotalDamage>& f);
    };
    struct DamageLog {
        int64_t Time = 0;
        float Damage = 0;
        std::string DamageType;
        std::string Dealer;

        static void Describe(Fields<DamageLog>& f);
    };
    struct DamageByDealer {
        std::string Dealer;
        float Damage = 0;

        static void Describe(Fields<DamageByDealer>& f);
    };

    int64_t DateTime = 0;
    std::string Version;
    int32_t MajorVersion = 0;
    Obj Ship;
    Obj MateLeft;
    Obj MateRight;
    Obj Enemy;
    std::vector<struct Laboratory> Laboratory;
    struct TotalDamage TotalDamage;
    struct TotalDamage TotalDamageOverTime;
    std::vector<struct DamageLog> DamageLog;
    std::vector<struct DamageByDealer> DamageByDealer;

    static void Describe(Fields<TestDamageJsonLogger>& f);
    // Keys are the property names, in their order.
    std::string ToJson() const;
    static TestDamageJsonLogger FromJson(std::string_view json);
};

} // namespace corvane
