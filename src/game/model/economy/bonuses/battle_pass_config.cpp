/*
 * Binds the members of the battle pass configs to field names and registers the three types. Each
 * Describe pairs a name with a member pointer, and a pass holds its points through its two sets,
 * while the manager config lists the passes.
 */
#include "game/model/economy/bonuses/battle_pass_config.h"

#include "base/fields/fields.h"

namespace corvane {

void BattlePassPoint::Describe(Fields<BattlePassPoint>& f) {
    // The price of this point alone, not a running total: points priced 10 and 20 are completed at
    // scores 10 and 30.
    f("BattleScoresPrice", &BattlePassPoint::BattleScoresPrice);
    f("NormalRewards", &BattlePassPoint::NormalRewards);
    f("PremiumRewards", &BattlePassPoint::PremiumRewards);
}

void BattlePassConfig::Describe(Fields<BattlePassConfig>& f) {
    f.With(ConfigTypeId{2600});
    // Most of a pass's screens and products are optional.
    f.With(LinksMayBeEmpty{});
    // The order of points inside a set matters, because BattlePassProgress::Of adds up their
    // prices from the front.
    f("NormalSet", &BattlePassConfig::NormalSet);
    f("PremiumSet", &BattlePassConfig::PremiumSet);
    f("RareRewards", &BattlePassConfig::RareRewards);
    // Left empty, it means that the premium track is open to everyone, as BattlePassData::Premium
    // reads it.
    f("AllowPremiumCondition", &BattlePassConfig::AllowPremiumCondition);
    // BattlePassData finds the event by this link's id, and takes from it both whether the pass is
    // active and whether a server record belongs to the current run.
    f("GameEvent", &BattlePassConfig::GameEvent);
    f("ActiveGameEvent", &BattlePassConfig::ActiveGameEvent);
    f("ShopRuleConfig", &BattlePassConfig::ShopRuleConfig);
    f("DailyRewardGeneratorConfig", &BattlePassConfig::DailyRewardGeneratorConfig);
    f("BattlePassPresenter", &BattlePassConfig::BattlePassPresenter);
    f("AvailablePresenterCondition", &BattlePassConfig::AvailablePresenterCondition);
    f("NotAvailablePresenter", &BattlePassConfig::NotAvailablePresenter);
    f("NotAvailablePresenterCondition", &BattlePassConfig::NotAvailablePresenterCondition);
    f("Collections", &BattlePassConfig::Collections);
    f("BattlePassTitle", &BattlePassConfig::BattlePassTitle);
    f("Gift", &BattlePassConfig::Gift);
    f("MainShip", &BattlePassConfig::MainShip);
    f("MainDrone", &BattlePassConfig::MainDrone);
    f("MainItem", &BattlePassConfig::MainItem);
    f("BattlePassItem", &BattlePassConfig::BattlePassItem);
    f("BattlePassPlusItem", &BattlePassConfig::BattlePassPlusItem);
    f("BattlePassFakeRewards", &BattlePassConfig::BattlePassFakeRewards);
    f("BattlePassPlusFakeRewards", &BattlePassConfig::BattlePassPlusFakeRewards);
    f("BriefingTutorialPresenter", &BattlePassConfig::BriefingTutorialPresenter);
    f("MissionsTutorialPresenter", &BattlePassConfig::MissionsTutorialPresenter);
    f("BattleScoresIcon", &BattlePassConfig::BattleScoresIcon);
    f("BattleScoresID", &BattlePassConfig::BattleScoresID);
    f("BattleScoresTitle", &BattlePassConfig::BattleScoresTitle);
    f("BattleScoresDescription", &BattlePassConfig::BattleScoresDescription);
    f("BattleScoresRank", &BattlePassConfig::BattleScoresRank);
}

void BattlePassManagerConfig::Describe(Fields<BattlePassManagerConfig>& f) {
    f.With(ConfigTypeId{2601});
    f("Items", &BattlePassManagerConfig::Items);
}

namespace {
// Exists for the effect of its constructor during static initialization; nothing outside this
// unnamed namespace can refer to it.
const Registered<BattlePassPoint, BattlePassConfig, BattlePassManagerConfig> registered;
}

} // namespace corvane
