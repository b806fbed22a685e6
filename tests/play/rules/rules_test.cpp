#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/events/progress_events.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/model/mechanics/addons/addon_manager.h"
#include "game/model/mechanics/rules/rule_config.h"
#include "game/model/mechanics/rules/rule_manager.h"
#include "local_server/connection/new_account.h"
#include "local_server/core/turn.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

ConfigId<RuleConfig> RuleId(std::string_view name) {
    return ConfigId<RuleConfig>(ConfigUtils::IdOf(Args("rules/{0}", name)));
}

class Rules : public testing::Test {
protected:
    // The rules are driven by pushes that the server does not hold and by jumps of the clock.
    Rules() { client.ChecksMirror = false; }

    // Moves the device's clock, which the server shares, to a day of March 2030, and plays a second past it: the client
    // knows the server's time only to a fraction of a second.
    void MoveTo(int day, int hour, int minute = 0) {
        const DateTime target(2030, 3, day, hour, minute, 0, DateTimeKind::Utc);
        client.Clock.Set(target);
        client.Run(1);
    }

    ClientDriver client; // It begins on a Wednesday at noon.
};

TEST_F(Rules, TheDailyRuleGoesThroughItsStatesAsTheServerClockMoves) {
    client.Boot();
    const Ref<IRuleManager> rules = AppController::Rule();
    const Ref<IRuleData> daily = rules->Rule(RuleId("DailyBonusHours"));
    ASSERT_TRUE(daily);
    EXPECT_FALSE(daily->Config()->IsDefault());
    EXPECT_EQ(daily->State(), RuleState::Active);
    const auto links = [](std::initializer_list<std::string_view> names) {
        std::vector<RuleConfigLink> list;
        for (const std::string_view name : names)
            list.emplace_back(RuleId(name));
        return std::optional(list);
    };
    EXPECT_TRUE(RuleHelper::AnyRule(links({"WinterEvent", "DailyBonusHours"})));
    EXPECT_FALSE(RuleHelper::AnyRule(links({"WinterEvent", "WeekendPatrol", "Unknown"})));
    EXPECT_FALSE(RuleHelper::AnyRule(std::nullopt));

    std::vector<RuleState> told;
    const Token listening = rules->SubscribeOnRuleChange(
        RuleId("DailyBonusHours"), {Owner::None(), [&](const IRuleData& rule) { told.push_back(rule.State()); }});
    MoveTo(6, 21, 59);
    EXPECT_TRUE(told.empty());
    MoveTo(6, 22);
    EXPECT_EQ(daily->State(), RuleState::Inactive);
    MoveTo(7, 0, 30);
    EXPECT_EQ(daily->State(), RuleState::Notify);
    MoveTo(7, 1);
    EXPECT_EQ(told, (std::vector{RuleState::Inactive, RuleState::Notify, RuleState::Active}));

    // Between 22:00 and midnight the rule already refers to the next day, so a condition that begins an hour early
    // holds from midnight.
    EXPECT_TRUE(rules->CheckCondition(RuleId("DailyBonusHours"), true, -3600, 0));
    MoveTo(7, 23);
    EXPECT_FALSE(rules->CheckCondition(RuleId("DailyBonusHours"), true, -3600, 0));
    EXPECT_TRUE(rules->CheckCondition(RuleId("DailyBonusHours"), false, -3600, 0));
    MoveTo(8, 0, 10);
    EXPECT_TRUE(rules->CheckCondition(RuleId("DailyBonusHours"), true, -3600, 0));
    // Offsets beyond the calendar's length saturate.
    EXPECT_TRUE(rules->CheckCondition(RuleId("DailyBonusHours"), true, -1e30f, 1e30f));
    EXPECT_FALSE(rules->CheckCondition(RuleId("DailyBonusHours"), true, 1e30f, 1e30f));
    EXPECT_TRUE(rules->CheckCondition(RuleId("Unknown"), false, 0, 0));
    EXPECT_TRUE(rules->Check(nullptr));
    EXPECT_FALSE(rules->SubscribeOnRuleChange(RuleId("Unknown"), {Owner::None(), [](const IRuleData&) {}}));

    // The weekend patrol opens on Saturday at midnight.
    const Ref<IRuleData> weekend = rules->Rule(RuleId("WeekendPatrol"));
    EXPECT_EQ(weekend->State(), RuleState::Inactive);
    EXPECT_EQ(weekend->GetNextSwitchTo(RuleStateMask::Active), DateTime(2030, 3, 9));
    MoveTo(9, 0, 1);
    EXPECT_EQ(weekend->State(), RuleState::Active);
}

TEST_F(Rules, APushedRuleSwitchesTheWinterAddOnOn) {
    client.Boot();
    const Ref<IRuleManager> rules = AppController::Rule();
    const Ref<IRuleData> winter = rules->Rule(RuleId("WinterEvent"));
    ASSERT_TRUE(winter);
    EXPECT_EQ(winter->State(), RuleState::Inactive) << "it is March";
    const Ref<IAddonManager> addons = AppContainerHolder::Container()->Get<IAddonManager>();
    const ConfigId<AddonConfig> winterAddon(ConfigUtils::IdOf("addons/WinterAddon"));
    EXPECT_FALSE(addons->IsActive(winterAddon));

    int told = 0;
    const Token listening =
        rules->SubscribeOnRuleChange(RuleId("WinterEvent"), {Owner::None(), [&](const IRuleData&) { ++told; }});
    client.Server().Change(AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id, [](Turn& turn) {
        Ptr<ServerData::ServerRule> rule = MakeServerRule(*RuleManagerConfig::Instance()->Rules->at(0).Config());
        rule->period.period = TimeAccuracy::Infinity;
        RuleChangedEventResponse event;
        event.Data = rule;
        turn.Me().Push(event);
    });
    client.Run(0.5f);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(winter->State(), RuleState::Active);
    EXPECT_TRUE(addons->IsActive(winterAddon));
    // The lobby's welcome window, which opens by itself as the play screen opens, reloads the lobby with the add-on.
    client.WaitUntil([&] { return ClientDriver::IsBooted() && !addons->HasChanges(); }, 30);
    EXPECT_FALSE(addons->HasChanges());
}

TEST_F(Rules, ANoticeThatReachesBackIntoTheActivePartStillEndsItOnTime) {
    client.Boot();
    const Ref<IRuleData> daily = AppController::Rule()->Rule(RuleId("DailyBonusHours"));
    client.Server().Change(AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id, [](Turn& turn) {
        const Ptr<RuleConfig> config = ResourceSystem::Load<RuleConfig>(RuleId("DailyBonusHours").Id);
        Ptr<ServerData::ServerRule> rule = MakeServerRule(*config);
        rule->notificationOffset = 14400; // The next notice begins at 21:00, while the rule is active.
        RuleChangedEventResponse event;
        event.Data = rule;
        turn.Me().Push(event);
    });
    client.Run(0.5f);
    EXPECT_EQ(daily->Config()->notificationOffset, 14400);
    EXPECT_EQ(daily->State(), RuleState::Active);
    MoveTo(6, 21, 30); // Past the notice's start, so the next switch is the active end.
    EXPECT_EQ(daily->State(), RuleState::Active);
    MoveTo(6, 22);
    EXPECT_EQ(daily->State(), RuleState::Notify);
    MoveTo(7, 1);
    EXPECT_EQ(daily->State(), RuleState::Active);
}

TEST_F(Rules, AnEndedRuleAnswersConditionsWithAnyOffset) {
    client.Boot();
    const Ref<IRuleManager> rules = AppController::Rule();
    client.Server().Change(AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id, [](Turn& turn) {
        const Ptr<RuleConfig> config = ResourceSystem::Load<RuleConfig>(RuleId("DailyBonusHours").Id);
        Ptr<ServerData::ServerRule> rule = MakeServerRule(*config);
        rule->interval.end = rule->interval.begin; // Over before it began.
        RuleChangedEventResponse event;
        event.Data = rule;
        turn.Me().Push(event);
    });
    client.Run(0.5f);
    EXPECT_EQ(rules->Rule(RuleId("DailyBonusHours"))->State(), RuleState::Inactive);
    // Its active interval lies at the end of time, where an offset cannot be added.
    EXPECT_FALSE(rules->CheckCondition(RuleId("DailyBonusHours"), true, 3600, 3600));
    EXPECT_TRUE(rules->CheckCondition(RuleId("DailyBonusHours"), false, 3600, -3600));
}

} // namespace
} // namespace corvane
