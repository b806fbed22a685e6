/*
 * Ties the fields of the counter configs to their names in the content, and works out the totals
 * that the profile statistics show. Each total looks up its manager through AppContainerHolder
 * when it is asked for and reads as 0 while that manager is absent. Nothing is kept between calls,
 * so a total follows the managers' current state.
 */
#include "game/model/economy/counters/counter_config.h"

#include "base/fields/fields.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/economy/counters/i_counter_manager.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/mates/i_mate_manager.h"
#include "game/model/economy/items/mates/mate_data.h"

namespace corvane {

// Sets no type id and is absent from the registered list below: it is the shared part that the six
// counter kinds pull in through Base.
void CounterConfig::Describe(Fields<CounterConfig>& f) {
    f("Title", &CounterConfig::Title);
}

void MissionPlayCounterMetrics::Describe(Fields<MissionPlayCounterMetrics>& f) {
    f("MaxAge", &MissionPlayCounterMetrics::MaxAge);
    f("Value", &MissionPlayCounterMetrics::Value);
    f("Metrics", &MissionPlayCounterMetrics::Metrics);
}

// Title comes in through Base, so only the fields that this kind adds are named here.
void MissionPlayCounterConfig::Describe(Fields<MissionPlayCounterConfig>& f) {
    f.With(ConfigTypeId{2311});
    f.Base<CounterConfig>();
    f("Victory", &MissionPlayCounterConfig::Victory);
    f("Fail", &MissionPlayCounterConfig::Fail);
    f("Mode", &MissionPlayCounterConfig::Mode);
    f("Metrics", &MissionPlayCounterConfig::Metrics);
}

void EnemyKillCounterConfig::Describe(Fields<EnemyKillCounterConfig>& f) {
    f.With(ConfigTypeId{2312});
    f.Base<CounterConfig>();
    f("EnemyTags", &EnemyKillCounterConfig::EnemyTags);
}

void CollectCurrencyCounterConfig::Describe(Fields<CollectCurrencyCounterConfig>& f) {
    f.With(ConfigTypeId{2313});
    f.Base<CounterConfig>();
    f("CurrencyConfig", &CollectCurrencyCounterConfig::CurrencyConfig);
}

void SpentCurrencyCounterConfig::Describe(Fields<SpentCurrencyCounterConfig>& f) {
    f.With(ConfigTypeId{2314});
    f.Base<CounterConfig>();
    f("CurrencyConfig", &SpentCurrencyCounterConfig::CurrencyConfig);
}

// Adds no field of its own; the type id is what tells it apart from CustomCounterConfig in the
// content.
void DistanceCounterConfig::Describe(Fields<DistanceCounterConfig>& f) {
    f.With(ConfigTypeId{2315});
    f.Base<CounterConfig>();
}

void CustomCounterConfig::Describe(Fields<CustomCounterConfig>& f) {
    f.With(ConfigTypeId{2316});
    f.Base<CounterConfig>();
}

void CounterManagerConfig::Describe(Fields<CounterManagerConfig>& f) {
    f.With(ConfigTypeId{2317});
    f("_distanceConfig", &CounterManagerConfig::_distanceConfig);
}

// Asking for the counter creates it at 0 if the server has sent none yet, so a new player reads 0.
// The same 0 stands in for a missing manager or an unset link.
int32_t CounterManagerConfig::Distance() const {
    const Ptr<CounterConfig> config = _distanceConfig.Load();
    const Ref<ICounterManager> counters = AppContainerHolder::GetOptional<ICounterManager>();
    const Ptr<ICounterData> counter = counters && config ? counters->Counter(config) : nullptr;
    return counter ? counter->Value() : 0;
}

// Lists the six counter kinds and the manager config, which carry the ids 2311 to 2317, one each.
const Registered<MissionPlayCounterConfig, EnemyKillCounterConfig, CollectCurrencyCounterConfig,
                 SpentCurrencyCounterConfig, DistanceCounterConfig, CustomCounterConfig, CounterManagerConfig>
    registered;

int32_t CounterManagerConfig::ShipOwnedCount() const {
    const Ref<IShipManager> ships = AppContainerHolder::GetOptional<IShipManager>();
    if (!ships)
        return 0;
    int32_t owned = 0;
    // Each test adds 0 or 1. The null check comes first, so a null entry adds 0 and is not
    // dereferenced.
    for (const Ptr<ShipData>& ship : ships->AllPlayerShipDatas())
        owned += ship && ships->OwnedShip(*ship, false);
    return owned;
}

// The size of the same list that ShipOwnedCount walks. A ship adds at most 1 there, so the owned
// count cannot exceed this maximum while the list stays the same.
int32_t CounterManagerConfig::ShipOwnedMax() const {
    const Ref<IShipManager> ships = AppContainerHolder::GetOptional<IShipManager>();
    return ships ? static_cast<int32_t>(ships->AllPlayerShipDatas().size()) : 0;
}

int32_t CounterManagerConfig::MateOwnedCount() const {
    const Ref<IMateManager> mates = AppContainerHolder::GetOptional<IMateManager>();
    if (!mates)
        return 0;
    int32_t owned = 0;
    // Counts kinds and not copies: a mate whose item has a count of 3 adds 1, and one without an
    // item adds 0.
    for (const Ptr<MateData>& mate : mates->Mates())
        owned += mate && mate->Item && mate->Item->Count() > 0;
    return owned;
}

int32_t CounterManagerConfig::MateOwnedMax() const {
    const Ref<IMateManager> mates = AppContainerHolder::GetOptional<IMateManager>();
    return mates ? static_cast<int32_t>(mates->Mates().size()) : 0;
}

} // namespace corvane
