/*
 * Keeps the player's quest records in step with the quest configs: gives quests, counts progress,
 * pays them out and ends them. The records live in the acting account's model, and a change to one
 * is pushed to that player, except when Give is told to be silent. Follow ends old quests and then
 * gives new ones. The Count functions turn what happened in the game into an amount per quest,
 * which Count caps, stores and pushes, paying at once where the config says so. Finish pays the
 * other full quests on request.
 */
#include "local_server/game/quests.h"

#include "base/log.h"
#include "game/economy/limits/limit_config.h"
#include "game/economy/rewards/reward_object.h"
#include "game/foundation/utils/time_utils.h"
#include "game/mechanics/game_events/game_event_config.h"
#include "game/mechanics/rules/rule_config.h"
#include "game/quests/kinds/battle_quests.h"
#include "game/quests/kinds/economy_quests.h"
#include "game/quests/kinds/mode_quests.h"
#include "game/quests/quest_manager_config.h"
#include "game/server/events/progress_events.h"
#include "local_server/game/folder_configs.h"
#include "local_server/game/grant.h"
#include "local_server/game/limits.h"
#include "local_server/game/rule_intervals.h"

namespace corvane::Quests {
namespace {

// Read as over by any client, whatever its clock says.
DateTime Expired() {
    return TimeUtils::FromUnixTime(0);
}

// The end time that a quest starts with in Give, which lowers it to the end of the event run or of
// the daily period.
DateTime Never() {
    return TimeUtils::FromUnixTime(Limits::NeverSeconds);
}

// Makes the list on first use. The reference, like any pointer that Find returns, holds only until
// a record is added or erased.
std::vector<ServerData::Quest>& Records(Turn& turn) {
    ServerData& model = turn.Me().Model();
    if (!model.quests)
        model.quests = std::vector<ServerData::Quest>();
    return *model.quests;
}

// Finds a record in any state. Give relies on this: a completed quest, or an ended one whose
// record is kept, is still found and so is not given twice.
ServerData::Quest* Find(Turn& turn, ResourceId config) {
    for (ServerData::Quest& record : Records(turn))
        if (record.Config == config)
            return &record;
    return nullptr;
}

// Sends the whole record as it stands now, so change the record first and push it after.
void Push(Turn& turn, const ServerData::Quest& record) {
    QuestChangedEventResponse event;
    event.Data = record;
    turn.Me().Push(event);
}

// The end of the daily quests' period; none without a daily limit.
std::optional<DateTime> DailyEnd(Turn& turn) {
    const Ptr<QuestManagerConfig> manager = ResourceSystem::LoadSingleton<QuestManagerConfig>();
    const Ptr<LimitConfig> limit = manager ? manager->DailyLimitConfig.Load() : nullptr;
    if (!limit)
        return std::nullopt;
    return Limits::ExpireOf(*limit, turn.Now, &turn.Me().Player());
}

// The run of the quest's game event that holds now; none while it does not run.
std::optional<DateTimeInterval> EventRun(Turn& turn, const IQuestConfig& config) {
    const Ptr<AbstractGameEventConfig> event = config.GameEvent.Load();
    if (!event)
        return std::nullopt;
    return ActiveInterval(turn, ResourceId(event->ActiveRule.ConfigId()));
}

// A quest is over when its end time has come, when its game event does not run, or when another
// run has taken the place of its own.
bool IsOver(Turn& turn, const IQuestConfig& config, const ServerData::Quest& record) {
    if (record.Expire <= turn.Now)
        return true;
    if (!config.GameEvent)
        return false;
    const std::optional<DateTimeInterval> run = EventRun(turn, config);
    // The start time identifies the run: a quest given in a run that began on Monday is over once
    // the current run is one that began on Friday.
    return !run || run->Start != record.EventTime;
}

// The exact opposite of IsOver at the boundary: a quest that ends at 12:00 is no longer active at
// 12:00.
bool IsActive(const ServerData::Quest& record, DateTime now) {
    return !record.Completed && record.Expire > now;
}

// Only active quests take up room. With a limit of 3, two active quests and one completed leave
// room for one more.
bool GroupHasRoom(Turn& turn, const IQuestConfig& config) {
    const Ptr<QuestGroupConfig> group = config.Group.Load();
    // A group without a positive limit bounds nothing.
    if (!group || group->Limit <= 0)
        return true;
    int32_t active = 0;
    for (const ServerData::Quest& record : Records(turn)) {
        const Ptr<IQuestConfig> other = ConfigId<IQuestConfig>(record.Config).Load();
        if (other && other->Group.ConfigId() == group->ConfigId() && IsActive(record, turn.Now))
            ++active;
    }
    return active < group->Limit;
}

// Judged by the record alone: a previous quest whose record has been erased counts as not finished
// and holds this one back.
bool PreviousFinished(Turn& turn, const IQuestConfig& config) {
    if (!config.PreviousQuest)
        return true;
    const ServerData::Quest* previous = Find(turn, ResourceId(config.PreviousQuest.ConfigId()));
    return previous && previous->Completed;
}

// Ends every quest whose time or game event run is over. A daily quest that is given once keeps its record, so that
// it is not given again.
void Expire(Turn& turn) {
    std::vector<ServerData::Quest>& records = Records(turn);
    for (auto record = records.begin(); record != records.end();) {
        const Ptr<IQuestConfig> config = ConfigId<IQuestConfig>(record->Config).Load();
        // A kept record that is already marked as ended would be over on every pass and be pushed
        // again each time, so it is skipped. A record whose config does not load stays untouched.
        if (!config || record->Expire == Expired() || !IsOver(turn, *config, *record)) {
            ++record;
            continue;
        }
        // The client learns of the end from this past time, so the push has to come before the
        // record is erased.
        record->Expire = Expired();
        Push(turn, *record);
        // An erased record no longer stops Give, so a daily quest that repeats can be given again
        // for the new period.
        if (config->Daily && config->Once)
            ++record;
        else
            record = records.erase(record);
    }
}

// A condition that the server cannot judge yet keeps its quest back, and the rest of the turn goes on.
bool Given(Turn& turn, const IQuestConfig& config) {
    try {
        return Grant::Holds(turn, config.Condition.Get());
    } catch (const Refusal& refusal) {
        // Only a Refusal is swallowed here; any other exception still ends the giving.
        Log::Info("[Server] Quest {0} is not given: {1}", config.ToString(), refusal.what());
        return false;
    }
}

// Adds a record for each enabled quest that the player has none of and that passes every check.
// The configs are taken in the order ConfigsIn lists them, so the first that qualifies gets a
// group's last place.
void Give(Turn& turn, bool announce) {
    const std::optional<DateTime> dailyEnd = DailyEnd(turn);
    for (const Ptr<IQuestConfig>& config : ConfigsIn<IQuestConfig>(Folder)) {
        if (!config->Enabled || Find(turn, config->ToResourceId()) || !PreviousFinished(turn, *config))
            continue;
        // Without a daily limit there is no period to bound the quest, so no daily quest is given.
        // The check also guarantees that dailyEnd has a value where it is read below.
        if (config->Daily && !dailyEnd)
            continue;
        ServerData::Quest record{.Config = config->ToResourceId(), .Expire = Never()};
        if (config->GameEvent) {
            const std::optional<DateTimeInterval> run = EventRun(turn, *config);
            if (!run)
                continue;
            // IsOver compares this start with the current run's, so it must be the start exactly
            // as EventRun gave it.
            record.EventTime = run->Start;
            record.Expire = std::min(record.Expire, run->End);
        }
        // The earliest end wins: an event that ends in 3 days and a daily period that ends in 5
        // hours make a quest of 5 hours.
        if (config->Daily)
            record.Expire = std::min(record.Expire, *dailyEnd);
        // Room is judged anew for each quest and includes those just added in this loop, so a
        // limit of 3 with 2 active lets in one more, not several.
        if (!Given(turn, *config) || !GroupHasRoom(turn, *config))
            continue;
        Records(turn).push_back(record);
        if (announce)
            Push(turn, record);
    }
}

// Grants the main reward, then the hidden ones in their order, and returns everything granted. It
// does not check the quest itself: callers make sure that it is active and its count full.
std::vector<Ptr<RewardResponse>> Pay(Turn& turn, const IQuestConfig& config, ServerData::Quest& record) {
    std::vector<Ptr<RewardResponse>> granted;
    const auto add = [&](const IRewardObjectLink& link) {
        if (const Ptr<IRewardObject> reward = link.Load())
            for (Ptr<RewardResponse>& one : Grant::Reward(turn, *reward))
                granted.push_back(std::move(one));
    };
    add(config.MainReward);
    for (const IRewardObjectLink& link : OrEmpty(config.HiddenRewards))
        add(link);
    // From here IsActive is false, so the quest counts no further, frees its place in the group
    // and is refused by Finish.
    record.Completed = true;
    Push(turn, record);
    return granted;
}

// Null or empty lists every mode.
template <class Links>
bool InModes(const Links& modes, ResourceId mode) {
    return !modes || modes->empty() ||
           std::ranges::any_of(*modes, [&](const auto& link) { return link.ConfigId() == mode.Id; });
}

// Sums the positive counts under one tag: entries 7:2, 9:5 and 7:-1 give 2 for tag 7. Tag 0 names
// nothing and gives 0.
float Tagged(const WireArray<ResultTagData>& entries, uint32_t tag) {
    float count = 0;
    for (const ResultTagData& entry : OrEmpty(entries))
        if (tag != 0 && entry.Tag == tag && entry.Count > 0)
            count += float(entry.Count);
    return count;
}

// Whether a link that may name nothing lets this config count.
bool AnyOr(uint32_t wanted, ResourceId config) {
    return wanted == 0 || wanted == config.Id;
}

} // namespace

// The order matters: Give skips a quest that still has a record, so an old run's record must be
// gone before the new run's quest can be given.
void Follow(Turn& turn, bool announce) {
    Expire(turn);
    Give(turn, announce);
}

// Asks delta what each active quest gains; zero or less leaves it alone, without a push.
void Count(Turn& turn, const std::function<float(const IQuestConfig&)>& delta) {
    // The size is read anew on each pass, so records added along the way are visited too.
    for (size_t i = 0; i < Records(turn).size(); ++i) {
        ServerData::Quest& record = Records(turn)[i];
        const Ptr<IQuestConfig> config = ConfigId<IQuestConfig>(record.Config).Load();
        if (!config || !IsActive(record, turn.Now))
            continue;
        const float need = config->NeededCount();
        const float add = delta(*config);
        if (add <= 0 || record.Count >= need)
            continue;
        // The count stops at the need: 8 of 10 plus 5 becomes 10. A quest without AutoReward then
        // stays full until Finish.
        record.Count = std::min(need, record.Count + add);
        Push(turn, record);
        // The social flow waits to hear the full count before the finish.
        if (config->AutoReward && record.Count >= need)
            Pay(turn, *config, Records(turn)[i]);
    }
}

// Kills, distance and healing count even in a lost flight; only the quests that ask for a victory
// look at the outcome.
void CountMission(Turn& turn, ResourceId mode, int32_t point, const MissionResultData& result) {
    Count<KillEnemiesQuestConfig>(turn, [&](const KillEnemiesQuestConfig&) { return float(result.Kills); });
    Count<DistanceQuestConfig>(turn, [&](const DistanceQuestConfig&) { return float(result.Distance); });
    Count<HealQuestConfig>(turn, [&](const HealQuestConfig&) { return float(result.Heal); });
    // The server does not know a flight's progress or modifiers, so a quest that asks for them is left to wait.
    Count<BossKillQuestConfig>(turn, [&](const BossKillQuestConfig& config) {
        return !config.CheckProgress && InModes(config.Modes, mode) ? Tagged(result.Enemies, config.BossTag.ConfigId())
                                                                    : 0.0f;
    });
    Count<CollectableQuestConfig>(turn, [&](const CollectableQuestConfig& config) {
        const bool modifiers = config.ComplexityModifiers && !config.ComplexityModifiers->empty();
        return !modifiers && InModes(config.Modes, mode) ? Tagged(result.Collectables, config.Tag.ConfigId()) : 0.0f;
    });
    Count<ModeMissionPlayQuestConfig>(turn, [&](const ModeMissionPlayQuestConfig& config) {
        const bool modifiers = config.ComplexityModifiers && !config.ComplexityModifiers->empty();
        return !modifiers && InModes(config.ModeConfigs, mode) && (result.IsVictory || !config.NeedWin) ? 1.0f : 0.0f;
    });
    Count<ModePointPlayQuestConfig>(turn, [&](const ModePointPlayQuestConfig& config) {
        const bool here = config.Mode.ConfigId() == mode.Id && config.Number == point;
        return here && !config.CheckProgress ? 1.0f : 0.0f;
    });
    // Nor does it know the progress that a delta measures from.
    Count<VictoryWithoutDamageQuestConfig>(turn, [&](const VictoryWithoutDamageQuestConfig& config) {
        const bool untouched = result.IsVictory && result.PlayerDamage == 0;
        return untouched && config.ProgressDelta == 0 && AnyOr(config.Mode.ConfigId(), mode) ? 1.0f : 0.0f;
    });
    // The battle counts these itself; anything else it names is not its to count.
    for (const ClientQuestInfo& info : OrEmpty(result.Quests)) {
        const Ptr<IQuestConfig> config = ConfigId<IQuestConfig>(info.Quest).Load();
        const bool battleKind =
            config.Is<ActivateCounterAttackNTimesQuestConfig>() || config.Is<ClientDistanceQuestConfig>() ||
            config.Is<ReceiveDamagePerHealthQuestConfig>() || config.Is<VictoryWithoutAbilitiesQuestConfig>();
        if (!battleKind || info.Count <= 0)
            continue;
        // Going through Count keeps its checks: an id without an active quest changes nothing, and
        // the count cannot pass the need.
        Count(turn,
              [&](const IQuestConfig& quest) { return quest.ConfigId() == info.Quest.Id ? float(info.Count) : 0.0f; });
    }
}

// A quest that names no mate or ship takes any of them, and three levels bought at once add 3.
void CountUpgrade(Turn& turn, ResourceId item, bool isMate, int32_t levels) {
    if (isMate)
        Count<UpgradeMateQuestConfig>(turn, [&](const UpgradeMateQuestConfig& config) {
            return AnyOr(config.Mate.ConfigId(), item) ? float(levels) : 0.0f;
        });
    else
        Count<UpgradePlaneQuestConfig>(turn, [&](const UpgradePlaneQuestConfig& config) {
            return AnyOr(config.Ship.ConfigId(), item) ? float(levels) : 0.0f;
        });
}

void CountEvolution(Turn& turn, ResourceId item, bool isMate) {
    if (isMate)
        Count<EvoluteMateQuestConfig>(turn, [&](const EvoluteMateQuestConfig& config) {
            return AnyOr(config.Mate.ConfigId(), item) ? 1.0f : 0.0f;
        });
    else
        Count<EvolutePlaneQuestConfig>(turn, [&](const EvolutePlaneQuestConfig& config) {
            return AnyOr(config.Ship.ConfigId(), item) ? 1.0f : 0.0f;
        });
}

void CountPlatformsSold(Turn& turn, int32_t count) {
    Count<SellPlatformQuestConfig>(turn, [&](const SellPlatformQuestConfig&) { return float(count); });
}

// Spending arrives as a negative delta and is counted as a positive amount. A spending quest
// without a currency takes any, while an acquiring quest must name the very currency. A zero delta
// counts nothing.
void CountCurrency(Turn& turn, ResourceId currency, int32_t delta) {
    if (delta < 0) {
        Count<SpendCurrencyQuestConfig>(turn, [&](const SpendCurrencyQuestConfig& config) {
            return !config.Currency || config.Currency.ConfigId() == currency.Id ? -float(delta) : 0.0f;
        });
    } else if (delta > 0) {
        Count<AcquireCurrencyQuestConfig>(turn, [&](const AcquireCurrencyQuestConfig& config) {
            return config.Currency.ConfigId() == currency.Id ? float(delta) : 0.0f;
        });
    }
}

// Being active rules out a second payout, since a completed quest is not active.
std::vector<Ptr<RewardResponse>> Finish(Turn& turn, ResourceId quest) {
    ServerData::Quest* record = Find(turn, quest);
    const Ptr<IQuestConfig> config = ConfigId<IQuestConfig>(quest).Load();
    Require(record && config && IsActive(*record, turn.Now), "The quest is not active");
    Require(record->Count >= config->NeededCount(), "The quest is not completed");
    std::vector<Ptr<RewardResponse>> granted = Pay(turn, *config, *record);
    // Comes after the payout, because completion can unlock the next quest and free a place in the
    // group. Adding records may also move the list, so record must not be used after this.
    Give(turn, true);
    return granted;
}

// The client reports a total, not a step, and can only raise it: with 5 of 20, a report of 12 adds
// 7, one of 50 adds 15, and one of 3 is ignored.
void SetCounter(Turn& turn, ResourceId quest, int32_t count) {
    const Ptr<IQuestConfig> config = ConfigId<IQuestConfig>(quest).Load();
    Require(config && config->AllowClientCounterChange, "The quest's count is the server's");
    ServerData::Quest* record = Find(turn, quest);
    // An error would end in the restart question, and the quest is gone anyway.
    if (!record || !IsActive(*record, turn.Now))
        return;
    const float target = std::min(config->NeededCount(), static_cast<float>(count));
    if (target <= record->Count)
        return;
    Count(turn,
          [&](const IQuestConfig& other) { return other.ConfigId() == quest.Id ? target - record->Count : 0.0f; });
}

} // namespace corvane::Quests
