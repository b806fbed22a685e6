/*
 * Answers questions about the butler by combining the currency generator's stop time, the last
 * core reward time and the system clock, without storing any of them. Collection asks the server,
 * completes the returned rewards from the change in the laboratory balance, and archives them in
 * local storage under the current day. The archive and the box timer are read back from that same
 * storage.
 */
#include "game/model/economy/bonuses/butler_manager.h"

#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/requests/economy_requests.h"
#include "game/ground/connection/responses/economy_responses.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/economy/bonuses/butler_storage.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/player/i_player_manager.h"

#include <cmath>

namespace corvane {

void ButlerManager::Declare(Dependencies& needs) {
    needs.Inject(_currencyManager, "_currencyManager");
    needs.Inject(_timeManager, "_timeManager");
    needs.Inject(_playerManager, "_playerManager");
    needs.Inject(_connectionManager, "_connectionManager");
}

DateTime ButlerManager::StopTime() const {
    return _currencyManager->GeneratorStopTime(ButlerManagerConfig::Instance()->Currency.Id());
}

// Needs both the condition, where a missing one counts as met, and a stop time still ahead; at the
// exact stop time the butler is no longer active.
bool ButlerManager::Active() const {
    const Ptr<ButlerManagerConfig> config = ButlerManagerConfig::Instance();
    const bool available = !config->AvailableCondition || config->AvailableCondition->Check();
    return available && _timeManager->SystemTimeUTC() < StopTime();
}

// Counts whole periods up to now or the stop time, whichever is earlier. With a last reward at
// 10:00, a stop at 12:15, a time of 13:30 and a timeout of 3600, the span is 8100 seconds and the
// result is 2.
int32_t ButlerManager::BoxesBetween(DateTime lastCoreReward, DateTime now, DateTime stop, int32_t timeout) {
    // Guards the division below against a zero timeout.
    if (timeout <= 0)
        return 0;
    const DateTime end = std::min(now, stop);
    // The span is negative when the butler stopped before the last core reward; it then counts as
    // zero boxes.
    const double seconds = std::max(0.0, std::floor((end - lastCoreReward).TotalSeconds()));
    return static_cast<int32_t>(static_cast<int64_t>(seconds) / timeout);
}

int32_t ButlerManager::RewardCount() const {
    return BoxesBetween(_playerManager->LastCoreRewardTime(), _timeManager->SystemTimeUTC(), StopTime(),
                        CarrierMechanicsConfig::Instance()->RewardGenerateTimeout);
}

int32_t ButlerManager::CurrencyValue() const {
    const Ptr<ICurrencyData> currency = _currencyManager->Currency(ButlerManagerConfig::Instance()->Currency.Id());
    return currency ? currency->Value() : 0;
}

// Returns the current value and fills both outputs, so a caller gets all three from one lookup.
// All are zero when the currency is not found.
int32_t ButlerManager::CalcCurrencyProgress(int32_t& prev, int32_t& limit) const {
    const Ptr<ICurrencyData> currency = _currencyManager->Currency(ButlerManagerConfig::Instance()->Currency.Id());
    prev = currency ? currency->PrevValue() : 0;
    limit = currency ? currency->Limit() : 0;
    return currency ? currency->Value() : 0;
}

int32_t ButlerManager::PlayerId() const {
    return _connectionManager->Uid().Id;
}

void ButlerManager::Collect(Callback<void(const RewardResultBase::List&)> callback) {
    const ConfigId<CurrencyConfig> lab = MechanicConfig::Instance()->TechnologyUpgradeCurrency.Id();
    // Taken before the request is sent, so the handler can measure how much the collection raised
    // the balance.
    const int32_t before = _currencyManager->Count(lab);
    auto request = Make<CollectButlerRewardRequest>(CollectButlerRewardRequest::Reply(
        this, [this, callback, lab, before](const Ptr<CollectButlerRewardResponse>& answer) {
            // A null callback ends the handler here, before anything is archived.
            if (!callback)
                return;
            RewardResultBase::List results;
            if (answer && answer->Status == StatusCode::Ok) {
                results = RewardResultBase::RewardResponseToRewardResultBase(answer->Rewards, true, 0);
                // The answer may list some of the rise already; only the rest is added.
                int32_t listed = 0;
                for (const Ptr<RewardResultBase>& result : results)
                    if (const auto currency = result.As<RewardResultCurrency>(); currency && currency->Config == lab)
                        listed += currency->Value;
                // With 100 before, 150 now and 30 already listed, 20 is added as an extra result.
                // This relies on the balance being updated by the time the handler runs; a result
                // of zero or less adds nothing.
                const int32_t rest = _currencyManager->Count(lab) - before - listed;
                if (rest > 0)
                    results.push_back(Make<RewardResultCurrency>(lab, rest, std::vector<ConfigId<IRewardObject>>()));
                if (!results.empty())
                    ButlerStorage::AddRewards(PlayerId(), _timeManager->SystemTimeToday(), results);
            }
            callback(results);
        }));
    request->SkipRequestError = true;
    _connectionManager->SendRequest(request);
}

bool ButlerManager::ArchiveIsEmpty() const {
    return ButlerStorage::IsEmpty(PlayerId());
}

// Despite being const, a true answer writes the time to local storage, so asking twice in a row
// gives true and then false. Exactly one timeout after the last box is still too early.
bool ButlerManager::CanShowBox() const {
    const DateTime now = _timeManager->SystemTimeUTC();
    const int32_t timeout = CarrierMechanicsConfig::Instance()->RewardGenerateTimeout;
    if (now - ButlerStorage::BoxTime() <= TimeSpan::FromSeconds(timeout))
        return false;
    ButlerStorage::SetBoxTime(now);
    return true;
}

std::vector<ButlerManager::RewardGroup> ButlerManager::Archive() const {
    std::vector<RewardGroup> groups;
    // The groups come back by value and live until the loop ends, so their rewards can be moved
    // out without touching the storage.
    for (auto& [date, rewards] : ButlerStorage::GetRewards(PlayerId()))
        groups.push_back({date, std::move(rewards)});
    return groups;
}

} // namespace corvane
