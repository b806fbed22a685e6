/*
 * Grants a configured reward to a player: it changes the account through the turn and collects the
 * response records that tell what was given. Part is the recursive step; it settles the
 * alternative and the limit condition, looks the handler up by the reward's dynamic type in a
 * table, and runs it with the reward's id pushed on the context's Sources. Composite handlers call
 * Part for their contents, so a record added by a leaf carries the whole path down to it. Reward
 * wraps this in a fresh context, and Deferred also holds back the pushes until its release. Holds
 * judges the conditions that loot entries, alternatives and event or VIP amounts depend on.
 */
#include "local_server/core/grant.h"

#include "base/math/random.h"
#include "game/ground/connection/events/carrier_events.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/platforms/platform_config.h"
#include "game/model/carrier/platforms/platform_stats_config.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/limiter_config.h"
#include "game/model/economy/rewards/queue_box_config.h"
#include "game/model/economy/rewards/reward_carrier.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/mechanics/rules/rule_data.h"
#include "local_server/carrier/carrier.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/economy/limits/limits.h"
#include "local_server/modes/story.h"

#include <unordered_map>

namespace corvane::Grant {
namespace {

// A chain of alternatives or composites this deep is a cycle that the content compiler did not catch.
constexpr size_t DeepestNesting = 32;

// What the table keeps for one reward type.
struct Rules {
    Granter Grant;
    // May be empty: NeedsAlternative checks it before the call, and then only the reward's own
    // condition can bring the alternative in.
    AlternativeTest NeedsAlternative;
};

// The table is built inside the function on its first use, so static objects in other source files
// can register at startup whatever the order of their initialization.
std::unordered_map<std::type_index, Rules>& Table() {
    static std::unordered_map<std::type_index, Rules> table;
    return table;
}

// The match is on the exact dynamic type. A class derived from a registered one is not found under
// its base and needs its own registration.
const Rules* RulesOf(const IRewardObject& reward) {
    const auto found = Table().find(typeid(reward));
    return found == Table().end() ? nullptr : &found->second;
}

bool NeedsAlternative(Context& context, const IRewardObject& reward) {
    if (!reward.AlternativeReward)
        return false;
    // The null test must stay: Holds takes a missing condition as true, so without it each reward
    // that merely names an alternative would be replaced by it.
    if (reward.AlternativeRewardCondition && Holds(context.Turn, reward.AlternativeRewardCondition.Get()))
        return true;
    const Rules* rules = RulesOf(reward);
    return rules && rules->NeedsAlternative && rules->NeedsAlternative(context, reward);
}

// One draw by weight among the entries; none when they weigh nothing.
template <class Entry>
const Entry* Draw(const std::vector<const Entry*>& entries, float (*weight)(const Entry&)) {
    // Negative weights count as 0 here and in the loop below; both sums must treat them alike, or
    // the roll would not match the total.
    double total = 0;
    for (const Entry* entry : entries)
        total += std::max(weight(*entry), 0.0f);
    // With no positive weight the first entry is taken, and null comes back only for an empty
    // list.
    if (total <= 0)
        return entries.empty() ? nullptr : entries.front();
    // With weights 1 and 3 and a random 0.5, r starts at 2, drops to 1 after the first entry and
    // to -2 after the second, which is returned.
    double r = Random::Current().NextDouble() * total;
    for (const Entry* entry : entries) {
        r -= std::max(weight(*entry), 0.0f);
        if (r < 0)
            return entry;
    }
    // Rounding can leave r at 0 or just above after the last subtraction; the last entry then
    // takes the draw.
    return entries.back();
}

// What still fits under the currency's limiter at the player's core level.
int32_t Capped(Turn& turn, const CurrencyConfig& currency, int32_t amount) {
    const Ptr<LimiterConfig> limiter = currency.Limiter.Load();
    // Deductions pass unchanged. This also keeps the bounds of the clamp below in order, since its
    // upper bound is the amount.
    if (!limiter || amount <= 0)
        return amount;
    const int32_t level = turn.Me().Model().player ? turn.Me().Player().CoreLevel : 0;
    const int32_t held = Wallet::Count(turn, currency.ToResourceId());
    // With a limit of 100, 80 held and 50 offered, 20 fit. A player who already holds more than
    // the limit gets 0 and loses nothing.
    return std::clamp(limiter->GetLimit(level) - held, 0, amount);
}

void GrantCurrency(Context& context, const AbstractRewardCurrency& reward, int64_t amount) {
    const Ptr<CurrencyConfig> currency = reward.Config.Config();
    // The amount is clamped to 32 bits before the cast, because callers compute it in 64 bits and
    // a plain cast could wrap to another sign.
    const int32_t granted =
        Capped(context.Turn, *currency, static_cast<int32_t>(std::clamp<int64_t>(amount, INT32_MIN, INT32_MAX)));
    if (granted != 0)
        Wallet::Change(context.Turn, currency->ToResourceId(), granted);
    // The record is added even when the limiter left nothing to grant; its Delta is what really
    // reached the wallet, not what the reward offered.
    auto record = Make<CurrencyRewardResponse>();
    record->Config = currency->ToResourceId();
    record->Delta = granted;
    context.Add(record);
}

// A reward without an event condition gets the coefficient too, as Holds accepts null.
float EventCount(Turn& turn, const RewardCurrencyEvent& reward) {
    const float count = static_cast<float>(reward.Count);
    return Holds(turn, reward.EventCondition.Get()) ? reward.EventCoefficient * count : count;
}

// The first entry whose condition holds decides, so the order of the list matters and the extras
// of several entries are not summed.
int32_t VipExtra(Turn& turn, const RewardCurrencyVip& reward) {
    for (const Ptr<CurrencyVipRewardEntry>& entry : reward.VipRewards)
        if (entry && Holds(turn, entry->Condition.Get()))
            return entry->VipCount;
    return 0;
}

void GrantLoot(Context& context, const RewardLoot& loot) {
    // Entries are filtered once, before the draws, so weights are relative to those that qualify,
    // and a grant made by one draw does not change the candidates of the next.
    std::vector<const LootItem*> qualifying;
    for (const LootItem& entry : loot.Items)
        if (Holds(context.Turn, entry.Condition.Get()))
            qualifying.push_back(&entry);
    // The default reward stands in only when no entry qualifies. Without one the loot gives
    // nothing and adds no record.
    if (qualifying.empty()) {
        if (const Ptr<IRewardObject> fallback = loot.DefaultReward.Load())
            Part(context, *fallback);
        return;
    }
    // Draws are independent and put nothing back or aside: the same entry can come several times.
    // A Count below 1 still gives one draw.
    for (int32_t draw = 0; draw < std::max(loot.Count, 1); ++draw) {
        const LootItem* entry = Draw<LootItem>(qualifying, [](const LootItem& item) { return item.ChanceOrWeight; });
        Part(context, *entry->RewardObject.Config());
    }
}

// The counts of a queue box weigh its rewards.
void GrantQueueBox(Context& context, const RewardQueueBox& box) {
    std::vector<const QueueBoxConfig::Item*> items;
    for (const Ptr<QueueBoxConfig::Item>& item : OrEmpty(box.QueueBox.Config()->Items))
        if (item)
            items.push_back(item.Get());
    // Draw returns null only when the box has no items, and the box then grants nothing.
    if (const QueueBoxConfig::Item* item = Draw<QueueBoxConfig::Item>(
            items, [](const QueueBoxConfig::Item& entry) { return static_cast<float>(entry.Count); }))
        Part(context, *item->Reward.Config());
}

void ExtendPremium(Context& context, const RewardPremium& reward) {
    ServerData::Player& player = context.Turn.Me().Player();
    // Time is added to the end of a premium that still runs, or to now when it has run out: with
    // two hours left, a Duration of 3600 makes three hours from now.
    const DateTime from = std::max(context.Turn.Now, player.Premium);
    player.Premium = from.AddSeconds(reward.Duration);
    context.Turn.Me().PushPlayer();
    auto record = Make<PremiumRewardResponse>();
    record->Resource = reward.ToResourceId();
    context.Add(record);
}

// Registered for types that are known but not granted; it throws the same refusal that Part throws
// for a type without rules.
void Refuse(Context&, const IRewardObject& reward) {
    throw Refusal(Args("The server does not grant {0} yet", reward.ToString()).c_str());
}

// Each of these constants pairs a reward type with its handler during static initialization;
// nothing reads them afterwards.
const Kind<RewardCurrency> currencies([](Context& context, const RewardCurrency& reward) {
    GrantCurrency(context, reward, reward.Count);
});
// The fraction is cut off, not rounded: a Count of 15 with a coefficient of 1.5 gives 22.5, and 22
// is granted.
const Kind<RewardCurrencyEvent> eventCurrencies([](Context& context, const RewardCurrencyEvent& reward) {
    GrantCurrency(context, reward, static_cast<int64_t>(std::trunc(EventCount(context.Turn, reward))));
});
// The sum is made in 64 bits so that a large Count plus the extra cannot overflow before
// GrantCurrency clamps it.
const Kind<RewardCurrencyVip> vipCurrencies([](Context& context, const RewardCurrencyVip& reward) {
    GrantCurrency(context, reward, int64_t{reward.Count} + VipExtra(context.Turn, reward));
});
// A share of the limit at the core level, in whole units: 10 percent of a limit of 255 gives 25.
// The result still has to fit under that limit, and a currency without a limiter yields 0.
const Kind<RewardCurrencyPercent> percentCurrencies([](Context& context, const RewardCurrencyPercent& reward) {
    const Ptr<LimiterConfig> limiter = reward.Config.Config()->Limiter.Load();
    const int32_t level = context.Turn.Me().Model().player ? context.Turn.Me().Player().CoreLevel : 0;
    GrantCurrency(context, reward, limiter ? int64_t{limiter->GetLimit(level)} * reward.Percent / 100 : 0);
});
// Raises the limit without adding a record, so the answer's list does not mention it.
const Kind<RewardLimit> limits([](Context& context, const RewardLimit& reward) {
    Limits::Raise(context.Turn, reward.Config, reward.Count);
});
// The bounds may be configured in either order.
const Kind<RewardLimitRange> limitRanges([](Context& context, const RewardLimitRange& reward) {
    const int32_t low = std::min(reward.MinCount, reward.MaxCount);
    const int32_t high = std::max(reward.MinCount, reward.MaxCount);
    // Range leaves its upper bound out, hence the 1 added to make the high count reachable; at
    // INT32_MAX the addition would overflow, so it is skipped.
    Limits::Raise(context.Turn, reward.Config, Random::Current().Range(low, high == INT32_MAX ? high : high + 1));
});
// Its resources are raised with every grant.
const Kind<RewardLimitResource> limitResources([](Context&, const RewardLimitResource&) {});
const Kind<RewardPremium> premium(ExtendPremium);
// Each part goes through Part by itself, with its own alternative and limit condition, so one can
// be left out while the rest are granted. Links that do not load are skipped, but a refusal in any
// part ends the whole grant.
const Kind<RewardContainer> containers([](Context& context, const RewardContainer& container) {
    for (const IRewardObjectLink& link : OrEmpty(container.Rewards))
        if (const Ptr<IRewardObject> reward = link.Load())
            Part(context, *reward);
});
// A miss adds no record, yet the handler returns normally, so Part still raises the limit
// resources of the box.
const Kind<RewardChanceBox> chanceBoxes([](Context& context, const RewardChanceBox& box) {
    if (Random::Current().Value() < box.Chance)
        Part(context, *box.Reward.Config());
});
const Kind<RewardLoot> loots(GrantLoot);
const Kind<RewardQueueBox> queueBoxes(GrantQueueBox);
// These come with the mail, the quests and the profile; the battle pass and the butler grant theirs beside their
// requests.
const Kind<RewardMail> mails(Refuse);
const Kind<RewardQuests> quests(Refuse);
const Kind<RewardAvatar> avatars(Refuse);
// A given platform comes at the level that its stats list for its rank, or 1 when they list none.
int32_t LevelFor(const PlatformConfig& geometry, const PlatformStatsConfig& stats) {
    for (const auto& entry : OrEmpty(stats.LevelsByRankInfo))
        if (entry && entry->Rank == geometry.Rank)
            return entry->Level;
    return 1;
}

void GrantSinglePlatform(Context& context, const RewardSinglePlatform& reward) {
    // Both configs are loaded before anything changes, as the level can be worked out only from
    // the two together.
    const Ptr<PlatformConfig> geometry = reward.Platform.Load();
    const Ptr<PlatformStatsConfig> stats = reward.Stats.Load();
    Require(geometry && stats, "There is no such platform");
    Platform(context, reward.Platform, reward.Stats, LevelFor(*geometry, *stats), reward.StageIndex);
}

// A provider by weight, a geometry of its band at the player's story progress, and stats of its band that list the
// geometry's rank at the core level plus the provider's offset; any stats of the band when none does.
void GrantRandomPlatform(Context& context, const RewardPlatform& reward) {
    std::vector<Ptr<PlatformProvider>> providers;
    std::vector<float> weights;
    for (const Ptr<RewardPlatformEntry>& entry : reward.Platforms)
        if (entry)
            if (Ptr<PlatformProvider> provider = entry->Platform.Load()) {
                // Both lists grow together, so that an index into one fits the other; entries
                // without a loadable provider enter neither.
                providers.push_back(std::move(provider));
                weights.push_back(std::max(entry->Weight, 0.0f));
            }
    Require(!providers.empty(), "The platform reward names no provider");
    float total = 0;
    for (const float weight : weights)
        total += weight;
    // Without weights every provider is as likely.
    size_t chosen = 0;
    // The loop stops at the last provider without testing it, so rounding cannot carry the index
    // past the end. With weights 1 and 3 and a random 0.5, the roll falls from 2 to 1 and the
    // second provider is chosen.
    if (total <= 0)
        chosen = static_cast<size_t>(Random::Current().Range(0, static_cast<int32_t>(providers.size())));
    else
        for (float roll = Random::Current().Value() * total; chosen + 1 < providers.size(); ++chosen)
            if ((roll -= weights[chosen]) < 0)
                break;
    const PlatformProvider& provider = *providers[chosen];
    const int32_t progress = Story::Progress(context.Turn);
    const std::vector<PlatformConfigLinkSafe> geometries =
        provider.GetGeometries(progress).value_or(std::vector<PlatformConfigLinkSafe>());
    const std::vector<PlatformStatsConfigLinkSafe> stats =
        provider.GetStats(progress).value_or(std::vector<PlatformStatsConfigLinkSafe>());
    // A missing list and an empty one are refused alike; the random picks below need at least one
    // element in each.
    Require(!geometries.empty() && !stats.empty(), "The platform reward has nothing at the player's progress");
    const PlatformConfigLinkSafe& geometry =
        geometries[static_cast<size_t>(Random::Current().Range(0, static_cast<int32_t>(geometries.size())))];
    const Ptr<PlatformConfig> shape = geometry.Load();
    Require(shape != nullptr, "There is no such platform");
    // A player at core level 10 with an offset of 2 looks for stats that list level 12 for the
    // geometry's rank. An account without a player counts as core level 0.
    const int32_t level =
        (context.Turn.Me().Model().player ? context.Turn.Me().Player().CoreLevel : 0) + provider.LevelOffset;
    std::vector<PlatformStatsConfigLinkSafe> fitting;
    for (const PlatformStatsConfigLinkSafe& link : stats)
        if (const Ptr<PlatformStatsConfig> config = link.Load())
            if (std::ranges::any_of(OrEmpty(config->LevelsByRankInfo), [&](const auto& entry) {
                    return entry && entry->Rank == shape->Rank && entry->Level == level;
                }))
                fitting.push_back(link);
    const std::vector<PlatformStatsConfigLinkSafe>& pool = fitting.empty() ? stats : fitting;
    const PlatformStatsConfigLinkSafe& picked =
        pool[static_cast<size_t>(Random::Current().Range(0, static_cast<int32_t>(pool.size())))];
    // The pick may come from the unfiltered list, whose links have not been proven to load, so it
    // is tested again.
    const Ptr<PlatformStatsConfig> config = picked.Load();
    Require(config != nullptr, "There is no such platform");
    // The wanted level is used only if the chosen stats list it for this rank; otherwise the level
    // comes from the stats themselves.
    Platform(context, geometry, picked, fitting.empty() ? LevelFor(*shape, *config) : level, reward.StageIndex);
}

void GrantTurretBox(Context& context, const RewardTurretBox& box) {
    const Ptr<TurretProvider> provider = box.TurretProvider.Load();
    Require(provider != nullptr, "The turret box names no provider");
    // The id of the box goes along so that the record can name the box that the turret came from.
    TurretFromBox(context, *provider, box.Rank, box.ToResourceId());
}

const Kind<RewardPlatform> platforms(GrantRandomPlatform);
const Kind<RewardSinglePlatform> singlePlatforms(GrantSinglePlatform);
const Kind<RewardTurretBox> turretBoxes(GrantTurretBox);

} // namespace

// A turret counts as owned if the carrier lists it, or if it is free, not reserved for bots and
// open at the player's core level. The free ones need not be stored in the account.
bool HasTurret(Turn& turn, ResourceId turret) {
    ServerData& model = turn.Me().Model();
    if (model.carrier &&
        std::ranges::find(OrEmpty(model.carrier->turrets), turret) != OrEmpty(model.carrier->turrets).end())
        return true;
    const int32_t level = model.player ? model.player->CoreLevel : 0;
    for (const std::optional<TurretsInfo>& info : OrEmpty(CarrierMechanicsConfig::Instance()->TurretsList))
        if (info && info->Turret == turret && info->NoPrice && !info->UsedOnlyForBot && info->Level <= level)
            return true;
    return false;
}

void Turret(Context& context, ResourceId turret, ResourceId box) {
    Require(ResourceSystem::Load<TurretConfig>(turret) != nullptr, "There is no such turret");
    // For a turret already owned the account stays as it is and no event goes out, but the record
    // below is still added.
    if (!HasTurret(context.Turn, turret)) {
        ServerData& model = context.Turn.Me().Model();
        // The carrier and its list are created on demand, since an account may have neither yet.
        if (!model.carrier)
            model.carrier.emplace();
        if (!model.carrier->turrets)
            model.carrier->turrets.emplace();
        model.carrier->turrets->push_back(turret);
        TurretAddedEventResponse event;
        event.Data = TurretAddedEventResponse::TurretAddedData{turret};
        context.Turn.Me().Push(event);
    }
    auto record = Make<TurretRewardResponse>();
    record->TurretId = turret;
    record->TurretBoxId = box;
    context.Add(record);
}

void TurretFromBox(Context& context, const TurretProvider& provider, Rank rank, ResourceId box) {
    const int32_t level = context.Turn.Me().Model().player ? context.Turn.Me().Player().CoreLevel : 0;
    std::vector<ResourceId> missing;
    for (const std::optional<TurretsByLevelEntry>& range : OrEmpty(provider.TurretsByLevel)) {
        // Both ends of the level range are included, and ranges may overlap, so several can
        // contribute.
        if (!range || level < range->MinCoreLevel || level > range->MaxCoreLevel)
            continue;
        // The search in missing keeps a turret listed by two ranges from getting a double chance.
        for (const TurretConfigLink& link : OrEmpty(range->Turrets))
            if (link && link.Config()->Rank == rank && !HasTurret(context.Turn, link) &&
                std::ranges::find(missing, ResourceId(link)) == missing.end())
                missing.push_back(link);
    }
    // A player who has every matching turret gets the provider's alternative, granted through Part
    // with its own conditions.
    if (missing.empty())
        return Part(context, *provider.AlternativeReward.Config());
    // An even pick: with 3 missing and a random 0.7, 2.1 becomes index 2. The min below guards the
    // index against reaching the size.
    const size_t pick = static_cast<size_t>(Random::Current().NextDouble() * static_cast<double>(missing.size()));
    Turret(context, missing[std::min(pick, missing.size() - 1)], box);
}

// Copies the path as it stands at this moment, outermost first: a currency inside a container gets
// the container's id and then its own. It has to be called while the granting reward is still on
// Sources.
void Context::Add(Ptr<RewardResponse> record) {
    record->RewardResources = Sources;
    Records.push_back(std::move(record));
}

// A second registration for the same type replaces the first.
void Register(std::type_index kind, Granter granter, AlternativeTest needsAlternative) {
    Table()[kind] = {std::move(granter), std::move(needsAlternative)};
}

std::vector<Ptr<RewardResponse>> Reward(Turn& turn, const IRewardObject& reward) {
    Context context{.Turn = turn};
    Part(context, reward);
    // The explicit move is needed because a member of a local is not moved from implicitly on
    // return.
    return std::move(context.Records);
}

// Releases the held pushes only when the scope ends normally. If more exceptions are in flight
// than the stored count, the scope is being left by a throw and the pushes are dropped. A push may
// itself throw, hence noexcept(false).
Deferred::~Deferred() noexcept(false) {
    if (std::uncaught_exceptions() <= _unwinding)
        Release();
}

void Deferred::Add(const IRewardObject& reward) {
    // Pushes made during the grant collect in _held. The earlier holder is put back on both ways
    // out, so that Deferred objects can nest and a failed grant does not leave the turn pointing
    // at this one.
    Turn::HeldPushes* const before = _turn.Hold(&_held);
    try {
        for (Ptr<RewardResponse>& record : Reward(_turn, reward))
            _records.push_back(std::move(record));
    } catch (...) {
        _turn.Hold(before);
        throw;
    }
    _turn.Hold(before);
}

void Deferred::Release() {
    // The list is emptied before the pushes run, so a release by hand followed by the destructor
    // sends nothing twice.
    Turn::HeldPushes pushes = std::exchange(_held, {});
    for (const std::function<void()>& push : pushes)
        push();
}

void Part(Context& context, const IRewardObject& reward) {
    // Sources holds the enclosing rewards, so its size is the depth: the outermost reward sees 0,
    // and the 33rd level is refused.
    Require(context.Sources.size() < DeepestNesting, "The rewards nest too deep");
    // As the client lists it: an alternative that applies replaces the reward, and otherwise a failing limit
    // condition leaves it out.
    if (NeedsAlternative(context, reward)) {
        // The replaced reward stays in the path of the records, but its own limit condition and
        // limit resources are not applied; those of the alternative are. If the alternative does
        // not load, the reward itself is tried below.
        if (const Ptr<IRewardObject> alternative = reward.AlternativeReward.Load()) {
            context.Sources.push_back(reward.ToResourceId());
            Part(context, *alternative);
            context.Sources.pop_back();
            return;
        }
    }
    // A reward that is left out here is no error: it adds no record, and the rest of its container
    // goes on.
    if (!Limits::Check(context.Turn, reward.LimitCondition.Get()))
        return;
    const Rules* rules = RulesOf(reward);
    if (!rules)
        throw Refusal(Args("The server does not grant {0} yet", reward.ToString()).c_str());
    // The id must be pushed before the handler runs, since Context::Add copies Sources from inside
    // it.
    context.Sources.push_back(reward.ToResourceId());
    rules->Grant(context, reward);
    // Raised after the handler, so a reward that was refused with an exception does not count.
    for (const LimitResourceValue& value : OrEmpty(reward.LimitResourceValues))
        Limits::RaiseResource(context.Turn, value.Resource, value.Count);
    context.Sources.pop_back();
}

void Platform(Context& context, ResourceId geometry, ResourceId stats, int32_t level, int32_t stageIndex) {
    // The record is filled from the piece that was added, not from the arguments, because only the
    // piece knows its persistent id, turrets and energy level.
    const server_data::PlatformItem& platform = Carrier::Add(context.Turn, geometry, stats, level, stageIndex);
    const auto record = Make<PlatformRewardResponse>();
    record->PersistentId = platform.persistentId;
    record->GeometryId = platform.geometryId;
    record->StatsId = platform.statId;
    record->Turrets = platform.turrets;
    record->Level = platform.level;
    record->EnergyLevel = platform.energyLevel;
    context.Add(record);
}

// As the client judges a currency condition, against the wallet. A currency that the player has none of counts 0.
bool HoldsCurrencies(Turn& turn, const Condition& condition) {
    for (const Ptr<CurrencyCondition>& record : OrEmpty(condition.CurrencyConditions)) {
        if (!record)
            continue;
        const int32_t count = Wallet::Count(turn, ResourceId(record->CurrencyConfig.ConfigId()));
        // Fails when the outcome equals Not. With bounds 5 to 10, both included, and 7 held, a
        // plain record passes and one with Not fails the whole condition.
        if ((record->MinCount <= count && count <= record->MaxCount) == record->Not)
            return false;
    }
    return true;
}

// As the quest manager judges it: a finished quest counts as absent.
bool HoldsQuests(Turn& turn, const Condition& condition) {
    for (const Ptr<QuestCondition>& record : OrEmpty(condition.QuestConditions)) {
        if (!record)
            continue;
        const Ptr<IQuestConfig> config = record->QuestConfig.Load();
        const ServerData::Quest* quest = nullptr;
        for (const ServerData::Quest& candidate : OrEmpty(turn.Me().Model().quests))
            if (candidate.Config.Id == record->QuestConfig.ConfigId() && !candidate.Completed &&
                candidate.Expire > turn.Now)
                quest = &candidate;
        // Without NeedComplete an active quest is enough; with it the count must reach the needed
        // one, and a config that does not load counts as not reached. At 3 of 5 such a record
        // fails, and passes with Not.
        const bool holds = quest && (!record->NeedComplete || (config && quest->Count >= config->NeededCount()));
        if (holds == record->Not)
            return false;
    }
    return true;
}

// As the rule manager judges it, against the account's schedule of the rule at the turn's moment. A rule that the
// account has no record of holds, as on the client.
bool HoldsRules(Turn& turn, const Condition& condition) {
    for (const Ptr<RuleCondition>& record : OrEmpty(condition.RuleConditions)) {
        if (!record || !record->RuleConfig.Id().Valid())
            continue;
        const ResourceId rule(record->RuleConfig.ConfigId());
        for (const Ptr<ServerData::ServerRule>& schedule : OrEmpty(turn.Me().Model().rules)) {
            if (!schedule || schedule->resourceId != rule)
                continue;
            RuleSwitchTime switches;
            RulePeriod period;
            // The schedule is evaluated for the turn's own moment rather than the clock, so all
            // tests in one turn agree.
            RuleData::CalcActive(switches, period, *schedule, turn.Now);
            if (!RuleData::HoldsAt(period.ActiveInterval, turn.Now, record->NeedActive, record->StartOffset,
                                   record->EndOffset))
                return false;
            // Only the first schedule with the rule's id is judged.
            break;
        }
    }
    return true;
}

// Item tests read the account's first piece of the item, currency tests the wallet, limit tests the account's limit
// records and rule tests the account's schedules, as the client does. Player, mode-point, skin, game event and
// calculator tests come with their subsystems; until then a condition that needs them refuses the grant, which then
// changes nothing, rather than being taken to hold.
bool Holds(Turn& turn, const Condition* condition) {
    // No condition means no restriction; callers for whom a missing condition means something else
    // test for null first.
    if (!condition)
        return true;
    // A forced result comes before all else, even before the kinds of test that would be refused
    // below.
    if (condition->ForceResult)
        return condition->ForceResultValue;
    if (condition->CheckCurrencyConditions && !HoldsCurrencies(turn, *condition))
        return false;
    if (condition->CheckQuestConditions && !HoldsQuests(turn, *condition))
        return false;
    if (condition->CheckLimitConditions)
        for (const Ptr<LimitCondition>& test : OrEmpty(condition->LimitConditions))
            if (!Limits::Check(turn, test.Get()))
                return false;
    if (condition->CheckRulesConditions) {
        // A rule test without its list is refused, whereas missing currency, quest or limit lists
        // pass as empty.
        Require(condition->RuleConditions.has_value(), "The condition has no rule tests");
        if (!HoldsRules(turn, *condition))
            return false;
    }
    // Placed after the tests that can be judged: a condition that already failed one of them is
    // simply false, and the refusal comes only when the outcome would hang on an unsupported test.
    Require(!condition->CheckPlayerConditions && !condition->CheckItemRankConditions &&
                !condition->CheckModePointConditions && !condition->CheckSkinConditions &&
                !condition->CheckGameEventConditions && !condition->CheckCalcerConditions &&
                !condition->CheckClientCalcerConditions && !condition->VideoAvailableCondition,
            "The server cannot judge this condition yet");
    if (!condition->CheckItemConditions)
        return true;
    Require(condition->ItemConditions.has_value(), "The condition has no item tests");
    const ServerData& model = turn.Me().Model();
    for (const Ptr<ItemCondition>& test : *condition->ItemConditions) {
        if (!test)
            continue;
        const ServerData::Item* item = nullptr;
        for (const ServerData::Item& candidate : OrEmpty(model.items))
            if (candidate.Config.Id == test->ItemConfig.Id().Id) {
                item = &candidate;
                break;
            }
        // An item that the account lacks counts as 0 pieces, and its level is not looked at: a
        // MinCount of 0 holds, a MinCount of 1 does not.
        const bool holds = item ? test->MinLevel <= item->Level && item->Level <= test->MaxLevel &&
                                      test->MinCount <= item->Count && item->Count <= test->MaxCount
                                : test->MinCount < 1;
        if (holds == test->Not)
            return false;
    }
    return true;
}

} // namespace corvane::Grant
