/*
 * Plays raw clients against a running local server and checks how accounts, sessions and
 * connections behave when things go well and when they fail. Most tests use the fixture's Ann, who
 * is already signed in, and steer the server and its clock directly; two start a server of their
 * own to watch the turns it stores. SignIn resumes with the events the client has already heard,
 * while Restart begins afresh and returns the whole model. Many expectations rest on event
 * numbers, and those count on from the events of the first login, so a new event there shifts
 * them.
 */
#include "game/ground/connection/data/server_data.h"
#include "game/ground/content/configs/config_base.h"
#include "local_server/core/turn.h"
#include "tools/local_server/server_fixture.h"

namespace corvane {
namespace {

using ServerSession = ServerFixture;

TEST_F(ServerSession, AnIdentityKeepsItsAccountAndGetsANewSessionEachTime) {
    // Copied before Connect replaces LoginData, since the old session is needed below to show that
    // it no longer opens anything.
    const Json first = Ann.LoginData;
    EXPECT_EQ(first.at_pointer("/gameServer/maintenance/state"), 1);
    EXPECT_EQ(first.at_pointer("/banInfo/reasonId"), 0);
    Ann.Connect();
    EXPECT_EQ(Ann.LoginData.at("id"), first.at("id"));
    EXPECT_EQ(Ann.Ask("Login", {{"sid", first.at("session")}}).at("status"), "unauthorized");

    // The same user id under another network must lead to another account, so the id alone does
    // not identify a player.
    RawPlayer namesake = Player(Ann.UserId);
    namesake.Network = 1;
    namesake.Connect();
    EXPECT_NE(namesake.Uid(), Ann.Uid());

    // In turn: an empty id, type 254, a type that is not a number, and no type at all.
    for (const std::string query : {"type=0&userId=", "type=254&userId=x", "type=x&userId=x", "userId=x"})
        EXPECT_EQ(RawGet(Server.Port(), "/players/api/v2/auth/?" + query).Status, 400) << query;
    EXPECT_FALSE(Lines.Has(Ann.UserId));
    EXPECT_FALSE(Lines.Has(first.at("session").as_string()));
}

TEST_F(ServerSession, AWrongSessionGetsNothing) {
    RawPlayer thief = Player("thief");
    thief.Connect();
    // The claim names Ann's identity, but it travels over another player's connection.
    const Json claim = boost::json::array{{{"type", 0}, {"userId", Ann.UserId}}};
    for (const Json& sid : {Json("guess"), Json(""), Json(nullptr)}) {
        const Json answer = thief.Ask("Login", {{"sid", sid}, {"entryPoints", claim}});
        EXPECT_EQ(answer.at("request"), "Login");
        EXPECT_EQ(answer.at("status"), "unauthorized");
        // The whole answer is searched as text, so a uid at any depth would be found.
        EXPECT_THAT(serialize(answer), testing::Not(testing::HasSubstr("uid")));
    }
    EXPECT_EQ(thief.Ask("Ping").at("status"), "unauthorized");

    // With a valid session the same claim still yields the thief's own account: the session
    // decides whose model is sent, not the entry points.
    const Json own = thief.Ask("Login", {{"sid", thief.LoginData.at("session")}, {"entryPoints", claim}});
    EXPECT_EQ(own.at_pointer("/response/model/uid"), thief.Uid());
}

TEST_F(ServerSession, ANewAccountHasEveryPartOfTheModel) {
    const Json model = Ann.Restart();
    EXPECT_EQ(model.at("uid"), Ann.Uid());
    EXPECT_EQ(model.at("ts"), Start);
    EXPECT_EQ(model.at("lastEvent"), 3) << "the welcome mail, and the first set of the event mode that runs on the "
                                           "day (the survey's wait for its week) and the raid logs that followed the "
                                           "first login";
    EXPECT_EQ(model.at("accountDeletion"), (Json{{"restoreExpireTime", 0}, {"ticketId", 0}}));
    for (const auto& [key, value] : model.as_object())
        EXPECT_FALSE(value.is_null()) << key;
    // The loop above finds parts that are null but cannot notice one that is absent, hence the
    // count. A part added to the model must raise it.
    EXPECT_EQ(model.as_object().size(), 31u);
    EXPECT_EQ(model.at_pointer("/player/createTime"), Start);
    EXPECT_EQ(model.at_pointer("/player/dailyBonus/next"), 0);
    EXPECT_EQ(model.at_pointer("/slots/0/item"), model.at_pointer("/items/0/id"));
    EXPECT_NE(model.at_pointer("/currencies/0/count"), 0);
    EXPECT_EQ(model.at_pointer("/carrier/inventory/0/position"), 0);
}

TEST_F(ServerSession, AnUnknownActionIsAnErrorAndTheConnectionGoesOn) {
    for (const char* action : {"NoSuchRequest", "Reconnect", "CheatAccountRequest"}) {
        const Json answer = Ann.Ask(action);
        EXPECT_EQ(answer.at("request"), action);
        EXPECT_EQ(answer.at("status"), "error");
    }
    // No reconnect happens after the errors, so the time in this answer shows that the same
    // connection still serves.
    Server.AdvanceClock(TimeSpan::FromHours(1));
    EXPECT_EQ(Ann.Ask("Ping").at_pointer("/response/ts"), Start + 3600);
}

TEST_F(ServerSession, ALostAnswerIsRepeatedAndItsEventsAreReplayedOnce) {
    // The server carries out the request and only the answer is lost: the avatar change takes
    // event number 4, though Ann has heard neither the answer nor the event.
    Server.Plan("SetAvatarRequest", Fault::DropAnswer);
    EXPECT_TRUE(Ann.Ask("SetAvatarRequest", {{"avatar", 3}, {"requestId", 40}}).is_null());
    EXPECT_TRUE(Ann.Events.empty());

    // Events 2 and 3 are the first set of the event mode that runs on the day and the raid logs that followed the
    // first login.
    EXPECT_EQ(Ann.SignIn().at_pointer("/response/model/lastEvent"), 4);
    // The repeat bears the same id but another avatar. It is answered "ok" from what was kept and
    // not applied, so the avatar is still 3 at the end.
    EXPECT_EQ(Ann.Ask("SetAvatarRequest", {{"avatar", 4}, {"requestId", 40}}).at("status"), "ok");
    Ann.SignIn();
    ASSERT_EQ(Ann.Events.size(), 1u);
    EXPECT_EQ(Ann.Events[0].at("event"), "PlayerChanged");
    EXPECT_EQ(Ann.Events[0].at("id"), 4);
    EXPECT_EQ(Ann.Restart().at_pointer("/player/avatar"), 3);
}

// The repeat check, and what a test that skips it sees: the same request stored as two turns, each changing the player.
TEST_F(ServerSession, ARepeatedRequestIsStoredOnceUnlessATestAppliesRepeatsAgain) {
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "applied again" : "answered from what was kept");
        // The folder and the list are declared before the server because it uses both, the list
        // through a captured reference; locals are destroyed in reverse order, so the server goes
        // first.
        TempDir folder;
        std::vector<StoredTurn> stored;
        LocalServer server({.Package = BuildFolder() / "content",
                            .DataDir = folder.Path(),
                            .AppliesRepeatsAgain = again,
                            .OnStored = [&](const StoredTurn& turn) { stored.push_back(turn); }});
        RawPlayer bea(server.Port(), "secret-of-bea");
        EXPECT_TRUE(bea.SignIn().at("status") == "ok");
        const auto signIn = std::ranges::find_if(stored, &StoredTurn::FreshStart);
        ASSERT_NE(signIn, stored.end()) << "a first sign-in starts the mirror";
        EXPECT_EQ(signIn->RequestId, 0u) << "a sign-in's answer is not kept for repeats";

        server.Plan("SetAvatarRequest", Fault::DropAnswer);
        EXPECT_TRUE(bea.Ask("SetAvatarRequest", {{"avatar", 3}, {"requestId", 40}}).is_null());
        bea.SignIn();
        // Avatar 4 under the old id makes the two modes differ in the model: a kept answer leaves
        // 3, a second application leaves 4.
        EXPECT_EQ(bea.Ask("SetAvatarRequest", {{"avatar", 4}, {"requestId", 40}}).at("status"), "ok");
        const auto turns = std::ranges::count_if(stored, [](const StoredTurn& turn) {
            return turn.RequestId == 40 && turn.Action == "SetAvatarRequest" && turn.Uid != 0;
        });
        EXPECT_EQ(turns, again ? 2 : 1);
        EXPECT_EQ(bea.Restart().at_pointer("/player/avatar"), again ? 4 : 3);
    }
}

// A test's books follow the items and platforms as well as the currencies: each stored turn tells what it changed of
// them, and a refused request stores nothing.
TEST_F(ServerSession, AStoredTurnTellsWhatItChangedOfTheItemsAndPlatforms) {
    using Of = StoredTurn::Holding;
    TempDir folder;
    std::vector<StoredTurn> stored;
    LocalServer server({.Package = BuildFolder() / "content",
                        .DataDir = folder.Path(),
                        .ShapeNewAccount =
                            [](ServerData& model) {
                                // Every currency is filled up, so that the upgrades below do not
                                // fail for want of funds.
                                for (ServerData::Currency& currency : *model.currencies)
                                    currency.count = 100'000;
                            },
                        .OnStored = [&](const StoredTurn& turn) { stored.push_back(turn); }});
    RawPlayer bea(server.Port(), "secret-of-bea");
    bea.SignIn();
    // Zero stands for "not found" and stops the test at the assertion after the loop.
    int64_t kestrel = 0;
    const Json model = bea.Restart();
    for (const Json& item : model.at("items").as_array())
        if (item.at("config").to_number<int64_t>() == ConfigUtils::IdOf("ships/Kestrel"))
            kestrel = item.at("id").to_number<int64_t>();
    ASSERT_GT(kestrel, 0);
    // Sums the deltas over all turns stored since the last clear. A result of 0 therefore means
    // either no such change or changes that cancel out, such as +1 and -1.
    const auto changed = [&](Of of, std::string_view config) {
        int64_t sum = 0;
        for (const StoredTurn& turn : stored)
            for (const StoredTurn::Change& change : turn.Changes)
                if (change.Of == of && change.Id == ConfigUtils::IdOf(config))
                    sum += change.Delta;
        return sum;
    };

    // Drops the turns of the sign-in and the restart, so the sums cover the upgrades alone.
    stored.clear();
    EXPECT_EQ(bea.Ask("UpgradeRequest", {{"item", kestrel}}).at("status"), "ok");
    EXPECT_EQ(changed(Of::ItemLevels, "ships/Kestrel"), 1);
    EXPECT_EQ(changed(Of::Item, "ships/Kestrel"), 0) << "the ship is the same one piece";
    EXPECT_LT(changed(Of::Currency, "currencies/Coins"), 0) << "the price";
    EXPECT_EQ(bea.Ask("UpgradePlatformEnergyRequest", {{"platformId", 1}}).at("status"), "ok");
    // The platform is asked for by its number but recorded under its config. Its energy rises by
    // one, while the number of platforms owned stays the same.
    EXPECT_EQ(changed(Of::PlatformEnergy, "platform_stats/BastionStats"), 1);
    EXPECT_EQ(changed(Of::Platforms, "platform_stats/BastionStats"), 0);

    // Without this the turns of the successful upgrades would still be in the list and the check
    // for emptiness would fail.
    stored.clear();
    EXPECT_EQ(bea.Ask("UpgradeRequest", {{"item", 999}}).at("status"), "error");
    EXPECT_THAT(stored, testing::IsEmpty()) << "a refusal stores no turn";
}

TEST_F(ServerSession, AConfirmationOrAFreshStartFreesARequestId) {
    // Each call moves the clock on by one second before asking, so the time in the answer tells a
    // fresh answer from a kept one.
    const auto timeUnder40 = [&] {
        Clock.Advance(TimeSpan::FromSeconds(1));
        return Ann.Ask("Ping", {{"requestId", 40}}).at_pointer("/response/ts").to_number<int64_t>() - Start;
    };
    // The first call runs at second 1 and gets 1. The second runs at second 2 but gets the kept
    // answer, still 1.
    EXPECT_EQ(timeUnder40(), 1);
    EXPECT_EQ(timeUnder40(), 1);
    // Confirming 40 lets go of its answer, and the unused 99 beside it does no harm. The next call
    // runs at second 3 and gets 3; without the restart after it, the call at second 4 would get 3
    // again.
    Ann.Ask("Ping", {{"confirmRequestId", {99, 40}}});
    EXPECT_EQ(timeUnder40(), 3);
    Ann.Restart();
    EXPECT_EQ(timeUnder40(), 4);
}

// An account made before the calendar changed keeps no schedule of its own: its sign-in brings every rule as the
// content has it, tells a resuming client of each one changed, and a fresh start finds them in the model.
TEST_F(ServerSession, ASignInBringsTheContentsCalendarToAnOlderAccount) {
    const ResourceId spring(ConfigUtils::IdOf("rules/SpringSeason"));
    const ResourceId survey(ConfigUtils::IdOf("rules/SurveySeason"));
    // The account is made to differ in two ways: the survey rule is missing altogether, and the
    // spring rule is there with other values. The sign-in has to mend both.
    Server.Change(Ann.Uid(), [&](Turn& turn) {
        auto& rules = *turn.Me().Model().rules;
        std::erase_if(rules, [&](const Ptr<ServerData::ServerRule>& rule) { return rule->resourceId == survey; });
        for (const Ptr<ServerData::ServerRule>& rule : rules)
            if (rule->resourceId == spring) {
                rule->period.period = TimeAccuracy::Infinity;
                rule->period.customPeriod = 0;
                rule->offsets = {};
                rule->interval.end = 1'909'008'000;
            }
    });
    Ann.Ask("Ping");
    Ann.SignIn();
    std::vector<uint32_t> told;
    for (const Json& event : Ann.Events)
        if (event.at("event") == "RuleChanged")
            told.push_back(static_cast<uint32_t>(event.at_pointer("/data/data/resourceId").to_number<int64_t>()));
    // The match is exact apart from order, so a rule that already agreed with the content must not
    // be told of.
    EXPECT_THAT(told, testing::UnorderedElementsAre(spring.Id, survey.Id));

    const Json model = Ann.Restart();
    const auto rule = [&](ResourceId id) {
        for (const Json& record : model.at("rules").as_array())
            if (record.at("resourceId").to_number<int64_t>() == id.Id)
                return record;
        // A missing rule gives a null value, on which the at_pointer calls below throw, so the
        // test cannot pass by accident.
        return Json();
    };
    EXPECT_EQ(rule(spring).at_pointer("/period/customPeriod"), 2'419'200);
    EXPECT_EQ(rule(spring).at_pointer("/offsets/beginOffset"), 604'800);
    EXPECT_EQ(rule(spring).at_pointer("/interval/end"), 2'208'988'800);
    EXPECT_EQ(rule(survey).at_pointer("/offsets/endOffset"), 1'814'400);

    // Once it holds the content's calendar, a sign-in tells of nothing.
    Ann.Events.clear();
    Ann.SignIn();
    for (const Json& event : Ann.Events)
        EXPECT_NE(event.at("event"), "RuleChanged");
}

TEST_F(ServerSession, AClientThatCannotCatchUpIsOutdated) {
    Ann.Ask("SetAvatarRequest", {{"avatar", 3}});
    Ann.Ask("Ping"); // Its cm covers event 4, after the event mode's first set and the raid logs of the login.
    // The last event is 4. A cm of 1 lies behind what the Ping confirmed, 5 claims an event that
    // does not exist, and the right cm from another device is refused too. The good case comes
    // last, which also shows that the refusals did no lasting harm to the account.
    const std::tuple<uint64_t, std::string, std::string> cases[] = {{1, Ann.Device, "outdatedmodel"},
                                                                    {5, Ann.Device, "outdatedmodel"},
                                                                    {4, "another", "outdatedmodel"},
                                                                    {4, Ann.Device, "ok"}};
    for (const auto& [cm, device, status] : cases) {
        Ann.Cm = cm;
        Ann.Device = device;
        EXPECT_EQ(Ann.SignIn().at("status"), status.c_str()) << cm << device;
        // An outdated sign-in leaves the connection signed out, so Ping succeeds exactly when the
        // sign-in did.
        EXPECT_EQ(Ann.Ask("Ping").at("status") == "ok", status == "ok");
    }
}

TEST_F(ServerSession, AReplacedOrKickedConnectionIsToldOnceAndClosed) {
    RawPlayer second = Player(Ann.UserId);
    second.SignIn();
    // A null from Receive marks the closed connection; the event sent before it is found in Events
    // below.
    EXPECT_TRUE(Ann.Receive().is_null());
    Server.Kick(second.Uid());
    EXPECT_TRUE(second.Receive().is_null());
    // A kick, unlike a ban, does not keep the player from coming straight back.
    EXPECT_EQ(second.SignIn().at("status"), "ok");

    // Each is numbered after the raid logs that followed the player's own login.
    for (const auto& [player, name] : {std::pair(&Ann, "ReplaceConnection"), std::pair(&second, "KickedEvent")}) {
        // The kicked player has signed in again by now, so a count of one also shows that the
        // return did not double the event.
        ASSERT_EQ(player->Events.size(), 1u);
        EXPECT_EQ(player->Events[0].at("event"), name);
        EXPECT_EQ(player->Events[0].at("id"), player->Summary.at("id"));
    }
}

TEST_F(ServerSession, ABanHoldsAtBothDoorsUntilItEnds) {
    Server.Ban(Ann.Uid(), 5, TimeSpan::FromSeconds(90));
    // The ban closes the connection that is open, and then turns away the next sign-in.
    EXPECT_TRUE(Ann.Receive().is_null());
    EXPECT_EQ(Ann.SignIn().at("status"), "unauthorized");
    // The clock has not moved since the ban, so the time left is still the full 90 seconds.
    EXPECT_EQ(Ann.LoginData.at("banInfo"), (Json{{"reasonId", 5}, {"expiresAt", Start + 90}, {"deltaEnd", 90}}));
    // The clock now stands exactly at expiresAt, and the sign-in works: the end itself no longer
    // belongs to the ban.
    Clock.Advance(TimeSpan::FromSeconds(90));
    EXPECT_EQ(Ann.SignIn().at("status"), "ok");
}

TEST_F(ServerSession, AnnouncementsReachThoseWhoPlayAndThoseWhoCome) {
    // The second span is a length counted from the start of the maintenance, so it runs from 60 to
    // 60 + 600 = 660 seconds after now.
    Server.AnnounceMaintenance(2, TimeSpan::FromSeconds(60), TimeSpan::FromSeconds(600));
    Server.AnnounceVersion("2.0", true);
    Ann.SignIn();
    ASSERT_EQ(Ann.Events.size(), 2u);
    EXPECT_EQ(Ann.Events[0].at("data"),
              (Json{{"maintenanceStart", Start + 60}, {"maintenanceStop", Start + 660}, {"state", 2}}));
    EXPECT_EQ(Ann.Events[1].at_pointer("/data/version"), "2.0");
    EXPECT_EQ(Ann.LoginData.at_pointer("/gameServer/maintenance/deltaEnd"), 660);
    EXPECT_EQ(Ann.LoginData.at_pointer("/gameServer/availableUpdate"), (Json{{"version", "2.0"}, {"force", true}}));
}

TEST_F(ServerSession, FaultsStrikeAsPlannedAndThenStop) {
    // Faults planned for one action queue up and strike once each, in the order planned: the first
    // request is refused, the second gets no answer.
    Server.Plan("SetAvatarRequest", Fault::Refuse);
    Server.Plan("SetAvatarRequest", Fault::DropRequest);
    EXPECT_EQ(Ann.Ask("SetAvatarRequest", {{"avatar", 3}}).at("status"), "error");
    EXPECT_TRUE(Ann.Ask("SetAvatarRequest", {{"avatar", 3}}).is_null());
    // Unlike a dropped answer, a dropped request is never carried out, so neither attempt has set
    // the avatar.
    EXPECT_NE(Ann.Restart().at_pointer("/player/avatar"), 3);

    // The game port and the login service fail separately: a closed port makes Connect throw, a
    // service that is down answers 503. Each is restored before the next step, as the last sign-in
    // needs both.
    Server.SetGamePortOpen(false);
    EXPECT_THROW(Ann.Connect(), StateError);
    Server.SetGamePortOpen(true);
    Server.SetLoginServiceDown(true);
    EXPECT_EQ(RawGet(Server.Port(), "/players/api/v2/auth/?type=0&userId=x").Status, 503);
    Server.SetLoginServiceDown(false);
    EXPECT_EQ(Ann.SignIn().at("status"), "ok");
}

} // namespace
} // namespace corvane
