/*
 * Lists the fields of the cheat requests and of their argument records, and names these types in a
 * table for the wire. Each derived record describes its CheatAccountData base first and then adds
 * its own fields, and the two requests do the same with IRequest. CheatAccountRequest also has its
 * own code to read, write and print its record, a pointer that may be null or hold one of several
 * record types.
 */
#include "game/ground/connection/requests/cheat_requests.h"

#include "base/error.h"
#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

// The kind text belongs to the shared base, so the derived records get it through f.Base and do
// not list it again.
void CheatAccountData::Describe(Fields<CheatAccountData>& f) {
    f("_class", &CheatAccountData::_class).With(GeneratedOnly());
}

void StringData::Describe(Fields<StringData>& f) {
    f.Base<CheatAccountData>();
    f("name", &StringData::name);
}

void CountData::Describe(Fields<CountData>& f) {
    f.Base<CheatAccountData>();
    f("count", &CountData::count);
}

void CountNameData::Describe(Fields<CountNameData>& f) {
    f.Base<CheatAccountData>();
    f("name", &CountNameData::name);
    f("count", &CountNameData::count);
}

void ResourceCount::Describe(Fields<ResourceCount>& f) {
    f.Base<CheatAccountData>();
    f("count", &ResourceCount::count);
    f("resourceId", &ResourceCount::resourceId);
}

void ResourceData::Describe(Fields<ResourceData>& f) {
    f.Base<CheatAccountData>();
    f("resourceId", &ResourceData::resourceId);
}

void PlayersData::Describe(Fields<PlayersData>& f) {
    f.Base<CheatAccountData>();
    f("players", &PlayersData::players);
}

// The target point given to the factory appears here under the name count.
void UnlockStoryData::Describe(Fields<UnlockStoryData>& f) {
    f.Base<CheatAccountData>();
    f("count", &UnlockStoryData::count);
    f("resourceId", &UnlockStoryData::resourceId);
    f("complexity", &UnlockStoryData::complexity);
}

void SkipTimeData::Describe(Fields<SkipTimeData>& f) {
    f.Base<CheatAccountData>();
    f("delta", &SkipTimeData::delta);
    f("type", &SkipTimeData::type);
}

void GiveAllAmuletsCheatData::Describe(Fields<GiveAllAmuletsCheatData>& f) {
    f.Base<CheatAccountData>();
    f("amuletConfig", &GiveAllAmuletsCheatData::amuletConfig);
}

void GiveAmuletCheatData::Describe(Fields<GiveAmuletCheatData>& f) {
    f.Base<CheatAccountData>();
    f("shipResId", &GiveAmuletCheatData::shipResId);
    f("amuletResId", &GiveAmuletCheatData::amuletResId);
    f("modifiersResIds", &GiveAmuletCheatData::modifiersResIds);
}

void CheatAccountRequest::Describe(Fields<CheatAccountRequest>& f) {
    f.Base<IRequest>();
    f("action", &CheatAccountRequest::action);
    // The JSON of this field is handled by ReadJson and WriteJson below, which use the same key.
    f("data", &CheatAccountRequest::data).With(GeneratedOnly());
}

std::string CheatAccountRequest::DebugText() const {
    // This test has to come first, because the record is dereferenced right after it.
    if (!data)
        return Args("(CheatAccountRequest){{ action={0}, data=null }}", action);
    const CheatAccountData& record = *data;
    // typeid is applied to the object and not to the pointer, so the text can name the record's
    // own class, such as CountData, instead of the base.
    return Args("(CheatAccountRequest){{ action={0}, data={1} }}", action, TypeName(typeid(record)));
}

// No test for the key is made here, although WriteJson leaves it out for a request without a
// record; the missing case is left to Read.
void CheatAccountRequest::ReadJson(JsonView json) {
    json["data"].Read(data);
}

// Without a record there is no key, rather than a null.
void CheatAccountRequest::WriteJson(JsonBuilder json) const {
    if (data)
        json["data"].Write(data);
}

void RollGameBoardCheatRequest::Describe(Fields<RollGameBoardCheatRequest>& f) {
    // The placeholders $gameBoardConfig and $turns match the field names described below, so
    // rename them together.
    f.With(TextForm{"(RollGameBoardCheatRequest){ request=$request, gameBoardConfig=$gameBoardConfig, turns=$turns }"});
    f.Base<IRequest>();
    f("gameBoardConfig", &RollGameBoardCheatRequest::gameBoardConfig);
    f("turns", &RollGameBoardCheatRequest::turns);
}

namespace {

// The kinds repeat the strings that the record constructors pass to CheatAccountData: CountData
// passes "countData" and is listed with "countData". Change both together. The base is listed
// without a kind, as it has none of its own and receives one from the derived record.
const WireTypes types = {
    WireScope::Requests,
    Wire<CheatAccountData>(2986176251),
    Wire<StringData>(1483525994).OfKind("stringData"),
    Wire<CountData>(2204506275).OfKind("countData"),
    Wire<CountNameData>(1446878598).OfKind("countNameData"),
    Wire<ResourceCount>(2293144005).OfKind("resourceCount"),
    Wire<ResourceData>(2570850240).OfKind("resourceData"),
    Wire<PlayersData>(3994863362).OfKind("playersData"),
    Wire<UnlockStoryData>(3558998415).OfKind("unlockStoryData"),
    Wire<SkipTimeData>(1625111921).OfKind("skipTimeData"),
    Wire<GiveAllAmuletsCheatData>(3106645856).OfKind("giveAllAmuletsCheatData"),
    Wire<GiveAmuletCheatData>(2923209665).OfKind("giveAmuletCheatData"),
    Wire<CheatAccountRequest>(3006896593),
    Wire<RollGameBoardCheatRequest>(265100829),
};

} // namespace
} // namespace corvane
