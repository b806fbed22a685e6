/*
 * Covers requests on the profile, the account and its entry points, client logs, and the raid
 * carrier and raid logs. Most tests send requests as Ann and then look at the answer, the last
 * pushed event, or a fresh login, which tells what was really kept. States that would take long to
 * reach by requests are written directly in a server turn, and the clock moves only when a test
 * moves it. Where ownership or visibility matters, a second player signs in on the same server.
 */
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/config_base.h"
#include "game/model/social/social_manager_config.h"
#include "local_server/carrier/raids.h"
#include "local_server/core/turn.h"
#include "local_server/modes/mode_progress.h"
#include "tools/local_server/server_fixture.h"

namespace corvane {
namespace {

using ServerHandlers = ServerFixture;

TEST_F(ServerHandlers, ProfileAndSettingsAreKept) {
    EXPECT_EQ(Ann.Ask("SetNicknameRequest", {{"nickname", "Ann of Vega"}}).at_pointer("/response/response"), true);
    EXPECT_EQ(Ann.Events.back().at_pointer("/data/playerInfo/nickname"), "Ann of Vega");
    // Too short at 3 characters, too long at 17, and null. A refused name is told by a false
    // response, and the login below still shows the name taken before.
    for (const Json& nickname : {Json("Ann"), Json("Seventeen letters"), Json(nullptr)})
        EXPECT_EQ(Ann.Ask("SetNicknameRequest", {{"nickname", nickname}}).at_pointer("/response/response"), false);
    Ann.Ask("SetCountryRequest", {{"country", 4}});
    // The start may lie after the end: 600 to 300 is kept as sent, without swapping or refusal.
    Ann.Ask("SetNotificationSettingsRequest", {{"from", 600}, {"mask", 5}, {"to", 300}});

    const Json player = Ann.Restart().at("player");
    EXPECT_EQ(player.at("nickname"), "Ann of Vega");
    EXPECT_EQ(player.at("country"), 4);
    EXPECT_EQ(player.at("notificationSettings"), (Json{{"notifyFrom", 600}, {"notifyTo", 300}, {"mask", 5}}));
}

// Another player's look at a profile tells how far its pilot has flown the story: the last point won.
TEST_F(ServerHandlers, AProfileShownToAnotherPlayerTellsTheLastStoryPointWon) {
    RawPlayer bob = Player("secret-of-bob");
    bob.SignIn();
    // Asked anew by Bob at each call, so it sees what the server holds at that moment.
    const auto progress = [&] {
        const Json answer = bob.Ask("GetPlayersInfoRequest", {{"uids", {Ann.Uid()}}});
        EXPECT_EQ(answer.at_pointer("/response/response/0/uid"), Ann.Uid()) << answer;
        return answer.at_pointer("/response/response/0/progress");
    };
    EXPECT_EQ(progress(), 0);
    const ResourceId story(static_cast<uint32_t>(ConfigUtils::IdOf("modes/Story")));
    // The points are won in order within one turn; the profile then tells 3, the last of them.
    Server.Change(Ann.Uid(), [&](Turn& turn) {
        for (const int32_t point : {1, 2, 3})
            ModeProgress::Complete(turn, story, point, 1);
    });
    EXPECT_EQ(progress(), 3);
}

// Both are shown to other players: an id that the content lacks is refused, and so is an avatar not yet earned,
// with the ship at its unlock level, and each refusal leaves the profile as it was.
TEST_F(ServerHandlers, OnlyTheContentsAvatarsAndCountriesAreTakenAndAnAvatarOnlyOnceEarned) {
    const auto avatar = [&](int id) { return Ann.Ask("SetAvatarRequest", {{"avatar", id}}); };
    const auto country = [&](int id) { return Ann.Ask("SetCountryRequest", {{"country", id}}); };
    // 0 is refused here although a new profile holds avatar 0: that value is a starting state and
    // cannot be asked for. For countries 0 can be asked for and means none, so the list below
    // starts at -1.
    for (const int id : {0, -2, 6, 1000})
        EXPECT_EQ(avatar(id).at("error"), "There is no such avatar") << id;
    for (const int id : {-1, 6, 1000})
        EXPECT_EQ(country(id).at("error"), "There is no such country") << id;
    // The sample's avatar that the Halcyon earns, as the server's content has it.
    DefaultAvatarConfig warden;
    // Read within a turn and copied out, so that the unlock ship and level can be used after the
    // turn ends.
    Server.Change(Ann.Uid(), [&](Turn&) { warden = SocialManagerConfig::Instance()->DefaultAvatars->at(4); });
    const ResourceId ship(warden.ShipForUnlock.ConfigId());
    ASSERT_TRUE(ship.Valid());
    EXPECT_EQ(avatar(warden.Id).at("error"), "The avatar is locked") << "without the ship";
    // Writes the ship into the account's items directly. The earlier one is erased first, so the
    // account holds the ship exactly once and at the given level.
    const auto shipAt = [&](int level) {
        Server.Change(Ann.Uid(), [&](Turn& turn) {
            auto& items = turn.Me().Model().items.value();
            std::erase_if(items, [&](const ServerData::Item& item) { return item.Config == ship; });
            items.push_back({.Config = ship, .Level = level, .Id = ItemId(9001), .Count = 1});
        });
    };
    // One level short here and exactly the level further down, which pins the bound: reaching the
    // unlock level is enough.
    shipAt(warden.UnlockLevel - 1);
    EXPECT_EQ(avatar(warden.Id).at("error"), "The avatar is locked") << "below the unlock level";
    // A fresh login after all the refusals still has the starting values.
    const Json refused = Ann.Restart().at("player");
    EXPECT_EQ(refused.at("avatar"), 0);
    EXPECT_EQ(refused.at("country"), 0);

    shipAt(warden.UnlockLevel);
    EXPECT_EQ(avatar(warden.Id).at("status"), "ok");
    // Taken without giving Ann anything more, and it replaces the avatar just set.
    EXPECT_EQ(avatar(2).at("status"), "ok");
    EXPECT_EQ(country(3).at("status"), "ok");
    EXPECT_EQ(Ann.Events.back().at_pointer("/data/playerInfo/country"), 3);
    EXPECT_EQ(country(0).at("status"), "ok") << "no country";
    // The last accepted request of each kind stands: avatar 2, and country 0 after 3.
    const Json taken = Ann.Restart().at("player");
    EXPECT_EQ(taken.at("avatar"), 2);
    EXPECT_EQ(taken.at("country"), 0);
}

// A tutorial raises the level to its own place in the sequence, which the client hears, and never lowers it.
TEST_F(ServerHandlers, AnUnlockTutorialRaisesTheTutorialLevelToItsIndexOnly) {
    // These ids are made from the full asset path, unlike the short config paths used elsewhere in
    // these tests.
    const int64_t carrier = AssetResolver::MakeId("Assets/Editor/Configs/tutorials/UnlockCarrier.asset");
    const int64_t steering = AssetResolver::MakeId("Assets/Editor/Configs/tutorials/SteeringTutorial.asset");
    const auto unlock = [&](int64_t tutorial, int level) {
        return Json(Ann.Ask("UnlockTutorialRequest", {{"tutorial", tutorial}, {"level", level}}).at("status"));
    };
    // This tutorial's index is 1, so a request that names level 2 does not match it and is
    // refused.
    EXPECT_EQ(unlock(carrier, 2), "error") << "not the tutorial's index";
    EXPECT_EQ(unlock(steering, 1), "error") << "not an unlock tutorial";
    EXPECT_EQ(unlock(carrier, 1), "ok");
    EXPECT_EQ(Ann.Events.back().at("event"), "TutorialLevelChanged");
    EXPECT_EQ(Ann.Events.back().at_pointer("/data/level"), 1);
    EXPECT_EQ(Ann.Restart().at_pointer("/player/tutorialLevel"), 1);

    // Puts the level above the tutorial's index. The repeated request still succeeds, but the
    // event and the login tell 3, the greater of 3 and 1.
    Server.Change(Ann.Uid(), [](Turn& turn) { turn.Me().Player().TutorialLevel = 3; });
    EXPECT_EQ(unlock(carrier, 1), "ok");
    EXPECT_EQ(Ann.Events.back().at_pointer("/data/level"), 3);
    EXPECT_EQ(Ann.Restart().at_pointer("/player/tutorialLevel"), 3);
}

TEST_F(ServerHandlers, TheLocalTimeChangesWithinItsBoundsOnceAnHour) {
    const auto change = [&](int offset) {
        return Json(Ann.Ask("UpdateLocalTimeRequest", {{"utcOffset", offset}}).at("status"));
    };
    // Offsets are in seconds: this is five and a half hours behind UTC, so half hours and negative
    // values are accepted.
    EXPECT_EQ(change(-19800), "ok");
    EXPECT_EQ(Ann.Events.back().at_pointer("/data/playerInfo/changeLocalTimeExpire"), Start + 3600);
    // Within the hour any change is refused, even one back to 0, and the first offset stays.
    EXPECT_EQ(change(0), "error");
    EXPECT_EQ(Ann.Restart().at_pointer("/player/currentLocalTimeOffset"), -19800);
    // The clock now stands exactly at the expiry time, Start + 3600, and the change is open again
    // at that very second.
    Clock.Advance(TimeSpan::FromHours(1));
    EXPECT_EQ(change(50400), "ok");
    // An offset beyond the bound is not refused but cut to it: 14 hours, 50400, becomes 13 hours,
    // 46800.
    EXPECT_EQ(Ann.Events.back().at_pointer("/data/playerInfo/currentLocalTimeOffset"), 46800);
}

TEST_F(ServerHandlers, AChunkReplacesTheOneOfItsType) {
    Ann.Ask("UpdateChunkRequest", {{"chunk", 0}, {"value", "old"}});
    Ann.Ask("UpdateChunkRequest", {{"chunk", 2}, {"value", "other"}});
    // The quote and the comment dashes would end a string in SQL; the value must come back
    // character for character.
    Ann.Ask("UpdateChunkRequest", {{"chunk", 0}, {"value", "'); --"}});
    EXPECT_EQ(Ann.Ask("UpdateChunkRequest", {{"chunk", 9}, {"value", "x"}}).at("status"), "error");
    // 60,000 characters are over the size limit; neither refused chunk may appear in the login
    // below.
    EXPECT_EQ(Ann.Ask("UpdateChunkRequest", {{"chunk", 0}, {"value", std::string(60'000, 'x')}}).at("status"), "error");
    // One entry for each type: the second value of type 0 has replaced "old", and type 2 is
    // untouched.
    EXPECT_EQ(Ann.Restart().at("chunks"),
              boost::json::parse(R"([{"chunkType":0,"data":"'); --"},{"chunkType":2,"data":"other"}])"));
}

TEST_F(ServerHandlers, AnEntryPointMovesOnlyByForceAndOnlyItsOwnerRemovesIt) {
    const boost::json::object social{{"type", 7}, {"userId", "friend"}};
    const boost::json::object forced{{"type", 7}, {"userId", "friend"}, {"force", true}};
    RawPlayer bob = Player("bob");
    bob.SignIn();

    // Uid 0 means that the entry point belongs to nobody yet.
    EXPECT_EQ(Ann.Ask("CheckEntryPointRequest", social).at_pointer("/response/uid"), 0);
    EXPECT_EQ(Ann.Ask("AppendEntryPointRequest", social).at_pointer("/response/response/uid"), Ann.Uid());
    // Without force the request does not fail: it answers with the present owner's uid and moves
    // nothing, so a caller must compare the uid with its own.
    EXPECT_EQ(bob.Ask("AppendEntryPointRequest", social).at_pointer("/response/response/uid"), Ann.Uid());
    EXPECT_EQ(bob.Ask("RemoveEntryPointRequest", social).at("status"), "error");
    // Still listed for Ann, so neither Bob's append nor his removal took effect.
    EXPECT_EQ(Ann.Ask("ShowEntryPointsRequest", {{"type", 7}}).at_pointer("/response/response"),
              boost::json::array(1, social));

    EXPECT_EQ(bob.Ask("AppendEntryPointRequest", forced).at_pointer("/response/response/uid"), bob.Uid());
    // Signs in through network 7 with the moved user id and reaches Bob's account, so the move
    // also decides who logs in by it.
    RawPlayer bobsTablet = Player("friend");
    bobsTablet.Network = 7;
    bobsTablet.Connect();
    EXPECT_EQ(bobsTablet.Uid(), bob.Uid());

    EXPECT_EQ(bob.Ask("RemoveEntryPointRequest", social).at("status"), "ok");
    EXPECT_EQ(bob.Ask("ShowEntryPointsRequest", {{"type", 7}}).at_pointer("/response/response"), boost::json::array());
    // The entry of type 0 is the device that Bob signed in with; even its owner cannot remove it.
    EXPECT_EQ(bob.Ask("RemoveEntryPointRequest", {{"type", 0}, {"userId", "bob"}}).at("status"), "error");
}

TEST_F(ServerHandlers, ADeletionCanBeCalledOffUntilItsDeadline) {
    const int32_t uid = Ann.Uid();
    Ann.Ask("CreateAccountDeletionRequest", {{"restoreExpire", Start + 100}, {"ticketId", 5}});
    EXPECT_EQ(Ann.Restart().at("accountDeletion"), (Json{{"restoreExpireTime", Start + 100}, {"ticketId", 5}}));
    // The ticket must be the one the deletion was created with; another ticket leaves it pending.
    EXPECT_EQ(Ann.Ask("RemoveAccountDeletionRequest", {{"ticketId", 6}}).at("status"), "error");
    EXPECT_EQ(Ann.Ask("RemoveAccountDeletionRequest", {{"ticketId", 5}}).at("status"), "ok");
    // Reaches the deadline of the deletion that was called off; the account must still be the same
    // one.
    Clock.Advance(TimeSpan::FromSeconds(100));
    EXPECT_EQ(Ann.Restart().at("uid"), uid);

    EXPECT_EQ(Ann.Ask("CreateAccountDeletionRequest", {{"restoreExpire", -1}, {"ticketId", 7}}).at("status"), "error");
    // The clock is at Start + 100, so this deadline lies 100 seconds ahead and the next step lands
    // exactly on it.
    Ann.Ask("CreateAccountDeletionRequest", {{"restoreExpire", Start + 200}, {"ticketId", 7}});
    Clock.Advance(TimeSpan::FromSeconds(100));
    // Somebody else connects after the deadline and before Ann's next request. Her open session
    // then no longer holds.
    Player("anyone").Connect();
    EXPECT_EQ(Ann.Ask("Ping").at("status"), "unauthorized");
    // The same device signs in again and gets a new account; ticket 0 means that no deletion is
    // pending on it.
    const Json fresh = Ann.Restart();
    EXPECT_NE(fresh.at("uid"), uid);
    EXPECT_EQ(fresh.at_pointer("/accountDeletion/ticketId"), 0);
}

TEST_F(ServerHandlers, AClientsLogCannotForgeALine) {
    // The line break in the data has to become a space, so that one entry stays one line of the
    // log: "net: one two".
    const Json logs = boost::json::array{{{"tag", "net"}, {"data", "one\ntwo"}}};
    EXPECT_EQ(Ann.Ask("ClientLoggingRequest", {{"logs", logs}}).at("status"), "ok");
    EXPECT_TRUE(Lines.Has("net: one two"));
    EXPECT_EQ(Ann.Ask("CustomEventRequest", {{"type", 3}}).at("status"), "ok");
}

// A search on the raid point offers its made-up carrier, owned by a generated player and attackable for five minutes;
// a mode that is no raid offers none.
TEST_F(ServerHandlers, ASearchOffersAMadeUpCarrierAndNoWreckageWaits) {
    const int64_t raid = ConfigUtils::IdOf("carrier_modes/Carrier");
    const Json found = Ann.Ask("FindCarrierRequest", {{"config", raid}, {"point", 1}, {"complexity", 1}});
    ASSERT_EQ(found.at("status"), "ok");
    const Json& carrier = found.at_pointer("/response/response");
    // Only the range is checked, as the generated owner is not fixed.
    EXPECT_LT(carrier.at("carrierOwner").to_number<int64_t>(), -2);
    EXPECT_TRUE(carrier.at("nickName").is_string());
    // Five minutes are 300 seconds from the start, as the clock has not moved.
    EXPECT_EQ(carrier.at("expireTime"), Start + 300);
    EXPECT_EQ(carrier.at("gold"), 150);
    EXPECT_EQ(carrier.at_pointer("/carrierDescriptor/platforms").as_array().size(), 1u);
    EXPECT_EQ(Ann.Ask("FindCarrierRequest", {{"config", 7}, {"point", 3}, {"complexity", 4}}).at("status"), "error");
    EXPECT_EQ(Ann.Ask("GetCarrierByFightIdRequest", {{"fightId", 42}}).at("status"), "error") << "no such raid";
    // With nothing to collect the request still succeeds.
    EXPECT_EQ(Ann.Ask("CollectWreckagesRequest").at("status"), "ok");
}

// Every fresh login is followed by the raid logs, newest first, with all three lists; a resumed one is not.
TEST_F(ServerHandlers, AFreshLoginIsFollowedByTheRaidLogsNewestFirst) {
    // This is the summary that came with the fixture's own login, before any raid, so its three
    // lists are present but empty.
    EXPECT_EQ(Ann.Summary.at("event"), "PvpLogsSummory");
    EXPECT_EQ(Ann.Summary.at_pointer("/data/data"), (Json{{"attacks", boost::json::array()},
                                                          {"defences", boost::json::array()},
                                                          {"wreckages", boost::json::array()}}));
    // Two raids on Ann, told apart by the number of destroyed platforms; the one with 4 is the
    // later.
    for (const int32_t destroyed : {1, 4})
        Server.Change(Ann.Uid(), [destroyed](Turn& turn) { Raids::Raid(turn, destroyed); });
    Ann.Ask("Ping");

    Ann.Restart();
    const Json& defences = Ann.Summary.at_pointer("/data/data/defences");
    ASSERT_EQ(defences.as_array().size(), 2u);
    // The later raid comes first.
    EXPECT_EQ(defences.at(0).at("destroyedPlatforms"), 4);
    EXPECT_EQ(defences.at(1).at("destroyedPlatforms"), 1);
    // Each of the two raids has also left an entry among the wreckages.
    EXPECT_EQ(Ann.Summary.at_pointer("/data/data/wreckages").as_array().size(), 2u);

    // A new connection that logs in with the session id of the last login resumes that session,
    // unlike Restart, which makes a fresh one.
    Ann.Connect();
    EXPECT_EQ(Ann.Ask("Login", {{"sid", Ann.LoginData.at("session")}, {"udid", Ann.Device}}).at("status"), "ok");
    EXPECT_EQ(Ann.Ask("Ping").at("status"), "ok");
    EXPECT_TRUE(std::ranges::none_of(Ann.Events, [](const Json& event) {
        return event.at("event") == "PvpLogsSummory";
    })) << "a resumed mirror has them";
}

} // namespace
} // namespace corvane
