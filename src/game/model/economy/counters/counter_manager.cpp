/*
 * Mirrors the server's counters, with one CounterData for each config id. Init fills them from the
 * login data, then a listener applies every later push; both go through GetOrCreate. A caller that
 * asked before the first value arrived therefore holds the same object that the push updates.
 */
#include "game/model/economy/counters/counter_manager.h"

#include "game/ground/app/container/container.h"
#include "game/ground/app/manager_types.h"
#include "game/ground/connection/events/economy_events.h"
#include "game/ground/connection/session/i_server_manager.h"

namespace corvane {

// The value is stored before the event is raised, so listeners read the new one. The event is
// raised even if the number is unchanged.
void CounterData::SetData(const ServerData::Counter& record) {
    _value = record.value;
    ChangeEvent();
}

void CounterManager::Declare(Dependencies& needs) {
    needs.Inject(_serverManager, "_serverManager");
    // The ownership totals of the statistics and the counters of currencies read these.
    needs.Require<IItemManager, ILimitManager, ICurrencyManager>();
}

void CounterManager::Init(IContainer&, Action ready) {
    if (const Ptr<ServerData>& data = _serverManager->Data()) {
        for (const Ptr<ServerData::Counter>& record : OrEmpty(data->counters)) {
            if (!record)
                continue;
            // A record whose id loads no config is skipped, as there is nothing to key a counter
            // by.
            if (const auto config = ConfigId<CounterConfig>(record->config.Id).Load())
                GetOrCreate(config)->SetData(*record);
        }
    }
    // Subscribed after the login totals are in place, and before ready is called.
    _events = _serverManager->AddEventListener<CounterChangedEventResponse>(
        {this, [this](const CounterChangedEventResponse& event) { OnCounterChanged(event); }});
    ready();
}

void CounterManager::OnShutdown() {
    // The subscription ends before the counters are cleared, so a later push cannot fill them
    // again.
    _events.Dispose();
    _counters.clear();
    _byConfig.clear();
}

Ptr<ICounterData> CounterManager::Counter(const Ptr<CounterConfig>& config) {
    return config ? GetOrCreate(config) : nullptr;
}

Ptr<CounterData> CounterManager::GetOrCreate(const Ptr<CounterConfig>& config) {
    const ConfigId<CounterConfig> id(config);
    if (const auto found = _byConfig.find(id); found != _byConfig.end())
        return found->second;
    const auto counter = Make<CounterData>(config);
    _byConfig[id] = counter;
    _counters.push_back(counter);
    return counter;
}

// A counter that a new player starts on appears with its first push, so that a distance flown is not lost.
void CounterManager::OnCounterChanged(const CounterChangedEventResponse& event) {
    if (!event.Data)
        return;
    if (const auto config = ConfigId<CounterConfig>(event.Data->config.Id).Load())
        GetOrCreate(config)->SetData(*event.Data);
}

} // namespace corvane
