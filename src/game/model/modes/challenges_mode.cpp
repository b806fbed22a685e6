/*
 * Runs the challenges mode, whose slots each pair a mission point with a ship for the current day
 * and for the next. The data asks the server for the slots on construction, stores the answer in
 * OnInfo and sets a timer there that asks again after the expiry. Rank limits come from the config
 * entry with the same index as the slot, so most queries go through SlotAt and ParamAt. A reroll
 * rewrites the slots of one of the two days in place. Until the first answer there are no slots,
 * and the queries by slot return null or -1.
 */
#include "game/model/modes/challenges_mode.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "base/math/random.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/requests/mode_requests.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/periods/generated_period.h"
#include "game/model/modes/challenge_briefing_parameters.h"
#include "game/model/modes/mode_manager_config.h"
#include "game/model/modes/mode_point_data.h"

#include <algorithm>

namespace corvane {

void ChallengesModeConfig::ChallengePointParam::Describe(Fields<ChallengePointParam>& f) {
    f("ComplexityFrom", &ChallengePointParam::ComplexityFrom);
    f("ComplexityTo", &ChallengePointParam::ComplexityTo);
    f("Ships", &ChallengePointParam::Ships);
    f("FreeRerollShipDayLimit", &ChallengePointParam::FreeRerollShipDayLimit);
}

// The lowest rank of a window of RankRange ranks that ends at ComplexityTo, cut off at 0. With
// ComplexityTo 5 and RankRange 3 it is 5 - 2 = 3; with ComplexityTo 1 it would be -1 and becomes
// 0.
Rank ChallengesModeConfig::ChallengePointParam::MinRank() const {
    return static_cast<Rank>(std::max(0, static_cast<int32_t>(ComplexityTo) - (RankRange - 1)));
}

void ChallengesModeConfig::Describe(Fields<ChallengesModeConfig>& f) {
    f.With(ConfigTypeId{4120});
    f.Base<MultiplyPointMode>();
    f("Slots", &ChallengesModeConfig::Slots);
    f("RankRange", &ChallengesModeConfig::RankRange);
}

// Goes through the factory because the data needs services that a config does not hold. The
// factory has to be in the container before this is called.
Ptr<IModeData> ChallengesModeConfig::CreateModeData() {
    return AppContainerHolder::Get<ChallengesModeFactory>()->Create(Ptr<ChallengesModeConfig>(this));
}

void ChallengesModeFactory::Declare(Dependencies& needs) {
    needs.Inject(_connectionManager, "_connectionManager");
    needs.Inject(_timeManager, "_timeManager");
    needs.Inject(_shipManager, "_shipManager");
}

Ptr<IModeData> ChallengesModeFactory::Create(Ptr<ChallengesModeConfig> mode) const {
    // The mode itself gets an infinite period; the daily change follows the expiry times that the
    // server sends.
    return Make<ChallengesModeData>(_connectionManager, _timeManager, _shipManager, std::move(mode),
                                    Make<InfinityGeneratedPeriod>());
}

ChallengesModeData::ChallengesModeData(Ref<IConnectionManager> connectionManager, Ref<ITimeManager> timeManager,
                                       Ref<IShipManager> shipManager, Ptr<ChallengesModeConfig> config,
                                       Ptr<IGeneratedPeriod> generatedPeriod)
    : MapModeData<ChallengesModeConfig>(std::move(config), std::move(generatedPeriod)),
      _connectionManager(std::move(connectionManager)),
      _timeManager(std::move(timeManager)),
      _shipManager(std::move(shipManager)),
      _currentExpireTime(DateTime::MinValue),
      _nextExpireTime(DateTime::MinValue),
      _refreshDelay(Random::Current().NextUInt64()) {
    // Comes last, when the services that the request and its reply use are already in place.
    UpdatePoints();
}

bool ChallengesModeData::NextDay() const {
    return _timeManager->SystemTimeUTC() > _currentExpireTime;
}

// The end of the day that is running: the current expiry while it lies ahead, then the one a day
// later. This bridges the gap between the expiry and the delayed refresh.
DateTime ChallengesModeData::ExpireTime() const {
    return _timeManager->SystemTimeUTC() < _currentExpireTime ? _currentExpireTime : _nextExpireTime;
}

TimeSpan ChallengesModeData::TimeToReset() const {
    // The clock is read once, so the choice of expiry and the subtraction use the same moment.
    const DateTime now = _timeManager->SystemTimeUTC();
    return (now < _currentExpireTime ? _currentExpireTime : _nextExpireTime) - now;
}

// Counts slots, not points: a slot whose point is not among the mode's points, or has no result
// yet, adds nothing.
int32_t ChallengesModeData::Completed() const {
    int32_t completed = 0;
    for (const Slot& slot : _slots) {
        const int32_t number = PointOf(slot);
        const auto found = std::ranges::find_if(
            Points(), [&](const Ptr<ModePointData>& point) { return point && point->Number() == number; });
        if (found != Points().end() && (*found)->ComplexityResult() != MissionComplexity::None)
            ++completed;
    }
    return completed;
}

// Null for an index out of range. The pointer leads into _slots, so it must not be kept across
// OnInfo, which rebuilds the list.
const ChallengesModeData::Slot* ChallengesModeData::SlotAt(int32_t slotIndex) const {
    return slotIndex >= 0 && slotIndex < SlotCount() ? &_slots[static_cast<size_t>(slotIndex)] : nullptr;
}

// Needs both a slot from the server and a config entry at that index. With three slots and four
// entries, index 3 gives null. A non-null result thus proves that SlotAt is non-null as well, and
// callers rely on that.
const ChallengesModeConfig::ChallengePointParam* ChallengesModeData::ParamAt(int32_t slotIndex) const {
    const auto& params = OrEmpty(TypedConfig().Slots);
    if (!SlotAt(slotIndex) || slotIndex >= std::ssize(params))
        return nullptr;
    return params[static_cast<size_t>(slotIndex)].Get();
}

// The first slot that holds the point wins; -1 means that none does.
int32_t ChallengesModeData::SlotOfPoint(int32_t number) const {
    for (int32_t index = 0; index < SlotCount(); ++index)
        if (PointOf(_slots[static_cast<size_t>(index)]) == number)
            return index;
    return -1;
}

Rank ChallengesModeData::PlayerRank(ConfigId<ShipConfig> ship) const {
    return _shipManager ? _shipManager->GetRank(ship) : Rank::None;
}

Ptr<ModePointData> ChallengesModeData::GetPointBySlot(int32_t slotIndex) const {
    const Slot* slot = SlotAt(slotIndex);
    if (!slot)
        return nullptr;
    const int32_t number = PointOf(*slot);
    for (const Ptr<ModePointData>& point : Points())
        if (point && point->Number() == number)
            return point;
    return nullptr;
}

Ptr<ShipConfig> ChallengesModeData::GetShipForSlot(int32_t slotIndex) const {
    const Slot* slot = SlotAt(slotIndex);
    return slot ? ShipOf(*slot).Load() : nullptr;
}

// The highest rank at which the player can fly the slot's ship, or -1 if the ship is below the
// minimum. With a window of 3 to 5, rank 2 gives -1, rank 4 gives 4 and rank 7 gives 5.
int32_t ChallengesModeData::GetMaxAvailableRankForSlot(int32_t slotIndex) const {
    const auto* param = ParamAt(slotIndex);
    if (!param)
        return -1;
    // SlotAt can be dereferenced here because ParamAt has already found the slot.
    const int32_t rank = static_cast<int32_t>(PlayerRank(ShipOf(*SlotAt(slotIndex))));
    if (rank < static_cast<int32_t>(param->MinRank()))
        return -1;
    return std::min(rank, static_cast<int32_t>(param->MaxRank()));
}

int32_t ChallengesModeData::GetMinRankForSlot(int32_t slotIndex) const {
    const auto* param = ParamAt(slotIndex);
    return param ? static_cast<int32_t>(param->MinRank()) : -1;
}

int32_t ChallengesModeData::GetMaxRankForSlot(int32_t slotIndex) const {
    const auto* param = ParamAt(slotIndex);
    return param ? static_cast<int32_t>(param->ComplexityTo) : -1;
}

Ptr<LimitConfig> ChallengesModeData::FreeRerollShipLimit(int32_t slotIndex) const {
    const auto* param = ParamAt(slotIndex);
    return param ? param->FreeRerollShipDayLimit.Load() : nullptr;
}

// True once one owned ship reaches the slot's minimum rank and sits in no slot. The slot's present
// ship counts as taken, so it cannot be its own replacement.
bool ChallengesModeData::CanReroll(int32_t slotIndex) const {
    if (!_shipManager)
        return false;
    const int32_t minRank = GetMinRankForSlot(slotIndex);
    for (const Ptr<ShipData>& ship : _shipManager->OwnedShips()) {
        if (!ship || static_cast<int32_t>(ship->Rank()) < minRank)
            continue;
        const ConfigId<ShipConfig> id(ship->Config);
        if (std::ranges::none_of(_slots, [&](const Slot& slot) { return ShipOf(slot) == id; }))
            return true;
    }
    return false;
}

// Adds the rank of the slot's ship to the base class's lock. If the base already locks the point,
// its answer stands and nothing below runs.
bool ChallengesModeData::IsLockedByShip(const ModePointData* point, MissionComplexity complexity, ShipConfigLink* ship,
                                        Rank* rank) const {
    if (ModeDataBase::IsLockedByShip(point, complexity, ship, rank))
        return true;
    const int32_t index = SlotOfPoint(point->Number());
    const auto* param = ParamAt(index);
    // Also catches a point that no slot holds: index is then -1, and this return keeps it from
    // indexing _slots.
    if (!param)
        return false;
    const ConfigId<ShipConfig> slotShip = ShipOf(_slots[static_cast<size_t>(index)]);
    Rank required = Rank::None;
    if (complexity != MissionComplexity::None)
        required = ModeManagerConfig::Instance()->RankOf(complexity);
    // The slot's minimum is a floor under the rank that the complexity asks for. If the complexity
    // needs rank 1 and the minimum is 3, a ship of rank 2 is locked.
    if (static_cast<int32_t>(required) < static_cast<int32_t>(param->MinRank()))
        required = param->MinRank();
    // From here the ship and the required rank are reported even when the result is unlocked.
    if (ship)
        *ship = ShipConfigLink(slotShip);
    if (rank)
        *rank = required;
    return static_cast<int32_t>(PlayerRank(slotShip)) < static_cast<int32_t>(required);
}

// Complexity alone locks nothing here; the rank test in IsLockedByShip takes its place.
bool ChallengesModeData::IsLockedByComplexity(const ModePointData&, MissionComplexity) const {
    return false;
}

void ChallengesModeData::Dispose() {
    MapModeData<ChallengesModeConfig>::Dispose();
    // Drops the pending refresh, whose action would call UpdatePoints on this object.
    _updateToken.Dispose();
}

// The requested complexity is ignored: the briefing is told a slot and no tier. A null point and a
// point outside the slots both end in the log.
void ChallengesModeData::OpenBriefing(const Ptr<ModePointData>& point, MissionComplexity, bool pushCurrentToStack) {
    const int32_t slot = point ? SlotOfPoint(point->Number()) : -1;
    if (slot < 0) {
        Log::Error("[ChallengesModeData] No slot holds the point whose briefing was asked for");
        return;
    }
    const ConfigId<AbstractPresenterConfig> briefing = Config()->BriefingPresenter.Id();
    const Ptr<ChallengeBriefingPresenterParameters> parameters =
        PresenterConfigExtensions::GetParameters<ChallengeBriefingPresenterParameters>(briefing);
    // Set before Open, since the parameters are the way the briefing learns its slot.
    parameters->SlotIndex = slot;
    if (!PresenterConfigExtensions::Open(briefing, parameters, pushCurrentToStack))
        Log::Error("[ChallengesModeData] The challenges name no briefing that opens");
}

void ChallengesModeData::UpdatePoints() {
    // Drops the timer that is still waiting, so that a call made early does not leave two
    // refreshes running. The next one is set in OnInfo.
    _updateToken.Dispose();
    _connectionManager->SendRequest(Make<GetChallengeInfoRequest>(
        GetChallengeInfoRequest::Reply(this, [this](const Ptr<GetChallengeInfoResponse>& response) {
            if (response)
                OnInfo(*response);
        })));
}

void ChallengesModeData::OnInfo(const GetChallengeInfoResponse& response) {
    _slots.clear();
    const auto& current = OrEmpty(response.Response.CurrentList);
    const auto& next = OrEmpty(response.Response.NextList);
    for (size_t index = 0; index < current.size(); ++index) {
        const GetChallengeInfoResponse::Data& today = current[index];
        // A next-day list that is too short repeats today's entry. With three entries today and
        // two for tomorrow, the third slot keeps its point and ship on both days. Surplus next-day
        // entries are dropped.
        const GetChallengeInfoResponse::Data& tomorrow = index < next.size() ? next[index] : today;
        _slots.push_back({.CurrentPoint = static_cast<int32_t>(today.Point),
                          .NextPoint = static_cast<int32_t>(tomorrow.Point),
                          .CurrentShip = ConfigId<ShipConfig>(today.Ship.Id),
                          .NextShip = ConfigId<ShipConfig>(tomorrow.Ship.Id)});
    }
    _currentExpireTime = response.Response.Expire;
    // The server sends one expiry, and the following one is taken to be a day later. Both must be
    // set before ExpireTime is called below.
    _nextExpireTime = _currentExpireTime + TimeSpan::FromDays(1);

    const DateTime now = _timeManager->SystemTimeUTC();
    // The random delay spreads the requests of many clients, which would otherwise arrive together
    // at the expiry. With an expiry at midnight and a delay of 40 seconds, the refresh is due at
    // 00:00:40.
    const TimeSpan delay = TimeSpan::FromSeconds(_refreshDelay.Range(RefreshDelayFrom, RefreshDelayTo + 1));
    DateTime refresh = ExpireTime() + delay;
    // A stale or empty answer would ask again at once, and again after that: count the delay from now instead.
    if (refresh <= now)
        refresh = now + delay;
    _updateToken = _timeManager->AddTimer(refresh, Action(this, [this] { UpdatePoints(); }));
}

// The callback travels inside the reply and runs after a non-null response; without one it is not
// called.
void ChallengesModeData::RerollShip(int32_t slotNumber, std::function<void()> callback) {
    _connectionManager->SendRequest(Make<RerollChallengeShipRequest>(
        slotNumber, RerollChallengeShipRequest::Reply(
                        this, [this, callback = std::move(callback)](const Ptr<RerollChallengeShipResponse>& response) {
                            if (response)
                                OnReroll(*response, callback);
                        })));
}

void ChallengesModeData::OnReroll(const RerollChallengeShipResponse& response, const std::function<void()>& callback) {
    const auto& ships = OrEmpty(response.ShipsList);
    // Entries are matched to slots by index, and the shorter list sets the limit, so a reply
    // cannot add slots.
    for (size_t index = 0; index < ships.size() && index < _slots.size(); ++index) {
        Slot& slot = _slots[index];
        const auto point = static_cast<int32_t>(ships[index].Point);
        const ConfigId<ShipConfig> ship(ships[index].Ship.Id);
        // The reply covers one day; the other day's point and ship stay as they were, as do the
        // expiry times and the timer.
        if (response.NextDay) {
            slot.NextPoint = point;
            slot.NextShip = ship;
        } else {
            slot.CurrentPoint = point;
            slot.CurrentShip = ship;
        }
    }
    // Called after the slots are rewritten, so it can already read the new ship.
    if (callback)
        callback();
}

const Registered<ModeConfig, ChallengesModeConfig, ChallengesModeConfig::ChallengePointParam> registered;

} // namespace corvane
