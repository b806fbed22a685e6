/*
 * Checks that the records of the server's model survive each wire form, and fixes what the readers
 * do with missing, odd or damaged input. `SampleResponse` is an answer made for these tests:
 * `Sample` decodes one from JSON members, and `Through` writes and reads it again in a chosen
 * form. `ValueOf` and `ModelOf` read a single value from plain JSON, while `ToBinary` and
 * `FromBinary` work on bare bytes without an answer around them. The binary tests spell out exact
 * bytes, so they fail on a change that a round trip alone would not notice.
 */
#include "base/stream/fast_buffer_reader.h"
#include "base/stream/fast_buffer_writer.h"
#include "game/ground/connection/data/entry_point.h"
#include "game/ground/connection/data/player_info.h"
#include "game/ground/connection/data/server_data.h"
#include "game/ground/connection/full_model.h"
#include "game/ground/connection/serialization/binary_form.h"
#include "game/ground/connection/serialization/json_converters.h"
#include "game/ground/connection/wire_fixture.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

using namespace server_data;
using testing::HasSubstr;
using Rewards = WireArray<Ptr<RewardResponse>>;

// An answer with one of everything that a field list can hold.
struct SampleResponse : RequestResponse {
    Ptr<ServerData> Model;
    Rewards Results;
    std::optional<OrderedMap<DateTime, std::vector<int32_t>>> Timetable;
    WireText Sid;

    static void Describe(Fields<SampleResponse>& f) {
        f.Base<RequestResponse>();
        // The dotted key places the value inside a nested `response` object in plain JSON. The
        // generated JSON has `results` at the top level instead, as the tests with that form show.
        f("Model", &SampleResponse::Model).With(JsonKey{"response.model"});
        f("Results", &SampleResponse::Results).With(JsonKey{"response.results"});
        f("Timetable", &SampleResponse::Timetable);
        f("Sid", &SampleResponse::Sid);
    }
};
const WireTypes types = {WireScope::Responses, Wire<SampleResponse>(1)};

// `members` is pasted in after the status, so it must be one or more complete `"key":value` pairs.
// The doubled braces are how the format string writes a single one.
Ptr<SampleResponse> Sample(std::string_view members, RequestSerializer kind = RequestSerializer::Json) {
    return Decode(Args(R"({{"request":"Sample","status":"ok",{0}}})", members), kind).Message.As<SampleResponse>();
}

// The name goes in separately because `SerializeResponse` takes it as an argument. A failure in
// either half, writing or reading, surfaces from here.
Ptr<SampleResponse> Through(RequestSerializer kind, const SampleResponse& answer) {
    const auto serializer = MakeRequestSerializer(kind);
    return serializer->Deserialize(serializer->SerializeResponse(answer, "Sample").Content())
        .Message.As<SampleResponse>();
}

Ptr<ServerData> ModelOf(std::string_view json) {
    return FromPlainJson<Ptr<ServerData>>(json);
}

template <class T>
Bytes ToBinary(const T& value) {
    FastBufferWriter buffer;
    BinarySerializationWriter(true, buffer).WriteValue(TypeOf<T>(), &value);
    return buffer.ToArray();
}

// The value starts out value-initialized, so the reader does not work on indeterminate memory.
template <class T>
T FromBinary(std::string_view hex) {
    const Bytes bytes = Hex(hex);
    FastBufferReader buffer(bytes);
    T value{};
    BinarySerializationReader(true, buffer).ReadValue(TypeOf<T>(), &value);
    return value;
}

// Compares in both directions, since a writer and a reader that share a mistake would still agree
// with each other.
template <class T>
void ExpectBinary(const T& value, std::string_view hex) {
    EXPECT_EQ(ToBinary(value), Hex(hex));
    EXPECT_EQ(FromBinary<T>(hex), value) << hex;
}

// Reading happens into a value that already has its defaults, so a key missing from the JSON
// leaves the default in place. Several tests below depend on this to tell a missing key from a
// `null` one.
template <class T>
T ValueOf(std::string_view json) {
    T value{};
    JsonDocument(json).Root().Read(value);
    return value;
}

template <class T>
std::string GeneratedOrder() {
    std::vector<std::string_view> names;
    for (const WireField& field : WireClass::Of(typeid(T)).GeneratedFields)
        names.push_back(field.Info->Name);
    return Text::Join(" ", names);
}

TEST(Records, AFullModelArrivesUnchangedInEveryForm) {
    // The times are given as 60 before 30 on purpose: the map has to keep the order of arrival and
    // not sort its keys.
    const auto sent =
        Sample(Args(R"("response":{{"model":{0}}},"timetable":{{"60":[1],"30":[]}},"sid":"SECRET")", FullModel));
    EXPECT_THAT(sent->ToString(), testing::EndsWith("sid=*** }"));
    for (const RequestSerializer kind : AllSerializers) {
        SCOPED_TRACE(ToString(kind));
        const auto received = Through(kind, *sent);
        const ServerData& model = *received->Model;
        EXPECT_EQ(ToPlainJson(received->Model), JsonDocument(FullModel).Root().ToJson());
        EXPECT_EQ(model.LastEvent(), 9u);
        // This is 2^53 + 1, the first whole number that a double cannot hold, so an id that passes
        // through floating point would come back changed.
        EXPECT_EQ(model.items->at(0).Id, ItemId(9007199254740993));
        // Each day is one bit, 1 shifted left by its number: 34 is 2 + 32, so days 1 and 5, Monday
        // and Friday.
        EXPECT_EQ(static_cast<int>(model.rules->at(0)->period.weekDays->days), 34);
        EXPECT_EQ(ToPlainJson(received->Timetable), R"({"60":[1],"30":[]})");
    }
}

TEST(Records, MissingNullAndEmptyStayApart) {
    const auto empty = ModelOf("{}");
    EXPECT_EQ(empty->ts, DateTime(1970, 1, 1));
    EXPECT_TRUE(empty->player && empty->player->DailyBonus && empty->player->NotificationSettings);
    // `value()` throws on an empty optional, so this also checks that the record is there without
    // its key.
    EXPECT_EQ(empty->accountDeletion.value().TicketId, 0);
    EXPECT_FALSE(empty->carrier || empty->items || empty->player->Nickname);

    SampleResponse answer;
    // A number where a record belongs does not fail here: `carrier` stays empty. The empty list
    // and the empty nickname must not turn into missing ones in any form.
    answer.Model = ModelOf(R"({"items":[],"carrier":5,"player":{"nickname":"","notificationSettings":5}})");
    for (const RequestSerializer kind : AllSerializers) {
        const auto model = Through(kind, answer)->Model;
        EXPECT_TRUE(model->items && model->items->empty() && model->player->Nickname == "") << ToString(kind);
        EXPECT_FALSE(model->slots || model->carrier) << ToString(kind);
    }

    // A missing key keeps the list that the record starts with, while an explicit `null` removes
    // it. This differs by field: the days of `YearDays` below survive a `null`.
    EXPECT_TRUE(ValueOf<Amulet>("{}").modifiers);
    EXPECT_FALSE(ValueOf<Amulet>(R"({"modifiers":null})").modifiers);
    EXPECT_TRUE(ValueOf<YearDays>(R"({"days":null})").days);
    // Here `null` and a missing key give different numbers, -1 and 0, so a reader must not treat
    // the two alike.
    EXPECT_EQ(ValueOf<PlatformItem>(R"({"position":null})").position, -1);
    EXPECT_EQ(ValueOf<PlatformItem>("{}").position, 0);
    EXPECT_EQ(ValueOf<PlatformItem>("{}").persistentId, PlatformId(0));
    EXPECT_EQ(ValueOf<Item>("{}").Id, ItemId::Invalid);
    EXPECT_EQ(ValueOf<Mail>("{}").id, MailId::Invalid);
}

TEST(Records, SomeValuesFailTheWholeModel) {
    // Valid times run from 0 to 253402300799, the last second of the year 9999. One second to
    // either side fails, and so does a bad time deep inside a chest offer, which takes the whole
    // model down with it.
    for (const char* json : {R"({"ts":-1})", R"({"ts":253402300800})", R"({"ts":1e300})",
                             R"({"chestOffers":[{"items":[{"time":-1e11}]}]})"})
        EXPECT_EQ(FailureOf([&] { ModelOf(json); }), "UnixTime incorrect!") << json;
    // Unlike `items` or `carrier`, which may be absent, these places must hold a proper record or
    // list: a `null`, an array or a bare number there is a format error.
    for (const char* json :
         {R"({"player":null})", R"({"player":{"dailyBonus":[]}})", R"({"items":[null]})",
          R"({"rules":[{"interval":1}]})", R"({"rules":[{"period":{"period":10,"weekDays":{"days":null}}}]})"})
        EXPECT_THROW(ModelOf(json), FormatError) << json;
    EXPECT_EQ(ModelOf(R"({"ts":253402300799})")->ts, DateTime::MaxValue) << "the last second is the largest date";
}

TEST(Records, ValuesOfTheWrongKindReadLeniently) {
    // For unsigned numbers, whatever is negative, has a fraction or does not fit becomes 0:
    // 4294967296 is 2^32, one past the largest. Digits in quotes and whole numbers with an
    // exponent still count.
    EXPECT_THAT(ValueOf<std::vector<uint32_t>>(R"([1,-1,2.5,"7",4294967296,1E+2])"),
                testing::ElementsAre(1, 0, 0, 7, 0, 100));
    // Signed numbers drop the fraction towards zero, so -2.9 gives -2, and one that is too large
    // stops at the maximum.
    EXPECT_THAT(ValueOf<std::vector<int32_t>>(R"([-2.9,"3.5",1e12,{}])"), testing::ElementsAre(-2, 3, INT32_MAX, 0));
    // Text is true unless it is empty or spells false in whatever case the sample shows; a number
    // is true unless it is 0.
    EXPECT_THAT(ValueOf<std::vector<bool>>(R"([0,2,"FALSE","x","",{}])"),
                testing::ElementsAre(false, true, false, true, false, false));
    // Only `null` gives a missing text. An array becomes an empty one, and a byte that is not
    // valid UTF-8 becomes the replacement character.
    EXPECT_THAT(ValueOf<std::vector<WireText>>("[1.5,[],null,\"\xFF\"]"),
                testing::ElementsAre("1.5", "", std::nullopt, "\uFFFD"));
    EXPECT_EQ(ValueOf<Item>(R"({"rank":-1})").Rank, Rank::C);
    EXPECT_EQ(ValueOf<PlatformItem>(R"({"level":70000})").level, 4464);
    EXPECT_EQ(ValueOf<YearDate>(R"({"month":257})").month, 1);
    // Days 0 and 7 give 1 + 128 = 129; the 32 adds no further bit.
    EXPECT_EQ(static_cast<int>(ValueOf<Week>(R"({"days":[0,7,32]})").days), 129);
    EXPECT_EQ(ValueOf<PeriodDescription>(R"({"period":10,"customPeriod":3600})").customPeriod, 0);
    EXPECT_EQ(ValueOf<Chest>(R"({"start":1.5})").Start, DateTime(1970, 1, 1).AddMilliseconds(1500));
    EXPECT_EQ(ValueOf<Coop>(R"({"coop":18446744073709551615})").id, UINT64_MAX);
    // `CarrierRating` is filled from the key `ratingA`; a key that looks like the field's own name
    // does not override it.
    EXPECT_EQ(ValueOf<PlayerData>(R"({"ratingA":9,"carrierRating":1})").CarrierRating, 9);
    EXPECT_EQ(ValueOf<CarrierMissionInfo>(R"({"techPoint":4})").TechPoints, 4);
}

TEST(Records, RewardsKeepTheirKindsAndAnEmptyPlaceForAnUnknownOne) {
    // "currency" and "Item" are both recognised but "ITEM" is not, so the case of the first letter
    // is forgiven and a name all in capitals is not.
    const auto sent = Sample(R"("response":{"results":[{"_class":"currency","config":7,"delta":50},{"_class":"ITEM"},)"
                             R"({"_class":"Item","id":5000000000}]})");
    ASSERT_EQ(sent->Results.value().size(), 3u);
    EXPECT_EQ(sent->Results->at(0).As<CurrencyRewardResponse>()->Delta, 50);
    // The unknown reward keeps its place as an empty pointer, so the ones after it keep their
    // index.
    EXPECT_FALSE(sent->Results->at(1));
    EXPECT_EQ(sent->Results->at(2).As<ItemRewardResponse>()->Id, ItemId(5'000'000'000));

    // The empty place has to go before the round trip, because the plain form refuses a `null` in
    // a list of rewards, as the last check of this test shows.
    sent->Results->erase(sent->Results->begin() + 1);
    for (const RequestSerializer kind : AllSerializers)
        EXPECT_EQ(ToPlainJson(Through(kind, *sent)->Results), ToPlainJson(sent->Results)) << ToString(kind);
    EXPECT_TRUE(Sample(R"("results":[{"_class":"item"}])", RequestSerializer::GeneratedJson)
                    ->Results->at(0)
                    .Is<ItemRewardResponse>());
    EXPECT_TRUE(ValueOf<TurretRewardResponse>(R"({"alternativeRewards":null})").AlternativeRewards);
    // A reward with no `_class` at all is an error, whereas an unknown `_class` only leaves an
    // empty place.
    EXPECT_THROW(ValueOf<Rewards>("[{}]"), FormatError);
    EXPECT_THROW(ValueOf<Rewards>("[null]"), FormatError);
}

TEST(Records, GeneratedOrderIsByName) {
    // Names are compared by character code, so the capital in `Chunks` puts it ahead of all the
    // lower-case ones.
    EXPECT_EQ(GeneratedOrder<ServerData>(),
              "Chunks accountDeletion amulets battlePasses bonusShips carrier changedModePoints chestOffers "
              "chestQueues counters currencies dailyRewardGenerators gameBoards generators hasFrendsInvites "
              "hasFriendMails hasSystemMails items lastEvent limits modes modifiers player quests rules slots "
              "syncGameEvents technologies tournament ts uid");
    // Sorting holds within a group of fields and not across the whole list: `params` comes before
    // `attachments`, and `ServerRule` below names interval, offsets and period twice. The binary
    // form writes values without names, so this order decides which value belongs to which field.
    EXPECT_EQ(GeneratedOrder<Mail>(), "params attachments body expire from id mailResource read time title to");
    EXPECT_EQ(GeneratedOrder<ServerRule>(),
              "interval offsets period interval notificationOffset offsets period resourceId");
    EXPECT_EQ(GeneratedOrder<ItemRewardResponse>(), "RewardResources Config CountDelta Id LevelDelta");
    EXPECT_EQ(WireClass::FindById(77811343)->FullName, "Game.Server.Data.ServerData+PlayerData+PlayerDataSlot");
    EXPECT_EQ(WireClass::FindById(5847071)->FullName, "Game.Server.Data.ServerData+Item");
}

TEST(Records, BinaryValues) {
    // A whole number is written as a size byte and then that many bytes, lowest first. A small one
    // takes a single byte with the high bit set instead: 5 is 85, and 300 is 02 2C 01. A `uint8_t`
    // and a float are written bare.
    ExpectBinary<int32_t>(-1, "04 FF FF FF FF");
    ExpectBinary<int16_t>(-1, "02 FF FF");
    ExpectBinary(ItemId::Invalid, "08 FF FF FF FF FF FF FF FF");
    ExpectBinary(Rank::None, "04 FF FF FF FF");
    ExpectBinary<uint8_t>(5, "05");
    ExpectBinary(1.0f, "00 00 80 3F");
    // A missing text or list has the length -1, and an empty text has the length 0, written as 80,
    // which keeps the two apart.
    ExpectBinary(WireText(), "04 FF FF FF FF");
    ExpectBinary(WireText(""), "80");
    // The two ends of the date range are written as the smallest and the largest 32-bit number.
    ExpectBinary(DateTime::MinValue, "04 00 00 00 80");
    ExpectBinary(DateTime::MaxValue, "04 FF FF FF 7F");
    ExpectBinary(WireArray<ResourceId>(), "04 FF FF FF FF");
    ExpectBinary(WireArray<ResourceId>({ResourceId(5), ResourceId(300)}), "82 85 02 2C 01");
    ExpectBinary(Ptr<RewardResponse>(), "00");
    // The count here is -2: a negative count other than -1 also reads as a missing list.
    EXPECT_FALSE(FromBinary<WireArray<int32_t>>("04 FE FF FF FF"));

    // Present, tag, interval (4, 5), offsets, period, the same three again around the notification offset, and the id.
    const Ptr<ServerRule> rule = Make<DefaultServerRule>(ResourceId(7));
    rule->interval = {4, 5};
    const std::string bytes =
        "01 04 99 F9 58 23  01 84 85  01 80 80  01 80 80 00 00  01 84 85  80  01 80 80  01 80 80 00 00  87";
    EXPECT_EQ(ToBinary(rule), Hex(bytes));
    EXPECT_TRUE(FromBinary<Ptr<ServerRule>>(bytes)->IsDefault());
    // A tag that names nothing gives the declared class.
    EXPECT_EQ(FromBinary<Ptr<Counter>>("01 80 87 83")->value, 3);
}

TEST(Records, ReadersTrustNoCountTagOrDepth) {
    // The count claims 2147483647 elements with one byte left, and must be refused by comparing it
    // with what remains.
    EXPECT_THAT(FailureOf([] { FromBinary<Rewards>("04 FF FF FF 7F 00"); }), HasSubstr("elements from 1 bytes"));
    // The tag 81 is the number 1, which names a class of another kind. That is an error, unlike
    // the tag 80 in the test above, which names nothing and falls back to the declared class.
    EXPECT_THAT(FailureOf([] { FromBinary<Ptr<Counter>>("01 81 80 80 00 80 80 80"); }), HasSubstr("is not a"));
    EXPECT_THAT(FailureOf([] {
                    Sample(R"("results":[{"$type":"Game.Server.Data.ServerData"}])", RequestSerializer::GeneratedJson);
                }),
                HasSubstr("is not a"));
    // Two entries follow, both with the key 1.
    EXPECT_THAT(FailureOf([] { FromBinary<OrderedMap<int32_t, bool>>("82 81 00 81 00"); }), HasSubstr("Duplicate key"));
    // The bytes end after the first number of the record.
    EXPECT_THROW(FromBinary<Currency>("01 87"), Error);

    // The answer is one level, and each turret with its array two more.
    const auto nested = [](int turrets) {
        SampleResponse answer;
        Rewards* level = &answer.Results;
        // `level` always points at the innermost list, so each round hangs one more turret inside
        // the last.
        for (int i = 0; i < turrets; ++i) {
            const auto turret = Make<TurretRewardResponse>();
            level->emplace().push_back(turret);
            level = &turret->AlternativeRewards;
        }
        return answer;
    };
    for (const RequestSerializer kind : AllSerializers) {
        const auto reads = [&](int turrets) {
            bool isRead = false;
            // `FailureOf` takes in the error, so a refusal simply leaves `isRead` false.
            FailureOf([&] { isRead = Through(kind, nested(turrets)) != nullptr; });
            return isRead;
        };
        // 63 turrets make 1 + 2 * 63 = 127 levels and pass, while 64 make 129 and are refused.
        EXPECT_TRUE(reads(63)) << ToString(kind);
        EXPECT_FALSE(reads(64)) << ToString(kind);
    }
}

TEST(Records, DamagedMailParametersAreEmptyAndLoggedOnce) {
    const LogCapture log;
    const auto mails = ValueOf<std::vector<Mail>>(R"([{},{"params":"{oops"},{"params":"{\"a\":\"b\"}"}])");
    // Making the text reads the parameters, and the checks below ask for them again, so the single
    // log entry shows that damaged text is not reported at each use.
    for (const Mail& mail : mails)
        TextOf(mail);
    EXPECT_TRUE(mails.at(0).Parameters().IsEmpty());
    EXPECT_TRUE(mails.at(1).Parameters().IsEmpty());
    EXPECT_THAT(TextOf(mails.at(2)), testing::EndsWith("parameters={a:b} }"));
    EXPECT_EQ(log.Count("[Mail]"), 1);
}

TEST(Records, TextsForLogs) {
    EXPECT_EQ(TextOf(Currency{ResourceId(7), 50}), "(Currency){ config=(ResourceId){ Id=7 }, count=50 }");
    EXPECT_THAT(ModelOf("{}")->ToString(), HasSubstr("lastEvent=0, items=[NULL], "));
    EXPECT_THAT(ModelOf(FullModel)->ToString(), HasSubstr("WeekDays: [Monday Friday ], YearDays: [], JoinDays: True"));
    EXPECT_EQ((EntryPoint{SocialNetwork::NuvraId, PlayerId(4), "SECRET"}).ToString(),
              "(EntryPoint){ Uid=4, Network=NuvraId, UserId=*** }");

    // -5 is no valid time, yet the rule can still be read and logged with the bare number. Only
    // asking for the begin as a date fails.
    const auto rule = ValueOf<Ptr<ServerRule>>(R"({"interval":{"begin":-5}})");
    EXPECT_THAT(TextOf(*rule), HasSubstr("Begin: -5, End: 01/01/1970"));
    EXPECT_EQ(FailureOf([&] { rule->BeginTime(); }), "UnixTime incorrect!");

    for (const WireClass* type : WireClass::All()) {
        const auto* form = type->Info.Marks.Find<TextForm>();
        // Each `$` in a template starts a field name that ends at a space, comma or closing
        // bracket. The piece before the first `$` is plain text, so the loop starts at 1. A
        // renamed field whose template was left behind is caught here.
        const std::vector<std::string> holes = Text::Split(form ? form->Template : "", '$');
        for (size_t i = 1; i < holes.size(); ++i)
            EXPECT_TRUE(type->Info.FindField(holes[i].substr(0, holes[i].find_first_of(" ,]})")))) << type->FullName;
    }
}

TEST(Records, DescriptorsAndPlayerInfos) {
    const auto carrier =
        ValueOf<CarrierDescriptor>(R"({"platforms":[{"index":0},{"index":2,"turrets":[9]},{"index":2}]})");
    // Platforms are looked up by their `index` and not by position, so 1 finds nothing among three
    // entries. Of the two that share index 2, the first one wins, which is why turret 9 is found.
    EXPECT_FALSE(carrier.GetPlatformDescriptor(1));
    EXPECT_EQ(carrier.GetPlatformDescriptor(2)->GetTurret(0), ResourceId(9));
    // A turret position outside the list gives an invalid id and does not throw.
    EXPECT_FALSE(carrier.GetPlatformDescriptor(2)->GetTurret(-1).Valid());
    EXPECT_FALSE(carrier.GetPlatformDescriptor(0)->GetTurret(0).Valid());

    const auto records =
        ValueOf<std::vector<PlayerData>>(R"([{"items":null},{"country":3,"items":[{"item":8,"rank":2}]}])");
    const auto infos = PlayerInfo::FromServerPlayerDataList(records);
    EXPECT_TRUE(infos.at(0).IsValid && infos[0].Slots.value().empty());
    EXPECT_EQ(infos.at(1).Country, CountryId(3));
    EXPECT_EQ(infos[1].Slots->at(0).Rank, Rank::A);
    // An info constructed directly from a record does not count as valid, even with a country and
    // items in it.
    EXPECT_FALSE(PlayerInfo(records[1]).IsValid);
}

// The plain form writes a date as its whole seconds; the largest date, "no end", reads back as itself.
TEST(Records, PlainDatesKeepTheLargestDate) {
    EXPECT_EQ(ToPlainJson(DateTime::MaxValue), "253402300799");
    EXPECT_EQ(ValueOf<DateTime>(ToPlainJson(DateTime::MaxValue)), DateTime::MaxValue);
    EXPECT_EQ(ValueOf<DateTime>("2147483647"), TimeUtils::FromUnixTime(2147483647)) << "an ordinary second";
    // One second below the largest is an ordinary date again, so only the very last second stands
    // for "no end".
    EXPECT_EQ(ValueOf<DateTime>("253402300798"), TimeUtils::FromUnixTime(253402300798));
}

TEST(Records, StrictConverters) {
    const JsonDocument document(R"(["1",{"_class":"item"},{"_class":"Item"}])");
    const JsonView json = document.Root();
    // This converter refuses a number in quotes, which the lenient readers above accept.
    EXPECT_EQ(FailureOf([&] { UnixDateTimeConverter::ReadJson(json.At(0)); }),
              "Unexpected token parsing date. Expected Integer, got String.");
    EXPECT_TRUE(RewardResponseConverter::ReadJson(json.At(1)).Is<ItemRewardResponse>());
    // The strict converter knows only the lower-case name, so "Item" gives an empty pointer here
    // although the answer's own reader accepts it.
    EXPECT_FALSE(RewardResponseConverter::ReadJson(json.At(2)));

    using namespace SerializeContractResolver;
    // The rule depends on both name and type: `Encrypt` is left out, a list of rewards gets the
    // reward rule, and a single reward is handled like an ordinary member.
    EXPECT_EQ(CreateProperty("Encrypt", TypeOf<DateTime>()), Rule::Ignored);
    EXPECT_EQ(CreateProperty("Results", TypeOf<Rewards>()), Rule::Reward);
    EXPECT_EQ(CreateProperty("Result", TypeOf<Ptr<ItemRewardResponse>>()), Rule::Default);
}

} // namespace
} // namespace corvane
