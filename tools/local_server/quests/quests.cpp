#include "local_server/quests/quests.h"

#include "base/log.h"
#include "game/ground/connection/events/progress_events.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/mechanics/game_events/game_event_config.h"
#include "game/model/mechanics/rules/rule_config.h"
#include "game/model/missions/mission_result.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_manager_config.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/quests/kinds/battle_quests.h"
#include "game/model/quests/kinds/client_quests.h"
#include "game/model/quests/kinds/economy_quests.h"
#include "game/model/quests/kinds/mode_quests.h"
#include "game/model/quests/quest_manager_config.h"
#include "local_server/core/folder_configs.h"
#include "local_server/core/follow_ups.h"
#include "local_server/core/grant.h"
#include "local_server/economy/items/inventory.h"
#include "local_server/economy/limits/limits.h"
#include "local_server/mechanics/rule_intervals.h"

#include <set>

namespace corvane::Quests {
namespace {

// Read as over by any client, whatever its clock says.
DateTime Expired() {
    return TimeUtils::FromUnixTime(0);
}

DateTime Never() {
    return Limits::Never();
}

std::vector<ServerData::Quest>& Records(Turn& turn) {
    ServerData& model = turn.Me().Model();
    if (!model.quests)
        model.quests = std::vector<ServerData::Quest>();
    return *model.quests;
}

ServerData::Quest* Find(Turn& turn, ResourceId config) {
    for (ServerData::Quest& record : Records(turn))
        if (record.Config == config)
            return &record;
    return nullptr;
}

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

bool IsOver(Turn& turn, const IQuestConfig& config, const ServerData::Quest& record) {
    if (record.Expire <= turn.Now)
        return true;
    if (!config.GameEvent)
        return false;
    const std::optional<DateTimeInterval> run = EventRun(turn, config);
    return !run || run->Start != record.EventTime;
}

bool IsActive(const ServerData::Quest& record, DateTime now) {
    return !record.Completed && record.Expire > now;
}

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
        if (!config || record->Expire == Expired() || !IsOver(turn, *config, *record)) {
            ++record;
            continue;
        }
        record->Expire = Expired();
        Push(turn, *record);
        if (config->Daily && config->Once)
            ++record;
        else
            record = records.erase(record);
    }
}

// A condition that the server cannot judge yet does not hold, and the rest of the turn goes on.
bool Judged(Turn& turn, const IQuestConfig& config, const Condition* condition) {
    try {
        return Grant::Holds(turn, condition);
    } catch (const Refusal& refusal) {
        Log::Info("[Server] A condition of quest {0} is not judged: {1}", config.ToString(), refusal.what());
        return false;
    }
}

bool Given(Turn& turn, const IQuestConfig& config) {
    return Judged(turn, config, config.Condition.Get());
}

// The player's clock: the client lays a daily window on the player's own day, by the local offset that it reports.
// The random shift is left out, as the client leaves it out when it plans the window's notifications.
TimeSpan LocalOffset(Turn& turn) {
    return TimeSpan::FromSeconds(static_cast<double>(turn.Me().Player().CurrentLocalTimeOffset));
}

// Seconds since the start of the player's day.
int64_t TimeOfDay(Turn& turn) {
    return static_cast<int64_t>((turn.Now + LocalOffset(turn)).TimeOfDay().TotalSeconds());
}

// Whether a link that may name nothing lets this config count.
bool AnyOr(uint32_t wanted, ResourceId config) {
    return wanted == 0 || wanted == config.Id;
}

// A mode that the game lists; a flight of any other is not of this game's modes.
Ptr<ModeConfig> Listed(ResourceId mode) {
    const auto& modes = OrEmpty(ModeManagerConfig::Instance()->Modes);
    const bool known =
        std::ranges::any_of(modes, [&](const ModeConfigLinkSafe& link) { return link.Id().Id == mode.Id; });
    return known ? ConfigId<ModeConfig>(mode).Load() : nullptr;
}

// A flight against another player's carrier: a raid, a revenge, a tournament battle or a carrier point. A practice
// attack flies a carrier point too, against the player's own.
bool AgainstPlayer(const ModeConfig* mode, int32_t point) {
    if (!mode)
        return false;
    switch (mode->GameplayType) {
    case ModeGameplayType::Carrier:
    case ModeGameplayType::Revenge:
    case ModeGameplayType::Tournament: return true;
    case ModeGameplayType::SelfAttack: return false;
    default: break;
    }
    const Ptr<ModePointConfig> config = mode->GetPoint(point);
    return config && config->PointType == ModePointType::Carrier;
}

// An item of the rank or above, of the quest's item or slot type where it names one.
bool Fits(const AcquireItemRankQuestConfig& config, const ItemConfig& item, Rank rank) {
    return rank >= config.Rank && AnyOr(config.Item.ConfigId(), item.ToResourceId()) &&
           (config.Slot == ItemSlotType::None || config.Slot == item.SlotType);
}

// What the player holds already counts at once for a quest that says so.
void CountHeld(Turn& turn, const IQuestConfig& config, ServerData::Quest& record) {
    const auto* items = dynamic_cast<const AcquireItemRankQuestConfig*>(&config);
    if (!items || !items->CountExisted)
        return;
    int32_t held = 0;
    for (const ServerData::Item& item : OrEmpty(turn.Me().Model().items))
        if (const Ptr<ItemConfig> owned = ConfigId<ItemConfig>(item.Config).Load();
            owned && Fits(*items, *owned, item.Rank))
            held += item.Count;
    record.Count = std::min(config.NeededCount(), float(held));
}

std::vector<Ptr<RewardResponse>> Pay(Turn& turn, const IQuestConfig& config, ServerData::Quest& record);

void Give(Turn& turn, bool announce) {
    const std::optional<DateTime> dailyEnd = DailyEnd(turn);
    for (const Ptr<IQuestConfig>& config : ConfigsIn<IQuestConfig>(Folder)) {
        if (!config->Enabled || Find(turn, config->ToResourceId()) || !PreviousFinished(turn, *config))
            continue;
        if (config->Daily && !dailyEnd)
            continue;
        ServerData::Quest record{.Config = config->ToResourceId(), .Expire = Never()};
        if (config->GameEvent) {
            const std::optional<DateTimeInterval> run = EventRun(turn, *config);
            if (!run)
                continue;
            record.EventTime = run->Start;
            record.Expire = std::min(record.Expire, run->End);
        }
        if (config->Daily)
            record.Expire = std::min(record.Expire, *dailyEnd);
        if (!Given(turn, *config) || !GroupHasRoom(turn, *config))
            continue;
        CountHeld(turn, *config, record);
        Records(turn).push_back(record);
        if (announce)
            Push(turn, record);
        // What is held already may complete a quest that pays by itself, and no later count would reach it.
        if (config->AutoReward && record.Count >= config->NeededCount())
            Pay(turn, *config, Records(turn).back());
    }
}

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

float Tagged(const WireArray<ResultTagData>& entries, uint32_t tag) {
    float count = 0;
    for (const ResultTagData& entry : OrEmpty(entries))
        if (tag != 0 && entry.Tag == tag && entry.Count > 0)
            count += float(entry.Count);
    return count;
}

} // namespace

void Follow(Turn& turn, bool announce) {
    Expire(turn);
    Give(turn, announce);
    // A count reached here pays only if the quest is of the kinds that pay by themselves, as anywhere else.
    Count<ConditionQuestConfig>(turn, [&](const ConditionQuestConfig& config) {
        return config.CompleteCondition && Judged(turn, config, config.CompleteCondition.Get()) ? 1.0f : 0.0f;
    });
    Count<RangeTimeQuestConfig>(turn, [&](const RangeTimeQuestConfig& config) {
        const int64_t time = TimeOfDay(turn);
        return config.BeginTime <= time && time < config.EndTime ? 1.0f : 0.0f;
    });
}

DateTime NextTurn(Turn& turn) {
    DateTime next = DateTime::MaxValue;
    for (const ServerData::Quest& record : Records(turn)) {
        if (record.Expire != Expired() && record.Expire > turn.Now && record.Expire < Never())
            next = std::min(next, record.Expire);
        // A time window counts when it opens, also for a player who sends nothing then.
        const Ptr<RangeTimeQuestConfig> window =
            ConfigId<IQuestConfig>(record.Config).Load().As<RangeTimeQuestConfig>();
        if (!window || !IsActive(record, turn.Now) || record.Count >= window->NeededCount())
            continue;
        const TimeSpan offset = LocalOffset(turn);
        DateTime opens =
            (turn.Now + offset).Date() + TimeSpan::FromSeconds(static_cast<double>(window->BeginTime)) - offset;
        if (opens <= turn.Now)
            opens = opens.AddDays(1);
        next = std::min(next, opens);
    }
    return next;
}

void Count(Turn& turn, const std::function<float(const IQuestConfig&)>& delta) {
    for (size_t i = 0; i < Records(turn).size(); ++i) {
        ServerData::Quest& record = Records(turn)[i];
        const Ptr<IQuestConfig> config = ConfigId<IQuestConfig>(record.Config).Load();
        if (!config || !IsActive(record, turn.Now))
            continue;
        const float need = config->NeededCount();
        const float add = delta(*config);
        if (add <= 0 || record.Count >= need)
            continue;
        record.Count = std::min(need, record.Count + add);
        Push(turn, record);
        // The social flow waits to hear the full count before the finish.
        if (config->AutoReward && record.Count >= need)
            Pay(turn, *config, Records(turn)[i]);
    }
}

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
    const UsedOverdrive& used = result.Overdrive;
    Count<UseAbilityQuestConfig>(turn, [&](const UseAbilityQuestConfig& config) {
        const bool counts =
            !config.CheckProgress && InModes(config.ModeConfigs, mode) && (result.IsVictory || !config.NeedWin);
        return counts ? float(int64_t{used.count} + used.gameplayCount + used.mateCount) : 0.0f;
    });
    const Ptr<ModeConfig> flown = Listed(mode);
    // A co-operative flight that both players saw to its end.
    if (result.CoopStatus == static_cast<int32_t>(CoopStatus::Normal))
        Count<CoopPlayQuestConfig>(turn, [&](const CoopPlayQuestConfig& config) {
            const bool kind = config.CoopType == ModeCoopType::None || (flown && flown->CoopType == config.CoopType);
            return kind && AnyOr(config.ModeConfig.ConfigId(), mode) && (result.IsVictory || !config.NeedWin) ? 1.0f
                                                                                                              : 0.0f;
        });
    if (AgainstPlayer(flown.Get(), point))
        Count<PVPPlayQuestConfig>(
            turn, [&](const PVPPlayQuestConfig& config) { return result.IsVictory || !config.NeedWin ? 1.0f : 0.0f; });
    // Each platform of a raided carrier that the ship passed alive has lost its reactor. The report is the client's
    // word: each of the carrier's stages counts once, and a stage past them not at all.
    const int32_t stageCount = CarrierMechanicsConfig::Instance()->MaxStageCount;
    std::set<int32_t> downed;
    for (const std::optional<PlatformInfo>& platform : OrEmpty(result.PlatformData))
        if (platform && platform->Completed && !platform->Locked && platform->PlatformIndex >= 0 &&
            platform->PlatformIndex < stageCount)
            downed.insert(platform->PlatformIndex);
    const auto reactors = static_cast<float>(downed.size());
    Count<DestroyReactorsQuestConfig>(turn, [&](const DestroyReactorsQuestConfig&) { return reactors; });
    // The battle counts these itself; anything else it names is not its to count.
    for (const ClientQuestInfo& info : OrEmpty(result.Quests)) {
        const Ptr<IQuestConfig> config = ConfigId<IQuestConfig>(info.Quest).Load();
        const bool battleKind =
            config.Is<ActivateCounterAttackNTimesQuestConfig>() || config.Is<ClientDistanceQuestConfig>() ||
            config.Is<ReceiveDamagePerHealthQuestConfig>() || config.Is<VictoryWithoutAbilitiesQuestConfig>();
        if (!battleKind || info.Count <= 0)
            continue;
        Count(turn,
              [&](const IQuestConfig& quest) { return quest.ConfigId() == info.Quest.Id ? float(info.Count) : 0.0f; });
    }
}

void CountResurrect(Turn& turn, bool lifeRelay) {
    Count<ResurrectQuestConfig>(
        turn, [&](const ResurrectQuestConfig& config) { return !lifeRelay || config.AllowLifeRelay ? 1.0f : 0.0f; });
}

void CountSocialLogin(Turn& turn, SocialNetwork network) {
    Count<SocialNetworkLoginQuestConfig>(turn, [&](const SocialNetworkLoginQuestConfig& config) {
        return config.SocialNetwork == network ? 1.0f : 0.0f;
    });
}

void CountBonusShipsReroll(Turn& turn) {
    Count<RerollBonusShipQuestConfig>(turn, [](const RerollBonusShipQuestConfig&) { return 1.0f; });
}

void CountModeReset(Turn& turn, ResourceId mode) {
    Count<ResetModeQuestConfig>(
        turn, [&](const ResetModeQuestConfig& config) { return InModes(config.Modes, mode) ? 1.0f : 0.0f; });
}

void CountItems(Turn& turn, const ItemConfig& item, Rank rank, int32_t pieces) {
    Count<AcquireItemRankQuestConfig>(turn, [&](const AcquireItemRankQuestConfig& config) {
        return Fits(config, item, rank) ? float(pieces) : 0.0f;
    });
}

void CountPlatform(Turn& turn, Rank rank) {
    Count<AcquirePlatformQuestConfig>(
        turn, [&](const AcquirePlatformQuestConfig& config) { return rank >= config.Rank ? 1.0f : 0.0f; });
}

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

std::vector<Ptr<RewardResponse>> Finish(Turn& turn, ResourceId quest) {
    ServerData::Quest* record = Find(turn, quest);
    const Ptr<IQuestConfig> config = ConfigId<IQuestConfig>(quest).Load();
    Require(record && config && IsActive(*record, turn.Now), "The quest is not active");
    Require(record->Count >= config->NeededCount(), "The quest is not completed");
    std::vector<Ptr<RewardResponse>> granted = Pay(turn, *config, *record);
    Give(turn, true);
    return granted;
}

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

namespace {

// First of all: the client reads the quests' changes before the limits renew. After a request only the quests follow,
// since what a request counts may finish a quest or give the next.
const FollowUp followUp(
    "quests", 100, {Moment::SignIn, Moment::PeriodTurn, Moment::Request},
    [](Turn& turn, const Occasion& occasion) { Follow(turn, !occasion.FirstSignIn); }, NextTurn);

} // namespace
} // namespace corvane::Quests
