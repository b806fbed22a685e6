/*
 * Lists the fields of the login state by name, which lets the shared field code read and print the
 * class without code of its own here. Describe supplies the list, and the table at the end ties
 * each class to the id by which a tag names it. A member left out of Describe would keep its
 * default, whatever the server sends.
 */
#include "game/ground/connection/data/server_data.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

void ServerData::Describe(Fields<ServerData>& f) {
    f.Base<ServerModel>();
    f("uid", &ServerData::uid);
    f("ts", &ServerData::ts);
    f("lastEvent", &ServerData::lastEvent);
    // Always sets player and accountDeletion apart from carrier and tournament, the other two
    // optionals, which keep the default JSON mode.
    f("player", &ServerData::player).With(JsonMode::Always);
    f("hasSystemMails", &ServerData::hasSystemMails);
    f("hasFriendMails", &ServerData::hasFriendMails);
    f("hasFrendsInvites", &ServerData::hasFrendsInvites);
    f("accountDeletion", &ServerData::accountDeletion).With(JsonMode::Always);
    f("items", &ServerData::items);
    f("currencies", &ServerData::currencies);
    f("generators", &ServerData::generators);
    f("slots", &ServerData::slots);
    f("quests", &ServerData::quests);
    f("modes", &ServerData::modes);
    // Like counters below, this array holds pointers where the others hold values, so a reader has
    // to allow for a null entry.
    f("rules", &ServerData::rules);
    f("limits", &ServerData::limits);
    f("counters", &ServerData::counters);
    f("Chunks", &ServerData::Chunks);
    f("carrier", &ServerData::carrier);
    f("technologies", &ServerData::technologies);
    f("tournament", &ServerData::tournament);
    f("chestQueues", &ServerData::chestQueues);
    f("chestOffers", &ServerData::chestOffers);
    f("amulets", &ServerData::amulets);
    f("gameBoards", &ServerData::gameBoards);
    f("syncGameEvents", &ServerData::syncGameEvents);
    f("dailyRewardGenerators", &ServerData::dailyRewardGenerators);
    f("battlePasses", &ServerData::battlePasses);
    f("bonusShips", &ServerData::bonusShips);
    f("modifiers", &ServerData::modifiers);
    f("changedModePoints", &ServerData::changedModePoints);
    // Each $name refers to a field by the name given above, so renaming a field means changing it
    // here too. Only ten of the 31 fields are printed.
    f.With(
        TextForm{"(Response){ uid=$uid, ts=$ts, lastEvent=$lastEvent, items=[$items], currencies=[$currencies], "
                 "quests=[$quests], rules=[$rules], limits=[$limits], player=$player, technologies=[$technologies] }",
                 "NULL"});
}

namespace {

const WireTypes types = {
    WireScope::Data,
    Wire<ServerModel>(3268984332),
    Wire<ServerData>(3114476411),
};

} // namespace
} // namespace corvane
