#pragma once

#include "game/ground/connection/data/rank.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/manager_config.h"
#include "game/model/mechanics/conditions/condition.h"

namespace corvane {

// One point of a pass: the scores it costs, its free reward and its premium reward.
class BattlePassPoint final : public Object {
public:
    int32_t BattleScoresPrice = 0;
    std::vector<IRewardObjectLink> NormalRewards;
    std::vector<IRewardObjectLink> PremiumRewards;

    static void Describe(Fields<BattlePassPoint>& f);
};

// A seasonal track bound to a game event. The normal set is walked once; the premium set then repeats without end.
class BattlePassConfig final : public ConfigBase {
public:
    std::optional<std::vector<Ptr<BattlePassPoint>>> NormalSet;
    std::optional<std::vector<Ptr<BattlePassPoint>>> PremiumSet;
    std::optional<std::vector<IRewardObjectLinkSafe>> RareRewards;
    // The premium track is open while it holds.
    Ptr<Condition> AllowPremiumCondition;
    AbstractGameEventConfigLinkSafe GameEvent;
    AbstractGameEventConfigLinkSafe ActiveGameEvent;
    RuleConfigLinkSafe ShopRuleConfig;
    DailyRewardGeneratorConfigLinkSafe DailyRewardGeneratorConfig;
    PresenterConfigLinkSafe BattlePassPresenter;
    Ptr<Condition> AvailablePresenterCondition;
    GameEventPresenterConfigLinkSafe NotAvailablePresenter;
    Ptr<Condition> NotAvailablePresenterCondition;
    std::optional<std::vector<CardCollectionConfigLinkSafe>> Collections;
    std::string BattlePassTitle;
    ShopItemConfigLinkSafe Gift;
    ShipConfigLinkSafe MainShip;
    ItemConfigLinkSafe MainDrone;
    std::optional<std::vector<ItemConfigLinkSafe>> MainItem;
    ItemConfigLinkSafe BattlePassItem;
    ItemConfigLinkSafe BattlePassPlusItem;
    std::optional<std::vector<IRewardObjectLinkSafe>> BattlePassFakeRewards;
    std::optional<std::vector<IRewardObjectLinkSafe>> BattlePassPlusFakeRewards;
    PresenterConfigLinkSafe BriefingTutorialPresenter;
    PresenterConfigLinkSafe MissionsTutorialPresenter;
    SpriteLink BattleScoresIcon;
    std::string BattleScoresID;
    std::string BattleScoresTitle;
    std::string BattleScoresDescription;
    corvane::Rank BattleScoresRank = corvane::Rank::None;

    static void Describe(Fields<BattlePassConfig>& f);
};

class BattlePassManagerConfig final : public ManagerConfig<BattlePassManagerConfig> {
public:
    // In the order in which their data is made.
    std::optional<std::vector<BattlePassConfigLinkSafe>> Items;

    static void Describe(Fields<BattlePassManagerConfig>& f);
};

} // namespace corvane
