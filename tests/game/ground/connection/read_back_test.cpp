#include "fuzz/message_fuzzing.h"
#include "game/ground/connection/events/economy_events.h"
#include "game/ground/connection/responses/mode_responses.h"
#include "support/paths.h"

#include <gtest/gtest.h>

#include <fstream>

// What the message fuzzers ask of every body they read: a message reads back as itself from what it is written as.
namespace corvane {
namespace {

using enum RequestSerializer;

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
