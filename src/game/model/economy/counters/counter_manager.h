/*
 * Declares the mirror of the server's counters and the object that holds one counter's value. The
 * manager hands its CounterData objects out as ICounterData and goes on updating them in place, so
 * a caller can keep the one it got and listen for changes.
 */
#pragma once

#include "base/token.h"
#include "game/model/economy/counters/counter_config.h"
#include "game/model/economy/counters/i_counter_manager.h"

#include <unordered_map>

namespace corvane {

class IServerManager;
struct CounterChangedEventResponse;

// Reads as 0 until the first record is applied; its config is fixed at construction.
class CounterData final : public Object, public ICounterData {
public:
    explicit CounterData(Ptr<CounterConfig> config) : _config(std::move(config)) {}

    Ptr<CounterConfig> Config() const override { return _config; }
    int32_t Value() const override { return _value; }
    void SetData(const ServerData::Counter& record) override;

private:
    Ptr<CounterConfig> _config;
    int32_t _value = 0;
};

// Takes the totals of the login and follows the server's pushes.
class CounterManager final : public Object, public ICounterManager {
public:
    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    Ptr<ICounterData> Counter(const Ptr<CounterConfig>& config) override;

private:
    Ptr<CounterData> GetOrCreate(const Ptr<CounterConfig>& config);
    void OnCounterChanged(const CounterChangedEventResponse& event);

    // Injected through Declare; Init relies on it being set.
    Ref<IServerManager> _serverManager;
    std::vector<Ptr<ICounterData>> _counters;
    // Keyed by config id and not by pointer, so the lookup rests on which config is meant.
    std::unordered_map<ConfigId<CounterConfig>, Ptr<CounterData>> _byConfig;
    // The listener's callback uses this manager, so OnShutdown disposes of it.
    Token _events;
};

} // namespace corvane
