/*
 * Describes the records of what a player owns and has progressed in: items, balances, limits,
 * technologies, amulets and passes. The records refer to one another by id and do not nest. Where
 * a record has a text form, its $ placeholders repeat names listed just above it, so a renamed
 * field has to change in both places.
 */
#include "game/ground/connection/data/model/inventory_records.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane::server_data {

void Item::Describe(Fields<Item>& f) {
    f("Config", &Item::Config);
    f("Label", &Item::Label);
    // The rank is the one field here that asks for the unsigned JSON mode.
    f("Rank", &Item::Rank).With(JsonMode::Unsigned);
    f("Level", &Item::Level);
    f("LevelShift", &Item::LevelShift);
    f("Id", &Item::Id);
    f("Count", &Item::Count);
    f("Experience", &Item::Experience);
    f("EventTime", &Item::EventTime);
    f.With(TextForm{"(Item){ config=$Config, label=$Label, level=$Level, levelShift=$LevelShift, id=$Id, count=$Count, "
                    "rank=$Rank, experience=$Experience, eventTime=$EventTime }"});
}

void Slot::Describe(Fields<Slot>& f) {
    f("id", &Slot::id);
    // This is the item's id and not the item, so the Item with the same Id has to be looked up
    // separately.
    f("item", &Slot::item);
}

void Currency::Describe(Fields<Currency>& f) {
    f("config", &Currency::config);
    f("count", &Currency::count);
}

void CurrencyGenerator::Describe(Fields<CurrencyGenerator>& f) {
    f("config", &CurrencyGenerator::config);
    f("eventTime", &CurrencyGenerator::eventTime);
    f("stopTime", &CurrencyGenerator::stopTime);
    // The text prints eventTime as nextTick, which is what the time means for a running refill.
    f.With(TextForm{"(CurrencyGenerator){ config=$config, nextTick=$eventTime, stopTime=$stopTime }"});
}

// Names the base fields alone; what a derived record adds is not listed here.
void Counter::Describe(Fields<Counter>& f) {
    f("config", &Counter::config);
    f("value", &Counter::value);
}

void Limit::Describe(Fields<Limit>& f) {
    f("config", &Limit::config);
    // A limit whose overridenBy equals its own config stands for itself; just a valid, different
    // id hands over to another limit.
    f("overridenBy", &Limit::overridenBy);
    f("count", &Limit::count);
    f("expire", &Limit::expire);
    // The text does not show overridenBy, so a replaced limit prints like one in force.
    f.With(TextForm{"(Limit){ config=$config, count=$count, expire=$expire }"});
}

void Technology::Describe(Fields<Technology>& f) {
    f("config", &Technology::config);
    f("value", &Technology::value);
    f.With(TextForm{"(Technology){ config=$config value=$value}"});
}

void DailyRewardGenerator::Describe(Fields<DailyRewardGenerator>& f) {
    // A plain number here, where the other records of this group hold their config as a
    // ResourceId.
    f("config", &DailyRewardGenerator::config);
    f("lastTime", &DailyRewardGenerator::lastTime);
    f("point", &DailyRewardGenerator::point);
    f.With(TextForm{"(DailyRewardGenerator){ config=$config, point=$point }"});
}

void Amulet::Describe(Fields<Amulet>& f) {
    f("equipped", &Amulet::equipped);
    f("amuletResId", &Amulet::amuletResId);
    f("shipResId", &Amulet::shipResId);
    f("inprogress", &Amulet::inprogress);
    f("id", &Amulet::id);
    f("modifiers", &Amulet::modifiers).With(JsonMode::AsArray);
    f.With(TextForm{"(Amulet){ equipped=$equipped, amuletResId=$amuletResId, shipResId=$shipResId, "
                    "inprogress=$inprogress, id=$id, modifiers =[$modifiers] }"});
}

void BattlePass::Describe(Fields<BattlePass>& f) {
    f("config", &BattlePass::config);
    f("battleScores", &BattlePass::battleScores);
    f("normalPoint", &BattlePass::normalPoint);
    f("premiumPoint", &BattlePass::premiumPoint);
    // Decides whether the figures above count: if a pass begins on day 10 and this says day 8, a
    // battleScores of 300 is not progress on that pass.
    f("eventTime", &BattlePass::eventTime);
}

namespace {

const WireTypes types = {
    WireScope::InServerData,
    Wire<Item>(5847071),
    Wire<Slot>(2114538583),
    Wire<Currency>(1158481056),
    Wire<CurrencyGenerator>(1591978046),
    Wire<Counter>(1920341835),
    Wire<Limit>(4013723953),
    Wire<Technology>(621158075),
    Wire<DailyRewardGenerator>(2792661010),
    Wire<Amulet>(661256836),
    Wire<BattlePass>(974391457),
};

} // namespace
} // namespace corvane::server_data
