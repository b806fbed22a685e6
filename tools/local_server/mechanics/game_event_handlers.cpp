// Game events that the server switches on once a period, and the dice boards.

#include "base/math/random.h"
#include "game/ground/connection/events/progress_events.h"
#include "game/ground/connection/requests/economy_requests.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/model/mechanics/game_board/game_board_config.h"
#include "game/model/mechanics/game_events/game_event_config.h"
#include "game/model/mechanics/rules/rule_data.h"
#include "local_server/core/event_grants.h"
#include "local_server/core/handlers.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/mechanics/rule_intervals.h"

#include <optional>

namespace corvane {
namespace {

// Whole seconds, as the wire carries them, so that the client sees the time that is stored.
DateTime Stored(DateTime time) {
    return TimeUtils::FromUnixTime(TimeUtils::ToUnixTime(time));
}

void PlanGrants(EventGrants& grants, const ActivatedGameEventConfig& config) {
    if (const auto* sync = dynamic_cast<const SyncGameEventConfig*>(&config)) {
        grants.AddRewards(sync->ActivationRewards);
        for (const CurrencyValue& value : sync->Currencies)
            grants.AddSetting(value);
    } else if (const auto* ui = dynamic_cast<const UiSyncGameEventConfig*>(&config)) {
        for (const ItemConfigLink& item : ui->ItemsToRemove)
            grants.AddItemRemoval(item);
        grants.AddRewards(ui->ActivationRewards);
        for (const CurrencyValue& value : ui->Currencies)
            grants.AddSetting(value);
    } else if (const auto* tournament = dynamic_cast<const TournamentGameEventConfig*>(&config)) {
        for (const LimitConfigLinkSafe& limit : tournament->LimitsToReset)
            grants.AddLimitReset(limit);
        for (const CurrencyConfigLinkSafe& currency : tournament->CurrenciesToReset)
            grants.AddRemoval(currency);
    } else if (const auto* patrol = dynamic_cast<const PatrolGameEventConfig*>(&config)) {
        for (const ItemConfigLinkSafe& item : patrol->ItemsToRemove)
            grants.AddItemRemoval(item);
        for (const CurrencyConfigLinkSafe& currency : patrol->CurrenciesToRemove)
            grants.AddRemoval(currency);
        grants.AddRewards(patrol->ActivationRewards);
        for (const LimitConfigLinkSafe& limit : patrol->LimitsToReset)
            grants.AddLimitReset(limit);
    } else if (const auto* dedurazud = dynamic_cast<const DedurazudGameEventConfig*>(&config)) {
        for (const CurrencyConfigLinkSafe& currency : dedurazud->CurrenciesToRemove)
            grants.AddRemoval(currency);
        grants.AddRewards(dedurazud->ActivationRewards);
    } else if (const auto* universal = dynamic_cast<const UniversalGameEventConfig*>(&config)) {
        for (const CurrencyConfigLinkSafe& currency : universal->CurrenciesToRemove)
            grants.AddRemoval(currency);
        grants.AddRewards(universal->ActivationRewards);
    } else if (const auto* spent = dynamic_cast<const GameSpentEventConfig*>(&config)) {
        grants.AddRewards(spent->ActivationRewards);
    }
}

// Once for each active interval: a repeat in the same interval changes nothing.
void ActivateSyncGameEvent(Turn& turn, const ActivateSyncGameEventRequest& request, ActivateSyncGameEventResponse&) {
    const Ptr<ActivatedGameEventConfig> config = ResourceSystem::Load<ActivatedGameEventConfig>(request.EventResId);
    Require(config != nullptr, "There is no such game event");
    const std::optional<DateTimeInterval> active = ActiveInterval(turn, config->ActiveRule);
    Require(active.has_value() && active->Start <= turn.Now && turn.Now <= active->End, "The game event is not active");
    auto& records = turn.Me().Model().syncGameEvents ? *turn.Me().Model().syncGameEvents
                                                     : turn.Me().Model().syncGameEvents.emplace();
    auto stored = std::ranges::find(records, request.EventResId.Id, &ServerData::SyncGameEvent::eventResId);
    if (stored != records.end() && active->Start <= stored->activationTime && stored->activationTime <= active->End)
        return;
    if (stored == records.end())
        stored = records.insert(records.end(), {.eventResId = request.EventResId.Id});
    stored->activationTime = Stored(turn.Now);

    EventGrants grants(turn);
    PlanGrants(grants, *config);
    // Screens that wait for the activation stop at the event's first change, so it goes out before the grants.
    SyncGameEventActivatedEventResponse activated;
    activated.GameEvent = *stored;
    activated.rewardResponse = grants.Responses();
    turn.Me().Push(activated);
    grants.Apply();
}

ServerData::PlayerGameBoard& BoardOf(Turn& turn, ResourceId config, DateTime runStart) {
    auto& boards =
        turn.Me().Model().gameBoards ? *turn.Me().Model().gameBoards : turn.Me().Model().gameBoards.emplace();
    auto found = std::ranges::find(boards, config, &ServerData::PlayerGameBoard::Config);
    if (found == boards.end())
        found = boards.insert(boards.end(), {.Config = config});
    // A track of an earlier run of the event is over.
    if (found->Created < runStart || !found->Track) {
        found->Created = Stored(turn.Now);
        found->Track = std::vector<int32_t>();
    }
    return *found;
}

int32_t LastNumber(const GameBoardConfig& config) {
    int32_t last = 0;
    for (const Ptr<GameBoardPoint>& point : config.Points)
        if (point)
            last = std::max<int32_t>(last, point->Number);
    return last;
}

// The die of the lap that the token is on: the first that is used up to it, or else the last.
const GameCube& CubeOf(const GameBoardConfig& config, int32_t lap) {
    Require(!config.Cube.empty() && config.Cube.back(), "The board has no die");
    for (const Ptr<GameCube>& cube : config.Cube)
        if (cube && lap <= cube->cycleTo)
            return *cube;
    return *config.Cube.back();
}

void RollGameBoard(Turn& turn, const RollGameBoardRequest& request, RollGameBoardResponse& answer) {
    const Ptr<GameBoardConfig> config = ResourceSystem::Load<GameBoardConfig>(request.config);
    Require(config != nullptr, "There is no such game board");
    const std::optional<DateTimeInterval> active = ActiveInterval(turn, config->Rule);
    Require(active.has_value(), "The game board is not open");
    Require(request.priceIndex >= 0 && request.priceIndex < std::ssize(config->Price) &&
                config->Price[request.priceIndex],
            "There is no such price");
    const ShopItemConfigPrice& price = *config->Price[request.priceIndex];
    Require(static_cast<bool>(price.CurrencyConfig), "The local server takes prices in currencies only");
    const int32_t last = LastNumber(*config);
    Require(last > 0, "The board has no points");

    ServerData::PlayerGameBoard& board = BoardOf(turn, request.config, active->Start);
    std::vector<int32_t>& track = board.Track.value();
    // A lap ends where the token passes the last point, which a jump back along the track does not.
    int32_t lap = 0;
    for (size_t i = 1; i < track.size(); ++i) {
        const Ptr<GameBoardPoint> before = config->Point(track[i - 1]);
        // A MoveToNumber of 0 is no jump: a drop to 0 is the end of a lap.
        lap += track[i] < track[i - 1] && !(before && before->MoveToNumber != 0 && before->MoveToNumber == track[i]);
    }
    const GameCube& cube = CubeOf(*config, lap);
    Require(!cube.Faces.empty(), "The die has no faces");
    Wallet::Change(turn, price.CurrencyConfig, -price.Value);

    // With a seed of the run's, the die is drawn from it, the account, the board and the cells walked this run, so
    // that the same rolls show the same faces whatever else the server has drawn meanwhile.
    std::optional<ScopedRandom> die;
    if (turn.Options().Seed)
        die.emplace(*turn.Options().Seed ^
                    static_cast<uint64_t>(static_cast<uint32_t>(turn.Me().Uid())) * 0x9E3779B97F4A7C15ull ^
                    static_cast<uint64_t>(request.config.Id) * 0xC2B2AE3D27D4EB4Full ^
                    static_cast<uint64_t>(track.size() + 1) * 0x165667B19E3779F9ull);
    const int32_t steps = cube.Faces[Random::Current().Range(0, static_cast<int>(cube.Faces.size()))];
    die.reset();
    const int32_t from = track.empty() ? 0 : track.back();
    answer.CubeNumber = steps;
    answer.Results.emplace();
    const auto land = [&](int32_t number) {
        const Ptr<GameBoardPoint> point = config->Point(number);
        track.push_back(number);
        EventGrants pointGrants(turn);
        if (point)
            pointGrants.AddRewards(point->Rewards);
        answer.Results->push_back({.Number = number, .Results = pointGrants.Responses()});
        pointGrants.Apply();
        return point;
    };
    // Whatever reaches or passes the last point stops there, and the lap ends with a jump to the start, 0, reported
    // as [last, 0]: the board walks a lower cell backwards, so a lap reported as a lower cell would be walked back.
    // A token left on the last point by an older track only makes the jump, so that the point pays once.
    if (from + steps >= last) {
        if (from < last)
            land(last);
        land(0);
    } else {
        const int32_t number = std::max(from + steps, 1);
        const Ptr<GameBoardPoint> point = land(number);
        // One jump at most, so that two points that lead to each other cannot loop.
        if (point && point->MoveToNumber != 0 && point->MoveToNumber != number && config->Point(point->MoveToNumber)) {
            land(point->MoveToNumber);
            if (point->MoveToNumber >= last)
                land(0);
        }
    }
    GameBoardChangedEventResponse changed;
    changed.Data = board;
    turn.Me().Push(changed);
}

const Handlers handlers(ActivateSyncGameEvent, RollGameBoard);

} // namespace
} // namespace corvane
