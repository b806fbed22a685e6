/*
 * Hands out limits by config id, making each one on first request and keeping it until shutdown. A
 * new limit is filled from the server's record; when the server's list lacks one, it gets defaults
 * from its config and a timer that refills it once at expiry. Pushed changes also go through
 * GetOrCreate, then cancel that timer and overwrite the limit. The change signal of each limit is
 * passed on through the manager's ChangeEvent.
 */
#include "game/model/economy/limits/limit_manager.h"

#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/events/economy_events.h"
#include "game/ground/connection/session/i_server_manager.h"

namespace corvane {
namespace {

const ServerData::Limit* FindRecord(const ServerData& data, ConfigId<LimitConfig> id) {
    for (const ServerData::Limit& record : OrEmpty(data.limits))
        if (record.config == ResourceId(id))
            return &record;
    return nullptr;
}

// The ends of the date range mean "already over" and "never", and stay so in every clock.
DateTime Shift(DateTime time, TimeSpan offset) {
    if (time == DateTime::MinValue || time == DateTime::MaxValue)
        return time;
    // The clamp comes after the sum, so a time near either end stops there instead of leaving the
    // date range.
    const int64_t ticks = std::clamp(time.Ticks() + offset.Ticks(), int64_t{0}, DateTime::MaxTicks);
    return DateTime(ticks, time.Kind());
}

} // namespace

void LimitManager::Declare(Dependencies& needs) {
    needs.Inject(_serverManager, "_serverManager");
    needs.Inject(_timeManager, "_timeManager");
}

void LimitManager::Init(IContainer&, Action ready) {
    _events = _serverManager->AddEventListener<LimitChangedEventResponse>(
        {this, [this](const LimitChangedEventResponse& event) { OnLimitChanged(event); }});
    ready();
}

void LimitManager::OnShutdown() {
    ChangeEvent.Clear();
    // The listener goes before the containers, so no push can make a limit again after they are
    // emptied.
    _events.Dispose();
    _limits.clear();
    _byConfig.clear();
    for (auto& [limit, token] : _tokens)
        token.Dispose();
    _tokens.clear();
}

Ptr<LimitData> LimitManager::Find(ConfigId<LimitConfig> id) const {
    const auto found = _byConfig.find(id);
    return found == _byConfig.end() ? nullptr : found->second;
}

Ptr<ILimitData> LimitManager::Limit(ConfigId<LimitConfig> id) {
    return GetOrCreate(id);
}

Ptr<LimitData> LimitManager::GetOrCreate(ConfigId<LimitConfig> id) {
    const Ptr<LimitConfig> config = id.Load();
    if (!config || !config->Enabled)
        return nullptr;
    if (Ptr<LimitData> existing = Find(id))
        return existing;
    // Nothing is stored on this path, so a later call tries again.
    const Ptr<const ServerData> data = _serverManager->Data();
    if (!data)
        return nullptr;
    const auto limit = Make<LimitData>(config, _timeManager);
    // A missing list is not an empty one: without it the limit stays as constructed and no reset
    // is armed.
    if (data->limits) {
        if (const ServerData::Limit* record = FindRecord(*data, id)) {
            limit->SetData(*record);
        } else {
            SetDefaultLimitData(*limit);
            ArmReset(limit);
        }
    }
    // Subscribed after the fill and announced once stored: a listener that asks for the same id
    // during ChangeEvent finds this limit and does not make a second.
    limit->ChangeEvent.Add(this, [this](const ILimitData& changed) { ChangeEvent(changed); });
    _byConfig[id] = limit;
    _limits.push_back(limit);
    ChangeEvent(*limit);
    return limit;
}

void LimitManager::SetDefaultLimitData(LimitData& limit) {
    DateTime now = _timeManager->SystemTimeUTC();
    const bool local = limit.Config()->UseLocalTime;
    const TimeSpan offset = _timeManager->CurrentLocalTimeOffset() + _timeManager->RandomLocalTimeOffset();
    if (local)
        now = Shift(now, offset);
    // With UseLocalTime the config reckons in the shifted clock. At 22:00 UTC and a total offset
    // of +3 h it is given 01:00 of the next day; if it answers with the following midnight, the
    // limit gets 21:00 UTC.
    DateTime expire = limit.Config()->GetDefaultExpire(now);
    if (local)
        expire = Shift(expire, TimeSpan::Zero - offset);
    limit.SetDefaultData(expire);
}

// Fires once; the next reset comes from the server.
void LimitManager::ArmReset(const Ptr<LimitData>& limit) {
    const DateTime expire = limit->ExpireDate();
    if (expire <= _timeManager->SystemTimeUTC() || expire == DateTime::MaxValue)
        return;
    // The raw pointer is only a map key and is not dereferenced; the weak reference tells whether
    // the limit still lives.
    const LimitData* key = limit.Get();
    _tokens[key] =
        _timeManager->AddTimer(expire, Action{this, [this, key, weak = Ref<LimitData>(limit)] {
                                                  if (auto found = _tokens.find(key); found != _tokens.end()) {
                                                      found->second.Dispose();
                                                      _tokens.erase(found);
                                                  }
                                                  if (const Ptr<LimitData> target = weak.Lock())
                                                      SetDefaultLimitData(*target);
                                              }});
}

bool LimitManager::Available(ConfigId<LimitConfig> id) {
    if (id.Id == 0)
        return true;
    return Available(GetOrCreate(id).Get());
}

bool LimitManager::Check(const LimitCondition* condition) {
    if (!condition)
        return true;
    const bool available = Available(condition->LimitConfig.Id());
    if (condition->OnlyAvailable)
        return available != condition->Not;
    // Each exit below compares a plain result with Not: an unavailable limit fails here, so with
    // Not set the answer is true.
    if (condition->NeedAvailable && !available)
        return condition->Not;
    const Ptr<LimitData> limit = GetOrCreate(condition->LimitConfig.Id());
    if (!limit)
        return condition->Not;
    return limit->Check(condition->EqualType, condition->Value) != condition->Not;
}

void LimitManager::OnLimitChanged(const LimitChangedEventResponse& event) {
    if (!event.Data)
        return;
    // May make the limit and arm its reset, so the cancelling below has to come after this call.
    const Ptr<LimitData> limit = GetOrCreate(ConfigId<LimitConfig>(event.Data->config.Id));
    if (!limit)
        return;
    // A server record rules from now on: the local reset must not wipe it later.
    if (auto found = _tokens.find(limit.Get()); found != _tokens.end()) {
        found->second.Dispose();
        _tokens.erase(found);
    }
    limit->SetData(*event.Data);
}

} // namespace corvane
