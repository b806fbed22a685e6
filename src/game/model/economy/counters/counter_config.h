#pragma once

#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/manager_config.h"

namespace corvane {

// A total that the server counts for the player. The client keeps the fields of each kind for the configuration and
// only mirrors the numbers.
class CounterConfig : public ConfigBase {
public:
    // A localisation key.
    std::string Title;

    static void Describe(Fields<CounterConfig>& f);
};

struct MissionPlayCounterMetrics {
    int32_t MaxAge = 0;
    int32_t Value = 0;
    MetricsConfigLinkSafe Metrics;

    static void Describe(Fields<MissionPlayCounterMetrics>& f);
};

// Missions played in a mode, by outcome.
class MissionPlayCounterConfig final : public CounterConfig {
public:
    bool Victory = true;
    bool Fail = true;
    ModeConfigLink Mode;
    std::optional<std::vector<std::optional<MissionPlayCounterMetrics>>> Metrics;

    static void Describe(Fields<MissionPlayCounterConfig>& f);
};

// Enemies destroyed that carry one of the tags.
class EnemyKillCounterConfig final : public CounterConfig {
public:
    std::optional<std::vector<TagConfigLink>> EnemyTags;

    static void Describe(Fields<EnemyKillCounterConfig>& f);
};

class CollectCurrencyCounterConfig final : public CounterConfig {
public:
    CurrencyConfigLink CurrencyConfig;

    static void Describe(Fields<CollectCurrencyCounterConfig>& f);
};

class SpentCurrencyCounterConfig final : public CounterConfig {
public:
    CurrencyConfigLink CurrencyConfig;

    static void Describe(Fields<SpentCurrencyCounterConfig>& f);
};

// Distance flown, in the battle's units.
class DistanceCounterConfig final : public CounterConfig {
public:
    static void Describe(Fields<DistanceCounterConfig>& f);
};

class CustomCounterConfig final : public CounterConfig {
public:
    static void Describe(Fields<CustomCounterConfig>& f);
};

// Names the counter that the profile statistics show as distance, and counts the collections that they show.
class CounterManagerConfig final : public ManagerConfig<CounterManagerConfig> {
public:
    CounterConfigLink _distanceConfig;

    // The value of the distance counter.
    int32_t Distance() const;
    // The fleet's ships that the player owns, against every ship of the fleet.
    int32_t ShipOwnedCount() const;
    int32_t ShipOwnedMax() const;
    // The drones of which the player holds at least one, against every drone.
    int32_t MateOwnedCount() const;
    int32_t MateOwnedMax() const;

    static void Describe(Fields<CounterManagerConfig>& f);
};

} // namespace corvane
