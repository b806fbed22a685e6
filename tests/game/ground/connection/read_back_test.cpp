#include "base/files.h"
#include "base/text.h"
#include "fuzz/message_fuzzing.h"
#include "game/ground/connection/events/economy_events.h"
#include "game/ground/connection/responses/mode_responses.h"
#include "support/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

// What the message fuzzers ask of every body they read: a message reads back as itself from what it is written as.
namespace corvane {
namespace {

using enum RequestSerializer;

struct SeedForm {
    RequestSerializer Kind;
    const char* Folder;
    const char* Extension;
};

// As the local server keeps them.
constexpr SeedForm SeedForms[] = {
    {Json, "json_message", ".json"},
    {GeneratedJson, "json_message", ".gjson"},
    {GeneratedBinary, "binary_message", ".bin"},
    {GeneratedBinaryWithTypeId, "binary_message", ".binid"},
};

void FillFields(const WireClass& type, void* record, int depth);

// One empty value in every optional place, list and record, so that a made seed shows every field of its kind. A map
// stays empty, and depth stops records that hold their own kind.
void Fill(const ValueType& type, void* value, int depth) {
    constexpr int deepest = 5;
    if (depth > deepest)
        return;
    switch (type.Kind) {
    case ValueKind::Optional: return Fill(type.As<OptionalType>().Inner, type.As<OptionalType>().Emplace(value), depth);
    case ValueKind::Id:
        if (!wire::IsStatus(type))
            Fill(type.As<IdType>().Inner, type.As<IdType>().InnerOf(value), depth);
        return;
    case ValueKind::List: {
        const auto& list = type.As<ListType>();
        list.Resize(value, 1);
        list.Write(value, 0, [&](void* element) { Fill(list.Element, element, depth + 1); });
        return;
    }
    case ValueKind::Record: return FillFields(wire::ClassOfRecord(type), value, depth + 1);
    case ValueKind::Owned:
        try {
            const Ptr<Object> record = wire::ClassOfRecord(type).Create();
            const WireClass& made = WireClass::Of(*record);
            FillFields(made, made.Info.AddressOf(*record), depth + 1);
            type.As<OwnedType>().Set(value, record.Get());
        } catch (const Error&) { // A declared class that only its kinds can be made of stays empty.
        }
        return;
    default: return;
    }
}

void FillFields(const WireClass& type, void* record, int depth) {
    for (const WireField& field : type.GeneratedFields)
        Fill(field.Type(), field.Info->In(record), depth);
}

template <class T>
const T& Filled(const T& message) {
    const WireClass& type = WireClass::Of(message);
    FillFields(type, const_cast<void*>(type.Info.AddressOf(message)), 0);
    return message;
}

// Every kind of request that a server reads, of answer that it sends to one, and of event, has a seed in each form,
// so that the fuzzers reach the kinds that no test does. Where CORVANE_KEEP_MESSAGES names a folder, a kind that has
// none gets one there: "made_" and its name, written from a message of the kind that `Filled` filled.
TEST(ReadBack, EveryKindOfMessageHasASeed) {
    const std::filesystem::path seeds = SourceRoot() / "fuzz/seeds";
    const char* keep = std::getenv("CORVANE_KEEP_MESSAGES");
    std::vector<std::string> missing;
    const auto check = [&](const std::string& name, const auto& write) {
        for (const SeedForm& form : SeedForms) {
            const auto has = [&](const std::string& file) {
                return Files::Exists(seeds / form.Folder / (file + form.Extension));
            };
            if (has(name) || has("made_" + name))
                continue;
            missing.push_back(name + form.Extension);
            if (keep) {
                ByteData written = write(*MakeRequestSerializer(form.Kind));
                Files::Write(std::filesystem::path(keep) / form.Folder / ("made_" + name + form.Extension),
                             written.Content(), Files::Survives::Process);
                ByteDataPool::Release(written);
            }
        }
    };
    for (const WireClass* type : WireClass::All()) {
        if (!type->Info.Create)
            continue;
        if (type->Info.IsA(ClassOf<IRequest>())) {
            const Ptr<IRequest> request = type->Info.Create().As<IRequest>();
            const std::string action = request->request;
            if (action.empty())
                continue;
            check("request_" + action,
                  [&](const IRequestSerializer& form) { return form.Serialize(Filled(*request)); });
            if (const Ptr<RequestResponse> answer = MessageNames::FindAnswer(action) ? request->NewResponse() : nullptr)
                check("answer_" + action,
                      [&](const IRequestSerializer& form) { return form.SerializeResponse(Filled(*answer), action); });
        } else if (type->Info.IsA(ClassOf<EventResponse>())) {
            const Ptr<EventResponse> event = type->Info.Create().As<EventResponse>();
            if (const std::string name = MessageNames::EventName(*event); !name.empty())
                check("event_" + name,
                      [&](const IRequestSerializer& form) { return form.SerializeEvent(Filled(*event)); });
        }
    }
    EXPECT_TRUE(missing.empty()) << "These seeds are missing: " << Text::Join(", ", missing);
}

// Every body that the fuzzers start from, through the fuzzers' own check.
TEST(ReadBack, EveryKeptSeed) {
    const std::pair<const char*, std::vector<RequestSerializer>> folders[] = {
        {"json_message", {Json, GeneratedJson}},
        {"binary_message", {GeneratedBinary, GeneratedBinaryWithTypeId}},
    };
    for (const auto& [folder, kinds] : folders) {
        size_t read = 0;
        for (const auto& seed : std::filesystem::directory_iterator(SourceRoot() / "fuzz/seeds" / folder)) {
            std::ifstream file(seed.path(), std::ios::binary);
            const Bytes body{std::istreambuf_iterator<char>(file), {}};
            for (const RequestSerializer kind : kinds)
                EXPECT_TRUE(ReadsBackAsItself(kind, body)) << ToString(kind) << " " << seed.path().filename();
            ++read;
        }
        EXPECT_GT(read, 100u) << folder;
    }
}

// The plain form writes a time before 1970 as 0, and 0 reads as 1970: the fuzzers forgive that, and only where the form
// writes whole seconds. A chest's times may lie before 1970 in that form, and must come back as they were.
TEST(ReadBack, OnlyWholeSecondsBefore1970ComeBackAs1970) {
    const auto serializer = MakeRequestSerializer(Json);
    const DateTime dayBefore = TimeUtils::Epoch.AddDays(-1);
    const DateTime later = TimeUtils::Epoch.AddDays(1);

    GetChallengeInfoResponse slots;
    slots.Response.Expire = dayBefore;
    EXPECT_FALSE(ReadsBackAsItself(*serializer, slots, "GetChallengeInfoRequest"));
    MoveEarlyTimes(slots);
    EXPECT_EQ(slots.Response.Expire, TimeUtils::Epoch);
    EXPECT_TRUE(ReadsBackAsItself(*serializer, slots, "GetChallengeInfoRequest"));

    ChestChangedEventResponse chests;
    chests.Data = ChestQueue{.Chests = std::vector{Chest{.Start = dayBefore, .Expire = later}}};
    MoveEarlyTimes(chests);
    EXPECT_EQ((*chests.Data->Chests)[0].Start, dayBefore);
    EXPECT_EQ((*chests.Data->Chests)[0].Expire, later);
    EXPECT_TRUE(ReadsBackAsItself(*serializer, chests, ""));
}

} // namespace
} // namespace corvane
