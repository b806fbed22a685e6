#include "local_server/economy/bonuses/battle_passes.h"

#include "game/ground/connection/events/progress_events.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/model/economy/bonuses/battle_pass_config.h"
#include "game/model/mechanics/game_events/game_event_config.h"
#include "game/model/mechanics/rules/rule_data.h"

namespace corvane::BattlePasses {
namespace {

// Whole seconds, as the wire carries them, so that the client sees the time that is stored.
DateTime Stored(DateTime time) {
    return TimeUtils::FromUnixTime(TimeUtils::ToUnixTime(time));
}

bool NamesItem(const Condition* condition, ResourceId item) {
    if (!condition || condition->ForceResult || !condition->CheckItemConditions)
        return false;
    return std::ranges::any_of(OrEmpty(condition->ItemConditions), [&](const Ptr<ItemCondition>& test) {
        return test && test->ItemConfig.Id().Id == item.Id;
    });
}

} // namespace

std::optional<EventRun> RunOf(Turn& turn, ResourceId event) {
    const Ptr<AbstractGameEventConfig> config = ConfigId<AbstractGameEventConfig>(event).Load();
    if (!config)
        return std::nullopt;
    for (const Ptr<ServerData::ServerRule>& record : OrEmpty(turn.Me().Model().rules))
        if (record && record->resourceId == ResourceId(config->ActiveRule.Id())) {
            EventRun run;
            RuleSwitchTime switches;
            RulePeriod current;
            run.State = RuleData::CalcActive(switches, current, *record, turn.Now);
            // The client counts a generator in the event's real period.
            run.Period = RuleSchedule::CalcPeriod(*record, turn.Now);
            return run;
        }
    return std::nullopt;
}

std::optional<EventRun> RunningRun(Turn& turn, const BattlePassConfig& config) {
    std::optional<EventRun> run = RunOf(turn, ResourceId(config.GameEvent.Id()));
    return run && run->State == RuleState::Active ? run : std::nullopt;
}

// The player's record of a pass in the current run of its event: one from an earlier run starts again from zero, and
// the client hears of it.
ServerData::BattlePass& CurrentRecord(Turn& turn, const BattlePassConfig& config, const EventRun& run) {
    auto& records = turn.Me().Model().battlePasses.value();
    const ResourceId id = config.ToResourceId();
    auto record = std::ranges::find(records, id, &ServerData::BattlePass::config);
    const DateTime start = run.Period.ActiveInterval.Start;
    if (record != records.end() && record->eventTime >= start)
        return *record;
    if (record == records.end())
        record = records.insert(records.end(), {.config = id});
    *record = {.config = id, .eventTime = Stored(turn.Now)};
    Push(turn, *record);
    return *record;
}

void Push(Turn& turn, const ServerData::BattlePass& record) {
    BattlePassScoresChangedEventResponse event;
    event.Data = record;
    turn.Me().Push(event);
}

void ItemChanged(Turn& turn, ResourceId item) {
    for (const BattlePassConfigLinkSafe& link : OrEmpty(BattlePassManagerConfig::Instance()->Items)) {
        const Ptr<BattlePassConfig> config = link.Load();
        if (!config || !NamesItem(config->AllowPremiumCondition.Get(), item))
            continue;
        if (const std::optional<EventRun> run = RunningRun(turn, *config)) {
            const auto& records = OrEmpty(turn.Me().Model().battlePasses);
            const bool current = std::ranges::any_of(records, [&](const ServerData::BattlePass& record) {
                return record.config == config->ToResourceId() && record.eventTime >= run->Period.ActiveInterval.Start;
            });
            // A record that starts afresh is pushed as it is made.
            const ServerData::BattlePass& record = CurrentRecord(turn, *config, *run);
            if (current)
                Push(turn, record);
        }
    }
}

} // namespace corvane::BattlePasses
