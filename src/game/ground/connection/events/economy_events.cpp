/*
 * Maps the events about currencies, items, stores, chests, amulets and similar holdings to their
 * fields. Each event takes in the fields of EventResponse and then adds one payload member. Where
 * the payload is a record known from the login state, its fields are described with that record,
 * and only the JSON key is set here; payloads that exist just for an event are described right
 * after it. The table at the end assigns the ids.
 */
#include "game/ground/connection/events/economy_events.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

void CurrencyChangedEventResponse::Describe(Fields<CurrencyChangedEventResponse>& f) {
    f.Base<EventResponse>();
    f("Data", &CurrencyChangedEventResponse::Data);
}

void CurrencyChangedEventResponse::CurrencyChangedData::Describe(Fields<CurrencyChangedData>& f) {
    f("Config", &CurrencyChangedData::Config);
    f("Count", &CurrencyChangedData::Count);
    f("Delta", &CurrencyChangedData::Delta);
}

// The member is called Data as in the other events, but the record lies under generator inside
// data. The key has to be spelled out because the member's name does not lead there.
void GeneratorChangedEventResponse::Describe(Fields<GeneratorChangedEventResponse>& f) {
    f.Base<EventResponse>();
    f("Data", &GeneratorChangedEventResponse::Data).With(JsonKey{"data.generator"});
}

// The key says bound where the class and the login state say limit. The two names mean the same
// record, so searching for one will not find the other.
void LimitChangedEventResponse::Describe(Fields<LimitChangedEventResponse>& f) {
    f.Base<EventResponse>();
    f("Data", &LimitChangedEventResponse::Data).With(JsonKey{"data.bound"});
}

void CounterChangedEventResponse::Describe(Fields<CounterChangedEventResponse>& f) {
    f.Base<EventResponse>();
    f("Data", &CounterChangedEventResponse::Data);
}

// Base brings in the fields of the plain counter, so the payload reads like a counter from the
// login state with Delta added. Fields added to Counter later are picked up here without a change.
void CounterChangedEventResponse::CounterChangedData::Describe(Fields<CounterChangedData>& f) {
    f.Base<ServerData::Counter>();
    f("Delta", &CounterChangedData::Delta);
}

void StoreChangedEventResponse::Describe(Fields<StoreChangedEventResponse>& f) {
    f.Base<EventResponse>();
    f("Data", &StoreChangedEventResponse::Data);
}

// Expire and Store apply to the event as a whole, while each entry of Items has its own list of
// fields below.
void StoreChangedEventResponse::EventData::Describe(Fields<EventData>& f) {
    f("Expire", &EventData::Expire);
    f("Items", &EventData::Items);
    f("Store", &EventData::Store);
}

void StoreChangedEventResponse::StoreItem::Describe(Fields<StoreItem>& f) {
    f("Item", &StoreItem::Item);
    f("UsageCount", &StoreItem::UsageCount);
}

// The path has data twice: the outer object belongs to the event, and the inner one is the chest
// queue itself. The external charging and amulet events below are laid out in the same way.
void ChestChangedEventResponse::Describe(Fields<ChestChangedEventResponse>& f) {
    f.Base<EventResponse>();
    f("Data", &ChestChangedEventResponse::Data).With(JsonKey{"data.data"});
}

void ChestOffersChangedEventResponse::Describe(Fields<ChestOffersChangedEventResponse>& f) {
    f.Base<EventResponse>();
    f("ChestOffers", &ChestOffersChangedEventResponse::ChestOffers).With(JsonKey{"data.chestOffers"});
}

void ExternalChargingEventResponse::Describe(Fields<ExternalChargingEventResponse>& f) {
    f.Base<EventResponse>();
    f("Data", &ExternalChargingEventResponse::Data).With(JsonKey{"data.data"});
}

// Results holds rewards of mixed kinds, each described by its own class. A kind unknown to this
// client leaves a null in the array, so the number of entries can exceed the number of usable
// rewards.
void ExternalChargingEventResponse::ExternalChargingData::Describe(Fields<ExternalChargingData>& f) {
    f("Ordinal", &ExternalChargingData::Ordinal);
    f("Product", &ExternalChargingData::Product);
    f("Results", &ExternalChargingData::Results);
    f("Transaction", &ExternalChargingData::Transaction);
}

void ItemChangedEventResponse::Describe(Fields<ItemChangedEventResponse>& f) {
    f.Base<EventResponse>();
    f("Data", &ItemChangedEventResponse::Data);
}

// Count and Experience each come with a delta beside them. Id tells which item is meant and Config
// what it is an instance of, so two items with the same Config stay distinct.
void ItemChangedEventResponse::ItemChangedData::Describe(Fields<ItemChangedData>& f) {
    f("Config", &ItemChangedData::Config);
    f("Count", &ItemChangedData::Count);
    f("CountDelta", &ItemChangedData::CountDelta);
    f("EventTime", &ItemChangedData::EventTime);
    f("Experience", &ItemChangedData::Experience);
    f("ExperienceDelta", &ItemChangedData::ExperienceDelta);
    f("Id", &ItemChangedData::Id);
    f("Level", &ItemChangedData::Level);
    f("LevelShift", &ItemChangedData::LevelShift);
    // Rank is the one field here that does not use the default JSON mode, so its mode must be kept
    // when the list is edited.
    f("Rank", &ItemChangedData::Rank).With(JsonMode::Unsigned);
}

void AmuletChangedEventResponse::Describe(Fields<AmuletChangedEventResponse>& f) {
    f.Base<EventResponse>();
    f("Data", &AmuletChangedEventResponse::Data).With(JsonKey{"data.data"});
}

// Only the id is sent, since the amulet is gone and the client already holds its details from the
// login state or an earlier event.
void AmuletRemovedEventResponse::Describe(Fields<AmuletRemovedEventResponse>& f) {
    f.Base<EventResponse>();
    f("AmuletId", &AmuletRemovedEventResponse::AmuletId).With(JsonKey{"data.amuletId"});
}

void TechnologyChangedEventResponse::Describe(Fields<TechnologyChangedEventResponse>& f) {
    f.Base<EventResponse>();
    f("Data", &TechnologyChangedEventResponse::Data).With(JsonKey{"data.technology"});
}

void SlotChangedEventResponse::Describe(Fields<SlotChangedEventResponse>& f) {
    f.Base<EventResponse>();
    f("Data", &SlotChangedEventResponse::Data).With(JsonKey{"data.slot"});
}

namespace {

// The ids are listed under the Events scope, while the login state's classes stand under Data.
// Records reused from there, such as Limit and Slot, therefore have no entry in this table.
const WireTypes types = {
    WireScope::Events,
    Wire<CurrencyChangedEventResponse>(1979513454),
    Wire<CurrencyChangedEventResponse::CurrencyChangedData>(4068036109),
    Wire<GeneratorChangedEventResponse>(749217220),
    Wire<LimitChangedEventResponse>(1244129302),
    Wire<CounterChangedEventResponse>(2173473355),
    Wire<CounterChangedEventResponse::CounterChangedData>(1434946714),
    Wire<StoreChangedEventResponse>(2710024139),
    Wire<StoreChangedEventResponse::EventData>(1859571879),
    Wire<StoreChangedEventResponse::StoreItem>(3663751199),
    Wire<ChestChangedEventResponse>(43676037),
    Wire<ChestOffersChangedEventResponse>(3768117994),
    Wire<ExternalChargingEventResponse>(2379575404),
    Wire<ExternalChargingEventResponse::ExternalChargingData>(3918919460),
    Wire<ItemChangedEventResponse>(2717927356),
    Wire<ItemChangedEventResponse::ItemChangedData>(3508865266),
    Wire<AmuletChangedEventResponse>(1819996489),
    Wire<AmuletRemovedEventResponse>(1620108655),
    Wire<TechnologyChangedEventResponse>(554981765),
    Wire<SlotChangedEventResponse>(4222525773),
};

} // namespace
} // namespace corvane
