/*
 * Keeps a player's bonus ships for the universal event, from the draw to the reward. A reroll
 * takes a free use or a payment, draws from the ships that the player owns, and replaces the set
 * stored in the account's record for the mode. The end of a flight later reads that same record,
 * marks one matching ship as used and grants the event's rewards for it. Both push the record to
 * the client after changing it.
 */
#include "local_server/modes/universal_event/universal_event.h"

#include "base/math/random.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/modes/bonus_ships_info_config.h"
#include "game/model/modes/universal_event/universal_event_mode_config.h"
#include "local_server/core/grant.h"
#include "local_server/economy/limits/limits.h"
#include "local_server/economy/shop/prices.h"
#include "local_server/modes/mode_bonus_ships.h"

#include <algorithm>

namespace corvane {
namespace UniversalEvent {
namespace {

bool Owns(Turn& turn, ResourceId ship) {
    return std::ranges::any_of(OrEmpty(turn.Me().Model().items),
                               [&](const ServerData::Item& item) { return item.Config == ship; });
}

// An unset limit counts as having no room, so a free reroll needs at least one configured limit.
bool HasRoom(Turn& turn, const LimitConfigLink& limit) {
    if (!limit)
        return false;
    LimitCondition condition;
    condition.LimitConfig = limit;
    return Limits::Check(turn, &condition);
}

// The ships of the day come from the player's own: PeekCount of each group, without repeats.
std::vector<BonusShipData> Draw(Turn& turn, const UniversalEventModeConfig& mode) {
    std::vector<BonusShipData> drawn;
    const Ptr<BonusShipsInfoConfig> info = mode.RerollBonusShipsInfo.Load();
    Require(info != nullptr, "The universal event has no bonus ships");
    for (const Ptr<BonusShipsInfoConfig::BonusShipsInfo>& group : OrEmpty(info->ShipsInfo)) {
        if (!group)
            continue;
        // Candidates are the group's ships that the player owns and that no earlier group has
        // drawn. A ship listed twice in a group enters once, so it gets no better chance than the
        // others.
        std::vector<ResourceId> choices;
        for (const ShipConfigLinkSafe& link : OrEmpty(group->Ships)) {
            const ResourceId ship(link.Id().Id);
            const bool taken =
                std::ranges::any_of(drawn, [&](const BonusShipData& entry) { return entry.Ship == ship; });
            if (!taken && Owns(turn, ship) && std::ranges::find(choices, ship) == choices.end())
                choices.push_back(ship);
        }
        // Each drawn ship leaves the candidates, so it cannot come up again. The draw stops early
        // when they run out: a PeekCount of 3 with two owned ships gives two.
        for (int32_t i = 0; i < group->PeekCount && !choices.empty(); ++i) {
            const auto at = static_cast<size_t>(Random::Current().Range(0, static_cast<int>(choices.size())));
            drawn.push_back({.Ship = choices[at]});
            choices.erase(choices.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
    return drawn;
}

} // namespace

Ptr<UniversalEventModeConfig> Mode(ResourceId mode) {
    return ResourceSystem::Exists(mode) ? ResourceSystem::Load<UniversalEventModeConfig>(mode) : nullptr;
}

// The id is tried as an event first and only then as a tutorial, whose MainMode leads to the
// event. Any other mode gives null, so callers must check the result.
Ptr<UniversalEventModeConfig> FlownFor(ResourceId mode) {
    if (Ptr<UniversalEventModeConfig> event = Mode(mode))
        return event;
    const Ptr<UniversalEventTutorialModeConfig> tutorial =
        ResourceSystem::Exists(mode) ? ResourceSystem::Load<UniversalEventTutorialModeConfig>(mode) : nullptr;
    return tutorial ? tutorial->MainMode.Load() : nullptr;
}

PointShipsData RerollBonusShips(Turn& turn, const UniversalEventModeConfig& mode, bool free) {
    if (free) {
        // The day limit first, as the briefing reads them.
        const LimitConfigLink& limit = HasRoom(turn, mode.FreeRerollBonusShipDayLimit)
                                           ? mode.FreeRerollBonusShipDayLimit
                                           : mode.FreeRerollBonusShipIntervalLimit;
        // Needed for the fallback: the interval limit was chosen without being checked. With the
        // day limit spent and one interval use left, this passes and only the interval limit is
        // raised.
        Require(HasRoom(turn, limit), "No free reroll is left");
        Limits::Raise(turn, ResourceId(limit.Id().Id), 1);
    } else {
        Require(mode.RerollBonusPrice != nullptr, "The universal event has no reroll price");
        Prices::Pay(turn, *Prices::Real(turn, *mode.RerollBonusPrice, 1), 1);
    }
    // Reached only once the free use or the price has been taken, so a refused reroll leaves the
    // stored set as it was.
    BonusShipsData& record = ModeBonusShips::Record(turn, ResourceId(mode.ConfigId()));
    // The round trip through Unix time drops fractions of a second from the stored time.
    const DateTime now = TimeUtils::FromUnixTime(TimeUtils::ToUnixTime(turn.Now));
    // The whole set is replaced, and the used marks of the old one go with it. All ships sit under
    // point 1, but the end of a flight goes through the items without comparing points, so they
    // count wherever the event is flown.
    record.Data = PointShipsData{.GenerateTime = now,
                                 .Ships = std::vector<PointShipsDataItem>{{.Point = 1, .Ships = Draw(turn, mode)}}};
    ModeBonusShips::Push(turn, record);
    return *record.Data;
}

// Pays for one bonus ship per flight at most. The day is the calendar date of the draw, not a span
// of 24 hours: ships drawn at 23:50 earn nothing for a flight that ends at 00:10.
std::vector<Ptr<RewardResponse>> EndFlight(Turn& turn, const UniversalEventModeConfig& mode,
                                           const MissionResultData& result) {
    std::vector<Ptr<RewardResponse>> rewards;
    BonusShipsData& record = ModeBonusShips::Record(turn, ResourceId(mode.ConfigId()));
    // Only the day's ships count: those of an earlier day are no bonus any more.
    if (!result.IsVictory || !record.Data || record.Data->GenerateTime.Date() != turn.Now.Date())
        return rewards;
    if (!record.Data->Ships)
        return rewards;
    // The entries are taken by reference, so marking a ship below changes the account's record
    // itself. An item without a ship list gets an empty one and is passed over.
    for (PointShipsDataItem& item : *record.Data->Ships)
        for (BonusShipData& bonus : item.Ships ? *item.Ships : item.Ships.emplace()) {
            if (bonus.Used ||
                std::ranges::find(OrEmpty(result.LocalShips), bonus.Ship) == OrEmpty(result.LocalShips).end())
                continue;
            // The mark is set even if the event lists no rewards, and it keeps the ship from
            // earning again until a new draw.
            bonus.Used = true;
            for (const IRewardObjectLink& link : OrEmpty(mode.BonusShipRewards))
                if (const Ptr<IRewardObject> reward = link.Id().Load())
                    std::ranges::move(Grant::Reward(turn, *reward), std::back_inserter(rewards));
            ModeBonusShips::Push(turn, record);
            // Leaving at the first match saves the rest: if two unused bonus ships flew together,
            // the later one in the list can still earn on another flight that day.
            return rewards;
        }
    return rewards;
}

} // namespace UniversalEvent
} // namespace corvane
