/*
 * Checks how a player's info is filled from records and how lists of player ids pass through JSON.
 * A user starts with a name made from the id, then takes either a full record, which must carry
 * the same id and raises the update event, or a short one, which does neither.
 */
#include "game/model/social/user_info.h"

#include "game/ground/connection/data/player_info.h"
#include "game/ground/connection/player_id_extensions.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Only the id and the nickname vary. Of the fixed numbers, 12, 7 and 900 come back as level,
// progress and carrier rating.
PlayerInfo Record(int32_t uid, std::optional<std::string> nickname) {
    return PlayerInfo(PlayerId(uid), AvatarId(3), CountryId(4), std::move(nickname), 12, 0, 7, 0, 900, {});
}

TEST(UserInfo, StartsWithAMadeUpNameAndTakesOnlyItsOwnRecord) {
    UserInfo user(PlayerId(-5));
    EXPECT_EQ(user.Nickname(), "Pilot#-5");
    EXPECT_FALSE(user.Loaded());
    EXPECT_EQ(UserInfo(PlayerId(42), {}, {}, "", {}).Nickname(), "Pilot#42");

    int raised = 0;
    // Counts a call only when the event passes this very user.
    user.UpdateEvent.Add(Owner::None(), [&](IUserInfo& info) { raised += info.Uid() == PlayerId(-5); });
    user.UpdateFrom(Record(6, "Ann"));
    EXPECT_FALSE(user.Loaded());
    EXPECT_EQ(raised, 0);

    user.UpdateFrom(Record(-5, ""));
    EXPECT_TRUE(user.Loaded());
    EXPECT_EQ(raised, 1);
    // A full record's empty nickname is taken as it is, while the constructor and the short record
    // replace an empty one with the made-up name.
    EXPECT_EQ(user.Nickname(), "");
    EXPECT_EQ(user.Level(), 12);
    EXPECT_EQ(user.Progress(), 7);
    EXPECT_EQ(user.CarrierRating(), 900);

    // A short record names the player as a new one would be named.
    user.UpdateFrom(AvatarId(1), CountryId(2), "", 5);
    EXPECT_EQ(user.Nickname(), "Pilot#-5");
    EXPECT_EQ(user.Avatar(), AvatarId(1));
    EXPECT_EQ(user.CarrierRating(), 5);
    // Still 1, as the short record changed the values without raising the event.
    EXPECT_EQ(raised, 1);
}

TEST(PlayerIdExtensions, ListsGoToPlainNumbersAndAMissingNodeKeepsWhatWasThere) {
    JsonDocument document;
    PlayerIdExtensions::SerializeArray(std::vector{PlayerId(7), PlayerId(-7)}, document.Edit(), "ids");
    PlayerIdExtensions::SerializeArray(std::nullopt, document.Edit(), "none");
    EXPECT_EQ(document.Root().ToJson(), R"({"ids":[7,-7],"none":null})");

    std::optional<std::vector<PlayerId>> ids = std::vector{PlayerId(1)};
    PlayerIdExtensions::DeserializeArray(ids, document.Root()["missing"]);
    PlayerIdExtensions::DeserializeArray(ids, document.Root()["none"]);
    EXPECT_EQ(ids, std::vector{PlayerId(1)});
    PlayerIdExtensions::DeserializeArray(ids, JsonDocument("[3,null]").Root());
    // A null inside the list keeps its place as the invalid id, whereas a null in place of the
    // list changes nothing.
    EXPECT_EQ(ids, (std::vector{PlayerId(3), PlayerId::Invalid}));
}

} // namespace
} // namespace corvane
