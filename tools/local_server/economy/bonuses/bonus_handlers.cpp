// The daily bonus, the daily reward generators, the battle passes and the butler.

#include "game/ground/connection/events/economy_events.h"
#include "game/ground/connection/events/progress_events.h"
#include "game/ground/connection/requests/carrier_requests.h"
#include "game/ground/connection/requests/economy_requests.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/economy/bonuses/battle_pass_data.h"
#include "game/model/economy/bonuses/butler_config.h"
#include "game/model/economy/bonuses/butler_manager.h"
#include "game/model/economy/bonuses/daily_bonus_config.h"
#include "game/model/economy/bonuses/daily_reward_generator_data.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/currency_generator.h"
#include "game/model/economy/currency/limiter_config.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/mechanics/game_events/game_event_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/rules/rule_data.h"
#include "game/model/mechanics/rules/rule_period.h"
#include "local_server/core/grant.h"
#include "local_server/core/handlers.h"
#include "local_server/economy/bonuses/battle_passes.h"
#include "local_server/economy/currency/wallet.h"

namespace corvane {
namespace {

using BattlePasses::CurrentRecord;
using BattlePasses::EventRun;
using BattlePasses::RunningRun;
using BattlePasses::RunOf;

// Whole seconds, as the wire carries them, so that the client sees the time that is stored.
DateTime Stored(DateTime time) {
    // A time of 12:00:00.750 is stored as 12:00:00.
    return TimeUtils::FromUnixTime(TimeUtils::ToUnixTime(time));
}

// A link that fails to load is skipped and the rest are still added, so a broken reward doesn't
// block the others.
void GrantAll(Grant::Deferred& grants, const std::vector<IRewardObjectLink>& rewards) {
    for (const IRewardObjectLink& link : rewards)
        if (const Ptr<IRewardObject> reward = link.Load())
            grants.Add(*reward);
}

// Copies the records added from index first on. CollectPassRewards notes the list's size before it
// grants a track, then cuts out that track's share: with a mark of 3 and five records now, it gets
// records 3 and 4.
WireArray<Ptr<RewardResponse>> Since(const Grant::Deferred& grants, size_t first) {
    const auto& records = grants.Records();
    return std::vector<Ptr<RewardResponse>>(records.begin() + static_cast<std::ptrdiff_t>(first), records.end());
}

// ---- The daily bonus

void CollectDailyBonus(Turn& turn, const DailyBonusRequest&, DailyBonusResponse& answer) {
    // The calendar moves only when the player collects: a missed day delays the next reward but
    // skips none.
    ServerData::Player& player = turn.Me().Player();
    auto& bonus = player.DailyBonus.value();
    Require(bonus.next <= turn.Now, "The daily bonus is not due yet");
    int32_t day = 0;
    // MonthOf finds the month that the step falls in and writes the place within it to day, which
    // the next line checks before it is used as an index.
    const Ptr<VipDailyBonusManagerConfig::Month> month =
        VipDailyBonusManagerConfig::Instance()->MonthOf(bonus.step, day);
    Require(month && day < std::ssize(month->Rewards), "There is no daily bonus");
    Grant::Deferred grants(turn);
    // A reward that fails to load gives nothing, yet the step still moves on, so one bad link
    // can't hold the calendar at the same day.
    if (const Ptr<IRewardObject> reward = month->Rewards[static_cast<size_t>(day)].Load())
        grants.Add(*reward);
    answer.Response = grants.Records();
    // A grant that pushes the player (premium time) pushes what it saw: it goes out first, so that the calendar's
    // push after it is the last word.
    grants.Release();
    // The next bonus is due at midnight, not 24 hours later: one collected at 23:50 is followed by
    // another ten minutes afterwards.
    ++bonus.step;
    bonus.next = turn.Now.Date().AddDays(1);
    turn.Me().PushPlayer();
}

// ---- Daily reward generators

void CollectGeneratorRewards(Turn& turn, const GetDailyRewardGeneratorRewardRequest& request,
                             GetDailyRewardGeneratorRewardResponse& answer) {
    // Pays every period of the generator that has passed in the event's run but is not yet
    // collected, and moves the record on by that many points.
    const Ptr<DailyRewardGeneratorConfig> config = ConfigId<DailyRewardGeneratorConfig>(request.config).Load();
    Require(config != nullptr, "There is no such generator");
    auto& records = turn.Me().Model().dailyRewardGenerators.value();
    auto record = std::ranges::find(records, request.config.Id, &ServerData::DailyRewardGenerator::config);
    // The first request for a generator creates its record at point 0. The insertion may move the
    // vector's storage, so the iterator it returns replaces the old one. The record stays even if
    // nothing turns out to be due.
    if (record == records.end())
        record = records.insert(records.end(), {request.config.Id, DateTime::MinValue, 0});
    // The clock works on a copy of the stored state. The record itself changes only further down,
    // once something is due and the condition holds.
    GeneratorClock clock{.LastIndex = record->point, .LastTime = record->lastTime};
    const std::optional<EventRun> run = RunOf(turn, ResourceId(config->GameEventConfig.Id()));
    const int32_t due = run ? clock.Update(run->Period, turn.Now, config->PeriodDuration) : 0;
    answer.Response = GetDailyRewardGeneratorRewardResponse::Data{};
    // The stored state goes into the answer first, so that the early return below still tells the
    // client where the generator stands.
    answer.Response->Point = record->point;
    answer.Response->LastTime = record->lastTime;
    // Nothing due, or a condition that fails, is no error: the client would only ask whether to restart.
    if (due <= 0 || !Grant::Holds(turn, config->Condition.Get()))
        return;
    Grant::Deferred grants(turn);
    // With LastIndex 3 and two periods due, the rewards at 3 and 4 are granted and the point
    // becomes 5.
    for (int32_t i = clock.LastIndex; i < clock.LastIndex + due; ++i)
        GrantAll(grants, config->RewardsAt(i));
    record->point = clock.LastIndex + due;
    const DateTimeInterval& active = run->Period.ActiveInterval;
    // The time is worked out from the start of the run and the point, not from now, so a late
    // collection doesn't shift the later periods. With a PeriodDuration of 3600 and point 5 it is
    // five hours after the start, however late the request came, but never past the run's end.
    record->lastTime = Stored(
        std::min(active.Start.AddSeconds(static_cast<double>(config->PeriodDuration) * record->point), active.End));
    answer.Response->Point = record->point;
    answer.Response->LastTime = record->lastTime;
    answer.Response->Rewards = grants.Records();
}

// ---- Battle passes

const std::vector<Ptr<BattlePassPoint>>& NoPoints() {
    // A static empty list, so that PointAt can bind a reference to a set that is absent without
    // copying one or leaving the reference dangling.
    static const std::vector<Ptr<BattlePassPoint>> none;
    return none;
}

// Point 1 is the first of the normal set; past it the repeating set cycles.
const BattlePassPoint* PointAt(const BattlePassConfig& config, int32_t point) {
    // PremiumSet is the repeating set here, not the premium track: each point of either set
    // carries both normal and premium rewards.
    const auto& normal = config.NormalSet ? *config.NormalSet : NoPoints();
    const auto& repeating = config.PremiumSet ? *config.PremiumSet : NoPoints();
    if (point >= 1 && point <= std::ssize(normal))
        return normal[static_cast<size_t>(point - 1)].Get();
    // With 30 normal points and 5 repeating ones, points 31 and 36 both give the first repeating
    // point, and 35 gives the last. The check for an empty set also keeps the modulo from dividing
    // by zero.
    if (point > std::ssize(normal) && !repeating.empty())
        return repeating[static_cast<size_t>(point - std::ssize(normal) - 1) % repeating.size()].Get();
    return nullptr;
}

// Pays both tracks of the pass in one walk over the points. Each track has its own last collected
// point in the record, so a player who gains premium late still gets the premium rewards of points
// whose normal rewards were collected long ago.
void CollectPassRewards(Turn& turn, const GetBattlePassRewardRequest& request, GetBattlePassRewardResponse& answer) {
    const Ptr<BattlePassConfig> config = ConfigId<BattlePassConfig>(request.config).Load();
    Require(config != nullptr, "There is no such battle pass");
    // The answer holds a list from here on, so a pass that isn't running, or one with nothing due,
    // gives an empty list and not an error.
    answer.response.emplace();
    const std::optional<EventRun> run = RunningRun(turn, *config);
    if (!run)
        return;
    // This is a reference into the player's model: writing the points at the end is what stores
    // the collection.
    ServerData::BattlePass& record = CurrentRecord(turn, *config, *run);
    const bool premium = Grant::Holds(turn, config->AllowPremiumCondition.Get());
    const BattlePassProgress progress =
        BattlePassProgress::Of(*config, record.battleScores, premium, record.normalPoint, record.premiumPoint);
    const auto normalCount = static_cast<int32_t>(OrEmpty(config->NormalSet).size());
    // The normal track ends with the normal set, while the premium track goes on through the
    // repeating points.
    const int32_t normalEnd = std::min(progress.Completed, normalCount);
    // Without premium the end is the point already collected, which leaves nothing due on that
    // track.
    const int32_t premiumEnd = premium ? progress.Completed : record.premiumPoint;
    // The walk starts after the track that lags behind. With normalPoint 5, premiumPoint 0, 7
    // points completed, premium held and a normal set of at least 7, it runs from 1 to 7: points 1
    // to 5 give premium rewards only, 6 and 7 give both.
    const int32_t first = std::min(record.normalPoint, record.premiumPoint) + 1;
    const int32_t last = std::max(normalEnd, premiumEnd);
    if (last < first)
        return;
    Grant::Deferred grants(turn);
    for (int32_t point = first; point <= last; ++point) {
        const BattlePassPoint* rewards = PointAt(*config, point);
        // A point that the config leaves empty is passed over, and the points stored at the end
        // still move beyond it.
        if (!rewards)
            continue;
        GetBattlePassRewardResponse::Item item{.point = point};
        // The walk covers both tracks, so each one checks its own range again; otherwise the track
        // that is ahead would be paid twice.
        if (point > record.normalPoint && point <= normalEnd) {
            const size_t mark = grants.Records().size();
            GrantAll(grants, rewards->NormalRewards);
            item.rewards = Since(grants, mark);
        }
        if (point > record.premiumPoint && point <= premiumEnd) {
            const size_t mark = grants.Records().size();
            GrantAll(grants, rewards->PremiumRewards);
            item.premiumRewards = Since(grants, mark);
        }
        if (item.rewards || item.premiumRewards)
            answer.response->push_back(std::move(item));
    }
    // The maximum keeps a point from moving back, for instance when the normal set is now shorter
    // than the point collected. A lower point would let rewards be collected again.
    record.normalPoint = std::max(record.normalPoint, normalEnd);
    record.premiumPoint = std::max(record.premiumPoint, premiumEnd);
    BattlePassScoresChangedEventResponse event;
    event.Data = record;
    turn.Me().Push(event);
}

// Scores go to the first configured pass whose event is running.
const Grant::Kind<RewardBattlePassScores> passScores([](Grant::Context& context, const RewardBattlePassScores& reward) {
    // The order of the configured items decides when several passes run at once.
    for (const BattlePassConfigLinkSafe& link : OrEmpty(BattlePassManagerConfig::Instance()->Items)) {
        const Ptr<BattlePassConfig> config = link.Load();
        const std::optional<EventRun> run = config ? RunningRun(context.Turn, *config) : std::nullopt;
        if (!run)
            continue;
        ServerData::BattlePass& record = CurrentRecord(context.Turn, *config, *run);
        // The sum is made in 64 bits, so it can't overflow before the clamp. 2147483000 plus 1000
        // stops at 2147483647, and a negative reward can't take the scores below 0.
        record.battleScores =
            static_cast<int32_t>(std::clamp<int64_t>(int64_t{record.battleScores} + reward.Scores, 0, INT32_MAX));
        BattlePassScoresChangedEventResponse event;
        event.Data = record;
        context.Turn.Me().Push(event);
        auto granted = Make<BattlePassScoresRewardResponse>();
        granted->Config = config->ToResourceId();
        granted->Delta = reward.Scores;
        context.Add(granted);
        return;
    }
    // Reached only if the loop found no running pass: the grant is refused rather than dropped in
    // silence.
    Require(false, "No battle pass is running");
});

// ---- The butler

ServerData::CurrencyGenerator* GeneratorRecord(Turn& turn, ResourceId generator) {
    // The pointer leads into the player's own list, so changes through it are stored. A player
    // without a record gets null, which the two core reward handlers below read as a butler that
    // has never run.
    for (ServerData::CurrencyGenerator& record : turn.Me().Model().generators.value())
        if (record.config == generator)
            return &record;
    return nullptr;
}

// Sends the time as it is now in the model, so callers set LastCoreRewardTime first.
void PushCoreRewardTime(Turn& turn) {
    CoreRewardTimeEventResponse event;
    event.Data = CoreRewardTimeEventResponse::CoreRewardTimeData{turn.Me().Player().LastCoreRewardTime};
    turn.Me().Push(event);
}

// The core's own boxes since the later of its last reward and the butler's stop, up to its maximum.
int32_t CoreBoxes(const ServerData::Player& player, DateTime now, DateTime stop) {
    // Time before the stop belongs to the butler and is counted by CollectButler, so the core
    // starts at the stop if that is later. With a timeout of 600 seconds, a last reward at 10:00,
    // a stop at 10:30 and now 11:05, the core has made 3 boxes.
    const CarrierMechanicsConfig& carrier = *CarrierMechanicsConfig::Instance();
    const int32_t boxes = ButlerManager::BoxesBetween(std::max(player.LastCoreRewardTime, stop), now,
                                                      DateTime::MaxValue, carrier.RewardGenerateTimeout);
    // A maximum of 0 or less means that there is no cap.
    return carrier.RewardGenerateMaxCount > 0 ? std::min(boxes, carrier.RewardGenerateMaxCount) : boxes;
}

const Grant::Kind<RewardGeneratorAddTime> generatorTime([](Grant::Context& context,
                                                           const RewardGeneratorAddTime& reward) {
    Turn& turn = context.Turn;
    const Ptr<CurrencyGeneratorAsyncBase> generator = reward.Generator.Config();
    // What was made up to now is settled before the stop time moves, and the client hears of it before the record.
    Wallet::CountAndTell(turn, generator->Currency);
    // The record is looked up after the settling, so what follows works on the state that the
    // settling left.
    ServerData::CurrencyGenerator* record = GeneratorRecord(turn, generator->ToResourceId());
    Require(record != nullptr, "The generator has no record");
    // The old stop is kept in a copy, because the box count and the new stop below both build on
    // it.
    const DateTime stop = record->stopTime;
    if (stop <= turn.Now) {
        // A stopped generator makes nothing for the time it stood.
        record->eventTime = std::max(record->eventTime, Stored(turn.Now));
        const Ptr<ButlerManagerConfig> butler = ButlerManagerConfig::Instance();
        // Other generators have nothing to do with the core's boxes, so only the butler's moves
        // the core's reward time.
        if (butler && butler->Generator.Id().Id == generator->ConfigId()) {
            // Only the boxes waiting now, the butler's own and the core's, count from here on.
            ServerData::Player& player = turn.Me().Player();
            const int32_t timeout = CarrierMechanicsConfig::Instance()->RewardGenerateTimeout;
            if (timeout > 0) {
                // With a timeout of 600 seconds, a maximum of 2, a last reward at 8:00, a stop at
                // 9:00 and now 9:35, 6 butler boxes and 2 core boxes wait. The time moves to 8:15,
                // exactly 8 boxes back. Left at 8:00, it would give 9 boxes once the stop lies
                // ahead.
                const int32_t waiting =
                    ButlerManager::BoxesBetween(player.LastCoreRewardTime, turn.Now, stop, timeout) +
                    CoreBoxes(player, turn.Now, stop);
                player.LastCoreRewardTime = Stored(turn.Now.AddSeconds(-double(waiting) * timeout));
                PushCoreRewardTime(turn);
            }
        }
    }
    // Time is added to what is left: a generator with two hours to go gets three from a reward of
    // 3600, while a stopped one runs for an hour from now.
    record->stopTime = Stored(std::max(turn.Now, stop).AddSeconds(reward.AddTime));
    GeneratorChangedEventResponse event;
    event.Data = *record;
    turn.Me().Push(event);
    context.Add(Make<ButlerTimeRewardResponse>());
});

void CollectButler(Turn& turn, const CollectButlerRewardRequest&, CollectButlerRewardResponse& answer) {
    const ButlerManagerConfig& butler = *ButlerManagerConfig::Instance();
    const CarrierMechanicsConfig& carrier = *CarrierMechanicsConfig::Instance();
    ServerData::Player& player = turn.Me().Player();
    const ServerData::CurrencyGenerator* record = GeneratorRecord(turn, ResourceId(butler.Generator.Id()));
    // Without a record the stop lies before any reward time, so no butler boxes are counted.
    const DateTime stop = record ? record->stopTime : DateTime::MinValue;
    const int32_t boxes =
        ButlerManager::BoxesBetween(player.LastCoreRewardTime, turn.Now, stop, carrier.RewardGenerateTimeout);
    Grant::Deferred grants(turn);
    if (boxes > 0) {
        const Ptr<RewardLoot> loot = carrier.CurrentGeneratedReward(player.CoreLevel);
        Require(loot != nullptr, "No core reward covers the core level");
        for (int32_t box = 0; box < boxes; ++box)
            grants.Add(*loot);
        // The time moves by whole boxes and not to now, so a part of a box isn't lost: after 25
        // minutes at a timeout of 600 seconds, 2 boxes are paid and 5 minutes remain.
        player.LastCoreRewardTime =
            Stored(player.LastCoreRewardTime.AddSeconds(static_cast<double>(boxes) * carrier.RewardGenerateTimeout));
        PushCoreRewardTime(turn);
    }
    // The butler's currency goes into the laboratory's as far as its limiter allows; the rest stays.
    const auto own = ResourceId(butler.Currency.Id());
    const Ptr<CurrencyConfig> lab = MechanicConfig::Instance()->TechnologyUpgradeCurrency.Config();
    int32_t moved = Wallet::Count(turn, own);
    // With a limit of 1000, 900 in the laboratory's currency and 250 in the butler's, 100 move and
    // 150 stay. A laboratory already over its limit makes the room negative, which the clamp turns
    // into 0.
    if (const Ptr<LimiterConfig> limiter = lab->Limiter.Load())
        moved = std::clamp(limiter->GetLimit(player.CoreLevel) - Wallet::Count(turn, lab->ToResourceId()), 0, moved);
    // The boxes' records go in first, and the currency moved is appended as one more record below.
    answer.Rewards = grants.Records();
    if (moved > 0) {
        grants.Release();
        Wallet::Change(turn, own, -moved);
        Wallet::Change(turn, lab->ToResourceId(), moved);
        auto record = Make<CurrencyRewardResponse>();
        record->Config = lab->ToResourceId();
        record->Delta = moved;
        answer.Rewards->push_back(record);
    }
}

// One of the core's ready boxes; the rest stay ready.
void ApplyCoreReward(Turn& turn, const ApplyCoreRewardRequest&, ApplyCoreRewardResponse& answer) {
    // Takes a box from the core's pile only; the butler's boxes are collected by CollectButler.
    const CarrierMechanicsConfig& carrier = *CarrierMechanicsConfig::Instance();
    ServerData::Player& player = turn.Me().Player();
    const ServerData::CurrencyGenerator* record =
        GeneratorRecord(turn, ResourceId(ButlerManagerConfig::Instance()->Generator.Id()));
    const DateTime stop = record ? record->stopTime : DateTime::MinValue;
    const int32_t boxes = CoreBoxes(player, turn.Now, stop);
    // The timeout is checked as well, since the reward time below is moved in steps of it.
    Require(boxes > 0 && carrier.RewardGenerateTimeout > 0, "No core reward is ready");
    const Ptr<RewardLoot> loot = carrier.CurrentGeneratedReward(player.CoreLevel);
    Require(loot != nullptr, "No core reward covers the core level");
    answer.Reward = Grant::Reward(turn, *loot);
    const DateTime from = std::max(player.LastCoreRewardTime, stop);
    // This count has no maximum, so comparing it with boxes shows whether the pile was full. With
    // a timeout of 600 seconds, a maximum of 5 and two hours gone by 12:00, 12 were made and 5
    // count: the time becomes 11:20, which leaves 4. With 25 minutes gone it moves ten minutes on,
    // leaving one box and 5 minutes.
    const int32_t made = ButlerManager::BoxesBetween(from, turn.Now, DateTime::MaxValue, carrier.RewardGenerateTimeout);
    // Past the pile's maximum the time beyond it is lost, so what is left is the pile less one.
    player.LastCoreRewardTime =
        Stored(made > boxes ? turn.Now.AddSeconds(-double(boxes - 1) * carrier.RewardGenerateTimeout)
                            : from.AddSeconds(carrier.RewardGenerateTimeout));
    PushCoreRewardTime(turn);
}

// The request and answer types come from the functions' own signatures, so a new handler needs
// only its name in this list.
const Handlers handlers(CollectDailyBonus, CollectGeneratorRewards, CollectPassRewards, CollectButler, ApplyCoreReward);

} // namespace
} // namespace corvane
