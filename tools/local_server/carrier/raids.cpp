#include "local_server/carrier/raids.h"

#include "base/fields/fields.h"
#include "base/math/random.h"
#include "game/ground/connection/events/carrier_events.h"
#include "game/ground/connection/serialization/json_view.h"
#include "game/ground/connection/serialization/wire_fields.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_manager_config.h"
#include "local_server/carrier/matchmaking.h"
#include "local_server/core/follow_ups.h"
#include "local_server/core/grant.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/social/rivals.h"

#include <algorithm>

namespace corvane::Raids {
namespace {

using Logs = PvpLogsSummoryEventResponse::PvpLogsData;

// What a rival takes from each stage whose platform it destroys, and leaves there as wreckage.
constexpr int32_t RobbedCoinsPerStage = 50;
constexpr int32_t WreckageCoinsPerStage = 20;
constexpr double RaidShieldHours = 4;
// Unless the carrier mechanics give their own wait.
constexpr double RevengeWindowHours = 24;

const CarrierMechanicsConfig& Mechanics() {
    return *CarrierMechanicsConfig::Instance();
}

Logs Load(Turn& turn, int32_t uid) {
    const std::string text = turn.Store().RaidLogs(uid);
    Logs logs = text.empty() ? Logs{} : FromPlainJson<Logs>(text);
    if (!logs.Attacks)
        logs.Attacks.emplace();
    if (!logs.Defences)
        logs.Defences.emplace();
    if (!logs.Wreckages)
        logs.Wreckages.emplace();
    return logs;
}

Logs Load(Turn& turn) {
    return Load(turn, turn.Me().Uid());
}

void Save(Turn& turn, int32_t uid, const Logs& logs) {
    turn.Store().SetRaidLogs(uid, ToPlainJson(logs));
}

void Save(Turn& turn, const Logs& logs) {
    Save(turn, turn.Me().Uid(), logs);
}

// The coins of the sample, which raids take and wreckages pay back.
ResourceId Coins() {
    return Mechanics().PlatformSellCurrency;
}

int64_t NextFlight(const Logs& logs) {
    int64_t highest = 0;
    for (const Ptr<PVPDefenceLogMission>& defence : *logs.Defences)
        highest = std::max(highest, defence->FlightId);
    return highest + 1;
}

CarrierDescriptor CarrierOf(Turn& turn, int32_t uid) {
    CarrierDescriptor carrier;
    carrier.Platforms.emplace();
    carrier.Technologies.emplace();
    ServerData& model = turn.AccountOf(uid).Model();
    carrier.CoreLevel = model.player.value().CoreLevel;
    if (model.carrier)
        for (const server_data::PlatformItem& platform : OrEmpty(model.carrier->inventory))
            if (platform.position >= 0)
                carrier.Platforms->push_back({.Geometry = platform.geometryId,
                                              .Stats = platform.statId,
                                              .Turrets = OrEmpty(platform.turrets),
                                              .Index = platform.position,
                                              .Level = platform.level,
                                              .EnergyLevel = platform.energyLevel});
    return carrier;
}

ServerData::PlayerData ProfileOf(Turn& turn, int32_t uid) {
    const ServerData::Player& player = turn.AccountOf(uid).Player();
    return {.Uid = PlayerId(uid),
            .Nickname = player.Nickname,
            .Avatar = player.Avatar,
            .Level = player.Level,
            .CoreLevel = player.CoreLevel,
            .Country = player.Country,
            .CarrierRating = player.CarrierRating};
}

// The stages as the battle reported them: two bits a stage, the lower destroyed and the upper present. The report is
// the client's word: each of the carrier's stages counts once, and a stage past them not at all.
struct Reported {
    uint32_t Bits = 0;
    int32_t Stages = 0;
    int32_t Destroyed = 0;
};

Reported StagesOf(const MissionResultData& result) {
    const int32_t stageCount = std::clamp(Mechanics().MaxStageCount, 0, 16);
    Reported reported;
    for (const std::optional<PlatformInfo>& platform : OrEmpty(result.PlatformData)) {
        if (!platform || platform->Locked || platform->PlatformIndex < 0 || platform->PlatformIndex >= stageCount)
            continue;
        const uint32_t present = 2u << (2 * platform->PlatformIndex);
        if ((reported.Bits & present) == 0) {
            ++reported.Stages;
            reported.Bits |= present;
        }
        const uint32_t down = 1u << (2 * platform->PlatformIndex);
        if (platform->Completed && (reported.Bits & down) == 0) {
            ++reported.Destroyed;
            reported.Bits |= down;
        }
    }
    return reported;
}

// What a raid took, as both sides' logs tell it.
struct Robbed {
    DateTime At;
    PlatformDestroyedInfo Platforms;
    int32_t Gold = 0;
    int32_t TechPoints = 0;
};

// Takes up to `coins` from that player's account, as a raid on its carrier does, and gives how many it took.
int32_t TakeCoins(Turn& turn, int32_t uid, int32_t coins) {
    const int32_t actingFor = turn.ActFor(uid);
    const int32_t taken = std::min(std::max(coins, 0), Wallet::Count(turn, Coins()));
    if (taken > 0)
        Wallet::Change(turn, Coins(), -taken);
    turn.ActFor(actingFor);
    return taken;
}

// The raider's own log: a revenge marks the defence that it answers, and any other raid is a new attack.
void LogForTheRaider(Turn& turn, const AccountStore::RaidFlight& raid, const Robbed& robbed) {
    Logs mine = Load(turn);
    if (raid.RevengeOf != 0) {
        RevengeResult revenge;
        revenge.RevengedGold = robbed.Gold;
        revenge.RevengedTechPoints = robbed.TechPoints;
        revenge.SetRevengedPlatforms(robbed.Platforms);
        for (const Ptr<PVPDefenceLogMission>& defence : *mine.Defences)
            if (defence->FlightId == raid.RevengeOf) {
                defence->Revenged = true;
                defence->RevengeResult = revenge;
            }
        RobberyRevengedEventResponse revenged;
        revenged.Data =
            RobberyRevengedEventResponse::RobberyRevengedData{.FlightId = raid.RevengeOf, .RevengeResult = revenge};
        turn.Me().Push(revenged);
    } else {
        const auto attack = Make<PVPLogAttack>();
        if (raid.Target > 0)
            attack->Enemy = ProfileOf(turn, raid.Target);
        else if (raid.Target <= Matchmaking::FirstGeneratedPlayer)
            // A generated player has no account, but the name and the face that the search gave it.
            attack->Enemy = Matchmaking::ProfileOf(raid.Target);
        attack->Timestamp = robbed.At;
        attack->DestroyedPlatforms = robbed.Platforms;
        attack->RobbedGold = robbed.Gold;
        attack->RobbedTechPoints = robbed.TechPoints;
        mine.Attacks->insert(mine.Attacks->begin(), attack);
        if (static_cast<int64_t>(mine.Attacks->size()) > std::max(Mechanics().AttackLogHistorySize, 1))
            mine.Attacks->pop_back();
        AttackLogEventResponse event;
        event.Data = attack;
        turn.Me().Push(event);
    }
    Save(turn, mine);
}

// The target's log, with the time that it has for its revenge.
void LogForTheTarget(Turn& turn, const AccountStore::RaidFlight& raid, const Robbed& robbed) {
    Logs theirs = Load(turn, raid.Target);
    const auto defence = Make<PVPDefenceLogMission>();
    defence->Enemy = ProfileOf(turn, turn.Me().Uid());
    defence->Timestamp = robbed.At;
    defence->DestroyedPlatforms = robbed.Platforms;
    // What the target's log says it lost, it has lost: the coins go from its account, as far as it holds them.
    defence->RobbedGold = TakeCoins(turn, raid.Target, robbed.Gold);
    defence->RobbedTechPoints = robbed.TechPoints;
    defence->FlightId = NextFlight(theirs);
    const int32_t wait = Mechanics().AwaitRevengeTime;
    defence->MaxRevengeTime =
        robbed.At + (wait > 0 ? TimeSpan::FromSeconds(wait) : TimeSpan::FromHours(RevengeWindowHours));
    theirs.Defences->insert(theirs.Defences->begin(), defence);
    if (static_cast<int64_t>(theirs.Defences->size()) > std::max(Mechanics().DefenceLogHistorySize, 1))
        theirs.Defences->pop_back();
    Save(turn, raid.Target, theirs);
}

// Whether the player may fly a raid: a carrier mode that the game lists is open to it. A carrier that its owner cannot
// raid from is not raided by the rivals either.
bool RaidsOpen(Turn& turn) {
    for (const ModeConfigLinkSafe& link : OrEmpty(ModeManagerConfig::Instance()->Modes)) {
        const Ptr<ModeConfig> mode = link.Id().Load();
        if (mode && mode->GameplayType == ModeGameplayType::Carrier && mode->Enabled &&
            turn.Me().Player().CoreLevel >= mode->UnlockCoreLevel && Grant::Holds(turn, mode->Condition.Get()))
            return true;
    }
    return false;
}

// The stages that a rival's raid destroys, of those that stand: each falls at even odds, and one at least.
int32_t DrawnDestruction(uint32_t standing, int32_t stages) {
    std::vector<int32_t> standingStages;
    for (int32_t stage = 0; stage < stages; ++stage)
        if ((standing & (2u << (2 * stage))) != 0)
            standingStages.push_back(stage);
    if (standingStages.empty())
        return 0;
    Random& draws = Random::Current();
    uint32_t bits = standing;
    bool any = false;
    for (const int32_t stage : standingStages)
        if (draws.Range(0, 2) == 1) {
            bits |= 1u << (2 * stage);
            any = true;
        }
    if (!any)
        bits |= 1u << (2 * standingStages[draws.Range(0, static_cast<int>(standingStages.size()))]);
    return static_cast<int32_t>(bits);
}

} // namespace

void PushSummary(Turn& turn) {
    PvpLogsSummoryEventResponse event;
    event.Data = Load(turn);
    turn.Me().Push(event);
}

void Raid(Turn& turn, int32_t destroyedPlatforms, int32_t raider) {
    const PlatformDestroyedInfo destroyed(destroyedPlatforms);
    const int32_t stages = Mechanics().MaxStageCount;
    if (raider == 0)
        raider = Rivals::Find(turn, Rivals::Names[0]);
    Require(raider != 0 && raider != turn.Me().Uid() && turn.Store().Exists(raider), "There is no raider");
    Logs logs = Load(turn);

    const auto defence = Make<PVPDefenceLogMission>();
    defence->Enemy = ProfileOf(turn, raider);
    defence->Timestamp = TimeUtils::FromUnixTime(TimeUtils::ToUnixTime(turn.Now));
    defence->DestroyedPlatforms = destroyed;
    defence->FlightId = NextFlight(logs);
    const int32_t wait = Mechanics().AwaitRevengeTime;
    defence->MaxRevengeTime =
        defence->Timestamp + (wait > 0 ? TimeSpan::FromSeconds(wait) : TimeSpan::FromHours(RevengeWindowHours));
    const int32_t lost = destroyed.DestroyedPlatformCount(stages);
    defence->RobbedGold = TakeCoins(turn, turn.Me().Uid(), lost * RobbedCoinsPerStage);

    std::vector<Wreckage> left;
    for (int32_t stage = 0; stage < stages; ++stage)
        if (destroyed.PlatformDestroyed(stage))
            left.push_back({.Count = 1, .Currency = Coins(), .Stage = stage, .Value = WreckageCoinsPerStage});

    logs.Defences->insert(logs.Defences->begin(), defence);
    if (static_cast<int64_t>(logs.Defences->size()) > std::max(Mechanics().DefenceLogHistorySize, 1))
        logs.Defences->pop_back();
    logs.Wreckages->insert(logs.Wreckages->end(), left.begin(), left.end());
    const int64_t keep = std::max(Mechanics().WreckageLogHistorySize, 1);
    if (static_cast<int64_t>(logs.Wreckages->size()) > keep)
        logs.Wreckages->erase(logs.Wreckages->begin(), logs.Wreckages->end() - keep);
    Save(turn, logs);

    RobberyEventResponse robbery;
    robbery.PvpLogDefence = defence;
    turn.Me().Push(robbery);
    WreckageEventResponse wreckage;
    wreckage.Wreckages = left;
    turn.Me().Push(wreckage);
    RaiseShield(turn, TimeSpan::FromHours(RaidShieldHours));
}

bool RaidByRival(Turn& turn) {
    const int32_t hours = turn.Options().RivalsRaidAfterHours;
    if (hours <= 0)
        return false;
    const ServerData::Player& player = turn.Me().Player();
    if (player.ShieldTime > turn.Now || !RaidsOpen(turn))
        return false;
    const uint32_t standing = static_cast<uint32_t>(AllStanding(turn));
    if (standing == 0)
        return false;
    const Logs logs = Load(turn);
    DateTime since = player.CreateTime;
    for (const Ptr<PVPDefenceLogMission>& defence : *logs.Defences)
        since = std::max(since, defence->Timestamp);
    if (turn.Now - since < TimeSpan::FromHours(hours))
        return false;

    // With a seed of the run's, what falls is drawn from it, the account and the raids that it has logged, so that a
    // test knows it whatever else the server has drawn meanwhile.
    std::optional<ScopedRandom> draws;
    if (turn.Options().Seed)
        draws.emplace(*turn.Options().Seed ^
                      static_cast<uint64_t>(static_cast<uint32_t>(turn.Me().Uid())) * 0x9E3779B97F4A7C15ull ^
                      static_cast<uint64_t>(NextFlight(logs)) * 0xC2B2AE3D27D4EB4Full);
    const int32_t stages = std::min(Mechanics().MaxStageCount, 16);
    const int32_t destroyed = DrawnDestruction(standing, stages);
    const std::string_view name = Rivals::Names[Random::Current().Range(0, static_cast<int>(std::size(Rivals::Names)))];
    draws.reset();
    Raid(turn, destroyed, Rivals::Find(turn, name));
    return true;
}

void RaiseShield(Turn& turn, TimeSpan lasting) {
    ServerData::Player& player = turn.Me().Player();
    player.ShieldTime = TimeUtils::FromUnixTime(TimeUtils::ToUnixTime(turn.Now + lasting));
    CarrierShieldChangedEventResponse shield;
    shield.FinishTime = player.ShieldTime;
    turn.Me().Push(shield);
}

int32_t AllStanding(Turn& turn) {
    uint32_t bits = 0;
    const ServerData& model = turn.Me().Model();
    if (model.carrier)
        for (const server_data::PlatformItem& platform : OrEmpty(model.carrier->inventory))
            if (platform.position >= 0 && platform.position < std::min(Mechanics().MaxStageCount, 16))
                bits |= 3u << (2 * platform.position);
    return static_cast<int32_t>(bits);
}

void Collect(Turn& turn) {
    Logs logs = Load(turn);
    for (const Wreckage& wreckage : *logs.Wreckages) {
        const int64_t pay = static_cast<int64_t>(wreckage.Value) * std::max(wreckage.Count, 0);
        if (pay > 0)
            Wallet::Change(turn, wreckage.Currency, static_cast<int32_t>(std::min<int64_t>(pay, INT32_MAX)));
    }
    logs.Wreckages->clear();
    Save(turn, logs);
}

FindCarrierData RaiderOf(Turn& turn, int64_t flightId) {
    const Logs logs = Load(turn);
    const auto found = std::ranges::find_if(
        *logs.Defences, [flightId](const Ptr<PVPDefenceLogMission>& defence) { return defence->FlightId == flightId; });
    Require(found != logs.Defences->end() && (*found)->Enemy.has_value(), "The player has no log of that raid");
    const int32_t raider = (*found)->Enemy->Uid.Id;
    FindCarrierData carrier;
    // A rival stands for a player of about the raided one's strength, whose carrier the matchmaking would have found
    // for it: not its own full carrier, which no one is matched against before its core has grown to it.
    std::optional<CarrierDescriptor> matched;
    if (turn.Store().IsRival(raider))
        matched = Matchmaking::MatchedCarrier(turn);
    carrier.CarrierDescriptor = matched ? *matched : CarrierOf(turn, raider);
    carrier.CarrierOwner = PlayerId(raider);
    const ServerData::PlayerData profile = ProfileOf(turn, raider);
    carrier.NickName = profile.Nickname;
    carrier.Avatar = profile.Avatar;
    carrier.Country = profile.Country;
    carrier.CarrierRating = profile.CarrierRating;
    carrier.ExpireTime = TimeUtils::ToUnixTime((*found)->MaxRevengeTime);
    // What the revenge yields, as its briefing shows it: so many coins a stage, all of them for every stage destroyed.
    carrier.Gold = RobbedCoinsPerStage * static_cast<int32_t>(carrier.CarrierDescriptor->Platforms->size());
    return carrier;
}

FindCarrierData RevengeTarget(Turn& turn, int64_t flightId) {
    const FindCarrierData raider = RaiderOf(turn, flightId);
    Require(TimeUtils::ToUnixTime(turn.Now) < raider.ExpireTime, "The revenge is over");
    const Logs logs = Load(turn);
    for (const Ptr<PVPDefenceLogMission>& defence : *logs.Defences)
        if (defence->FlightId == flightId)
            Require(!defence->Revenged && !defence->RevengeResult, "The raid has been avenged");
    return raider;
}

void RevengeFlown(Turn& turn, int64_t flightId) {
    Logs logs = Load(turn);
    for (const Ptr<PVPDefenceLogMission>& defence : *logs.Defences)
        if (defence->FlightId == flightId)
            defence->Revenged = true;
    Save(turn, logs);
}

AccountStore::RaidFlight FlightAgainst(uint64_t flight, const FindCarrierData& carrier, int64_t revengeOf) {
    return {.Flight = flight,
            .Target = carrier.CarrierOwner.Id,
            .RevengeOf = revengeOf,
            .Gold = carrier.Gold,
            .TechPoints = carrier.TechPoint,
            .Stages = carrier.CarrierDescriptor
                          ? static_cast<int32_t>(OrEmpty(carrier.CarrierDescriptor->Platforms).size())
                          : 0};
}

int32_t Finish(Turn& turn, const AccountStore::RaidFlight& raid, const MissionResultData& result,
               std::vector<Ptr<RewardResponse>>& rewards) {
    const Reported reported = StagesOf(result);
    const int32_t stages = reported.Stages;
    const int32_t destroyed = reported.Destroyed;
    const PlatformDestroyedInfo platforms(static_cast<int32_t>(reported.Bits));
    // A found carrier yields its gold and tech points over its own stages, however few the report names; a revenge's
    // carrier names so many coins a stage, and one that names none pays that too.
    const bool named = raid.Gold > 0 || raid.TechPoints > 0;
    const int64_t over = std::max(stages, raid.Stages);
    const auto share = [&](int32_t whole) {
        return over > 0 ? static_cast<int32_t>(static_cast<int64_t>(std::max(whole, 0)) * destroyed / over) : 0;
    };
    const int32_t loot = named ? share(raid.Gold) : RobbedCoinsPerStage * destroyed;
    const int32_t techPoints = named ? share(raid.TechPoints) : 0;
    const auto pay = [&](ResourceId currency, int32_t amount) {
        if (amount <= 0 || !currency.Valid())
            return;
        Wallet::Change(turn, currency, amount);
        auto reward = Make<CurrencyRewardResponse>();
        reward->Config = currency;
        reward->Delta = amount;
        rewards.push_back(reward);
    };
    pay(Coins(), loot);
    pay(ResourceId(MechanicConfig::Instance()->TechnologyUpgradeCurrency.Id()), techPoints);
    const DateTime now = TimeUtils::FromUnixTime(TimeUtils::ToUnixTime(turn.Now));

    const Robbed robbed{.At = now, .Platforms = platforms, .Gold = loot, .TechPoints = techPoints};
    LogForTheRaider(turn, raid, robbed);
    // The target sees the raid in its logs at its next login. A generated player has no account to keep logs in.
    if (raid.Target > 0)
        LogForTheTarget(turn, raid, robbed);
    return loot;
}

namespace {

// A rival's raid on a player who has been away comes before the summary, which then holds it: the client adds a
// wreckage that it hears of to those that it has, and takes the summary's in their place.
const FollowUp rivalRaid("rival raids", 990, {Moment::FreshStart},
                         [](Turn& turn, const Occasion&) { (void)RaidByRival(turn); });
// A fresh mirror's summary of the raids, which its model does not hold.
const FollowUp followUp("raids", 1000, {Moment::FreshStart}, [](Turn& turn, const Occasion&) { PushSummary(turn); });

} // namespace
} // namespace corvane::Raids
