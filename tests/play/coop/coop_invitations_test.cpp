#include "play/coop/coop_invitations.h"

namespace corvane {
namespace {

TEST_F(CoopInvitations, TheStarterInvitesIsJoinedGetsReadyAndLeadsTheBattle) {
    const PlayerId partnerId(Partner().Uid());
    const uint64_t flight = StartTogether();
    ASSERT_NE(flight, 0u);
    EXPECT_TRUE(invites.empty()) << "the starter hears of its own flight as a change, which the lobby does not offer";
    EXPECT_THAT(events, testing::ElementsAre("change"));
    ASSERT_TRUE(coop->Data());
    EXPECT_EQ(coop->Data()->Id, flight);
    EXPECT_EQ(coop->Data()->Starter, Me());
    EXPECT_TRUE(coop->HasInvite()) << "nobody has joined yet";

    std::optional<int> readiesAtConfirm;
    Object owner; // Ends the listener before what it fills.
    coop->ConfirmEvent.Add(&owner, [&](const Ptr<CoopData>&) { readiesAtConfirm = Sent("CoopReadyRequest"); });
    const Json invited = PartnerAwaits("CoopInvite");
    ASSERT_FALSE(invited.is_null());
    EXPECT_EQ(invited.at_pointer("/data/data/coop").to_number<uint64_t>(), flight);
    const Json accepted = Partner().Ask("CoopAcceptRequest", {{"coop", flight}});
    EXPECT_EQ(accepted.at_pointer("/response/response/status"), true);

    // The confirmation makes the starter ready at once, before the screens hear of it.
    client.WaitUntil([&] { return events.size() == 4; });
    EXPECT_THAT(events, testing::ElementsAre("change", "confirm", "change", "change"))
        << "the last tells of its readiness";
    EXPECT_EQ(readiesAtConfirm, 1);
    EXPECT_EQ(Sent("CoopReadyRequest"), 1);
    ASSERT_TRUE(coop->Data());
    EXPECT_EQ(coop->Data()->Assistant, partnerId);
    EXPECT_FALSE(coop->HasInvite());

    const Json ready =
        Partner().Ask("CoopReadyRequest", {{"coop", flight}, {"ship", 0}, {"shipMates", boost::json::array()}});
    EXPECT_EQ(ready.at_pointer("/response/response/status"), true);
    const Json partnerStart = PartnerAwaits("StartMission");
    ASSERT_FALSE(partnerStart.is_null());
    EXPECT_EQ(partnerStart.at_pointer("/data/flight").to_number<uint64_t>(), flight);
    EXPECT_EQ(partnerStart.at_pointer("/data/starter").to_number<int32_t>(), Me().Id);
    EXPECT_EQ(partnerStart.at_pointer("/data/assistant").to_number<int32_t>(), partnerId.Id);

    client.WaitUntil([] { return AppController::Gameplay()->Options().has_value(); });
    const GameplayOptions& options = *AppController::Gameplay()->Options();
    EXPECT_EQ(options.FlightId, flight);
    EXPECT_EQ(options.Room, std::string(partnerStart.at_pointer("/data/room").as_string()))
        << "both take the room that the server names";
    EXPECT_TRUE(options.Master);
    EXPECT_TRUE(options.Coop);
    EXPECT_FALSE(coop->Data()) << "the mission flow takes over";

    int finished = 0;
    Object finishing; // Ends the listener before what it counts.
    AppController::Mode()->ModeMissionFinishEvent.Add(&finishing, [&](const Ptr<ModeConfig>&) { ++finished; });
    Finish(flight);
    EXPECT_EQ(finished, 1);
}

TEST_F(CoopInvitations, TheAssistantAcceptsGetsReadyAndFollowsTheStarter) {
    const PlayerId starter(Partner().Uid());
    const Json started = Partner().Ask(
        "StartPveWorldRequest",
        {{"missionInfoReference", {{"config", TeamUpId().Id}, {"point", 1}, {"complexity", Gold}, {"ship", 0}}}});
    ASSERT_EQ(started.at("status"), "ok") << boost::json::serialize(started);
    const uint64_t flight = started.at_pointer("/response/response/coop").to_number<uint64_t>();

    client.WaitUntil([&] { return !invites.empty(); });
    const Ptr<CoopData> invitation = invites[0];
    EXPECT_EQ(invitation->Id, flight);
    EXPECT_EQ(invitation->Starter, starter);
    EXPECT_EQ(invitation->Assistant, PlayerId::Invalid);
    EXPECT_EQ(invitation->Mission->Point->Number(), 1);
    EXPECT_TRUE(coop->HasInvite());

    std::optional<bool> accepted;
    coop->Accept(*invitation, {Owner::None(), [&](bool ok) { accepted = ok; }});
    client.WaitUntil([&] { return accepted.has_value() && !events.empty(); });
    client.Run(2);
    EXPECT_TRUE(*accepted);
    EXPECT_THAT(events, testing::ElementsAre("confirm", "change"));
    EXPECT_EQ(Sent("CoopReadyRequest"), 0) << "only the starter is made ready by the confirmation";
    EXPECT_EQ(coop->Data()->Assistant, Me());
    EXPECT_EQ(coop->Data()->Starter, starter);

    std::optional<bool> ready;
    coop->Ready(*coop->Data(), {Owner::None(), [&](bool ok) { ready = ok; }});
    client.WaitUntil([&] { return ready.has_value(); });
    EXPECT_TRUE(*ready);
    ASSERT_FALSE(PartnerAwaits("CoopChanged").is_null()) << "the starter hears that the assistant is ready";
    EXPECT_EQ(Partner()
                  .Ask("CoopReadyRequest", {{"coop", flight}, {"ship", 0}, {"shipMates", boost::json::array()}})
                  .at_pointer("/response/response/status"),
              true);

    client.WaitUntil([] { return AppController::Gameplay()->Options().has_value(); });
    const GameplayOptions& options = *AppController::Gameplay()->Options();
    EXPECT_EQ(options.FlightId, flight);
    const Json start = PartnerAwaits("StartMission");
    ASSERT_FALSE(start.is_null());
    EXPECT_EQ(options.Room, std::string(start.at_pointer("/data/room").as_string()))
        << "the same room as the starter's";
    EXPECT_FALSE(options.Master) << "only the starter leads";
    EXPECT_TRUE(options.Coop);
    EXPECT_FALSE(coop->Data());
}

TEST_F(CoopInvitations, AStarterWhoStartsAgainEndsTheFirstInvitationForThePartner) {
    const auto start = [&] {
        const Json started = Partner().Ask(
            "StartPveWorldRequest",
            {{"missionInfoReference", {{"config", TeamUpId().Id}, {"point", 1}, {"complexity", Gold}, {"ship", 0}}}});
        return started.at_pointer("/response/response/coop").to_number<uint64_t>();
    };
    const uint64_t first = start();
    client.WaitUntil([&] { return invites.size() == 1; });
    const uint64_t second = start();
    client.WaitUntil([&] { return invites.size() == 2; });
    EXPECT_THAT(rejects, testing::ElementsAre(testing::Pair(first, CoopRejectType::Reject)));
    ASSERT_TRUE(coop->Data());
    EXPECT_EQ(coop->Data()->Id, second) << "the first went before the second came, so the second is wanted";
    EXPECT_EQ(Partner().Ask("CoopAcceptRequest", {{"coop", first}}).at_pointer("/response/response/message"),
              "There is no such invitation");
}

// What the server refuses of a partner's steps, and what the client answers at once without asking.
TEST_F(CoopInvitations, ThePartnersStepsAreRefusedForWhatTheInvitationCannotBe) {
    Partner(); // Signed in before the start, so that the invitation goes to it.
    const uint64_t flight = StartTogether();
    ASSERT_FALSE(PartnerAwaits("CoopInvite").is_null());
    struct Case {
        const char* Action;
        uint64_t Coop;
        const char* Message;
    };
    for (const Case& refused : {Case{"CoopAcceptRequest", flight + 1000, "There is no such invitation"},
                                Case{"CoopReadyRequest", flight, "There is no such invitation"},
                                Case{"CoopRejectRequest", flight + 1000, "There is no such invitation"}}) {
        const Json answer = Partner().Ask(refused.Action, {{"coop", refused.Coop}, {"cause", 7}});
        EXPECT_EQ(answer.at_pointer("/response/response/status"), false) << refused.Action;
        EXPECT_EQ(answer.at_pointer("/response/response/message"), refused.Message) << refused.Action;
    }

    // The starter may not join its own flight; the server says why, and the client logs it.
    std::optional<bool> own;
    coop->Accept(*coop->Data(), {Owner::None(), [&](bool ok) { own = ok; }});
    client.WaitUntil([&] { return own.has_value(); });
    EXPECT_FALSE(*own);
    EXPECT_TRUE(client.Lines.Has("[COOP] Accept fail:  The starter cannot assist itself"));

    // An invitation that is no longer current is refused without a request.
    const int accepts = Sent("CoopAcceptRequest");
    const int readies = Sent("CoopReadyRequest");
    const CoopData stale(flight + 7, coop->Data()->Mission);
    std::optional<bool> late, lateReady;
    coop->Accept(stale, {Owner::None(), [&](bool ok) { late = ok; }});
    coop->Ready(stale, {Owner::None(), [&](bool ok) { lateReady = ok; }});
    EXPECT_EQ(late, false);
    EXPECT_EQ(lateReady, false);
    EXPECT_EQ(Sent("CoopAcceptRequest"), accepts);
    EXPECT_EQ(Sent("CoopReadyRequest"), readies);

    // Once the invitation has run out, nobody may join it.
    client.Server().AdvanceClock(TimeSpan::FromSeconds(61));
    const Json expired = Partner().Ask("CoopAcceptRequest", {{"coop", flight}});
    EXPECT_EQ(expired.at_pointer("/response/response/status"), false);
    // The server's sweep may have ended it before the request came.
    EXPECT_THAT(std::string(expired.at_pointer("/response/response/message").as_string()),
                testing::AnyOf("The invitation has run out", "There is no such invitation"));
}

// An invitation that the player cannot fly is turned down with its cause, and the screens never see it; one that has
// run out is dropped without a word to the server.
TEST_F(CoopInvitations, AnInvitationThatCannotBeFlownIsTurnedDownWithItsCause) {
    struct Case {
        const char* What;
        ServerData::Coop Record;
        std::optional<CoopRejectCause> Cause; // None: nothing is sent.
        const char* Logged = nullptr;
    };
    const DateTime now = client.Clock.UtcNow();
    ServerData::Coop withRealMode = Record(104, TeamUpId(), 1, Gold);
    withRealMode.RealMissionInfo = RealMissionInfo{.Mode = ResourceId(0xBADu), .Point = 1};
    ServerData::Coop past = Record(105, StoryId(), 2, static_cast<int32_t>(MissionComplexity::Easy));
    past.expire = now - TimeSpan::FromSeconds(1);
    GateTheStoryByTheCore(client);
    std::vector<Case> cases = {
        {"an unknown mode", Record(101, ResourceId(0xBADu), 1, 1), CoopRejectCause::ConfigNotFound,
         "Mode not found for #101"},
        {"an unknown point", Record(102, StoryId(), 99, 1), CoopRejectCause::ConfigNotFound,
         "No Point for mode #102 found!"},
        {"a point that waits for the core", Record(103, StoryId(), 4, 1), CoopRejectCause::ModePointUnavailable},
        {"a team-up point of an unknown real mode", withRealMode, CoopRejectCause::TeamUpNotAvailable,
         "Invalid real mode"},
        {"an invitation that has run out", past, std::nullopt},
    };
    for (const Ref<IModeData>& mode : AppController::Mode()->Modes())
        if (!mode->Available() && mode->GetPointData(1)) {
            cases.push_back({"a mode that is not open", Record(106, ResourceId(mode->Config()->ConfigId()), 1, 1),
                             CoopRejectCause::ModeUnavailable});
            break;
        }
    // Looking up a mode id that names no config says so.
    client.AllowLog("Can't read file");
    client.AllowLog("Can't load data from");
    for (const Case& turned : cases) {
        if (turned.Logged)
            client.ExpectLog(turned.Logged);
        const int before = Sent("CoopRejectRequest");
        Push(turned.Record);
        EXPECT_EQ(Sent("CoopRejectRequest") - before, turned.Cause ? 1 : 0) << turned.What;
        if (turned.Cause)
            EXPECT_TRUE(Rejected(turned.Record.id, *turned.Cause)) << turned.What;
        EXPECT_FALSE(coop->Data()) << turned.What;
    }
    EXPECT_TRUE(invites.empty());
    EXPECT_TRUE(rejects.empty()) << "the server knows none of them, so none was rejected";

    // A helper who cannot pay: story point 2 has been cleared at Easy only, so Normal costs the mode's price.
    client.Server().Change(Me().Id,
                           [&](Turn& turn) { Wallet::Change(turn, Energy(), -Wallet::Count(turn, Energy())); });
    client.Run(2);
    Push(Record(107, StoryId(), 2, static_cast<int32_t>(MissionComplexity::Normal)));
    EXPECT_TRUE(Rejected(107, CoopRejectCause::DontHaveCurrency));
    Push(Record(108, StoryId(), 2, static_cast<int32_t>(MissionComplexity::Easy)));
    ASSERT_EQ(invites.size(), 1u) << "a cleared complexity is free to a helper";
    EXPECT_EQ(invites[0]->Id, 108u);
}

TEST_F(CoopInvitations, ALockAndADeclineHoldBackOtherPlayersInvitations) {
    const int32_t easy = static_cast<int32_t>(MissionComplexity::Easy);
    const auto holder = Make<Object>();
    coop->Lock(holder);
    Push(Record(201, StoryId(), 2, easy));
    EXPECT_TRUE(invites.empty());
    EXPECT_EQ(Sent("CoopRejectRequest"), 0) << "a held back invitation is not turned down";
    coop->UnLock(holder);
    Push(Record(202, StoryId(), 2, easy));
    ASSERT_EQ(invites.size(), 1u);

    // A change of the same invitation that names no assistant keeps the one known; another one is unexpected.
    ServerData::Coop joined = Record(202, StoryId(), 2, easy);
    joined.assistantInfo = ServerData::PlayerData{.Uid = PlayerId(4321), .Nickname = std::string("Wingmate")};
    client.Server().Change(Me().Id, [&](Turn& turn) {
        CoopChangedEventResponse event;
        event.Data = joined;
        turn.Me().Push(event);
        event.Data = Record(202, StoryId(), 2, easy);
        turn.Me().Push(event);
    });
    client.Run(2);
    EXPECT_THAT(events, testing::ElementsAre("change", "change"));
    EXPECT_EQ(coop->Data()->Assistant, PlayerId(4321));

    // The player declines: the invitation goes, and other players' invitations wait for a while.
    coop->Reject(coop->Data()->Path(), CoopRejectCause::PlayerReject, false);
    coop->DisableInvites();
    client.Run(0.1f);
    EXPECT_TRUE(Rejected(202, CoopRejectCause::PlayerReject));
    EXPECT_FALSE(coop->Data());
    Push(Record(203, StoryId(), 2, easy));
    EXPECT_EQ(invites.size(), 1u) << "another player's invitation waits";
    ServerData::Coop mine = Record(204, StoryId(), 2, easy);
    mine.starter = Me();
    Push(mine);
    ASSERT_EQ(invites.size(), 2u) << "the player's own start always comes";
    coop->Clear();
    client.Run(MechanicConfig::Instance()->CoopDisableOtherInviteTime);
    Push(Record(205, StoryId(), 2, easy));
    EXPECT_EQ(invites.size(), 3u);

    // A rejection while no invitation is current raises nothing.
    coop->Clear();
    client.Server().Change(Me().Id, [&](Turn& turn) {
        CoopRejectedEventResponse event;
        event.Data = {.Cause = CoopRejectType::Timeout, .Id = 205};
        turn.Me().Push(event);
    });
    client.Run(2);
    EXPECT_TRUE(rejects.empty());
}

// Both pay as the flight starts, and not before: each client checks every co-op event against its wallet, so a price
// taken with the invitation would turn it down for a player who had just enough. The start also gives both the
// battle's limits afresh, the one who was ready first too.
TEST_F(CoopInvitations, BothPayForTheFlightAndGetFreshBattleLimitsOnlyAsItStarts) {
    const int32_t partnerUid = Partner().Uid();
    const auto price = [](bool helper) -> Ptr<ShopItemConfigPrice> {
        for (const Ref<IModeData>& mode : AppController::Mode()->Modes())
            if (ResourceId(mode->Config()->ConfigId()) == TeamUpId())
                if (const auto own =
                        AppController::Mode()->GetPrice(*mode->GetPointData(1), MissionComplexity::TeamUpGold, helper))
                    return AppController::Shop()->GetRealPrice(*own);
        return nullptr;
    };
    const Ptr<ShopItemConfigPrice> starterPrice = price(false);
    const Ptr<ShopItemConfigPrice> helperPrice = price(true);
    ASSERT_TRUE(starterPrice && starterPrice->CurrencyConfig && starterPrice->Value > 0)
        << "the flight costs something";
    const ResourceId currency(starterPrice->CurrencyConfig.Id().Id);
    const int32_t helperCost =
        helperPrice && helperPrice->CurrencyConfig.Id() == starterPrice->CurrencyConfig.Id() ? helperPrice->Value : 0;
    const auto wallet = [&](int32_t uid) {
        int32_t count = 0;
        client.Server().Change(uid, [&](Turn& turn) { count = Wallet::Count(turn, currency); });
        return count;
    };
    client.Server().Change(Me().Id, [&](Turn& turn) {
        Wallet::Change(turn, currency, starterPrice->Value - Wallet::Count(turn, currency));
    });
    Ptr<LimitConfig> battleLimit;
    for (const Ptr<LimitConfig>& config : Limits::All())
        if (config->Type == LimitType::Gameplay)
            battleLimit = config;
    ASSERT_TRUE(battleLimit);
    client.Server().Change(Me().Id, [&](Turn& turn) { Limits::Raise(turn, battleLimit->ToResourceId(), 1); });
    client.Run(1);
    const auto left = [&] {
        return AppContainerHolder::Container()
            ->Get<ILimitManager>()
            ->Limit(ConfigId<LimitConfig>(battleLimit->ConfigId()))
            ->ValueLeft();
    };
    const int32_t leftBefore = left();
    const int32_t partnerBefore = wallet(partnerUid);

    const uint64_t flight = StartTogether();
    EXPECT_EQ(wallet(Me().Id), starterPrice->Value) << "nothing is taken with the invitation";
    ASSERT_FALSE(PartnerAwaits("CoopInvite").is_null());
    Partner().Ask("CoopAcceptRequest", {{"coop", flight}});
    client.WaitUntil([&] { return events.size() == 4; });
    EXPECT_EQ(Sent("CoopRejectRequest"), 0) << "the confirmation finds the price still in the wallet";
    EXPECT_EQ(wallet(partnerUid), partnerBefore) << "nor with the acceptance";

    Partner().Ask("CoopReadyRequest", {{"coop", flight}, {"ship", 0}, {"shipMates", boost::json::array()}});
    ASSERT_FALSE(PartnerAwaits("StartMission").is_null());
    client.WaitUntil([] { return AppController::Gameplay()->Options().has_value(); });
    EXPECT_EQ(wallet(Me().Id), 0);
    EXPECT_EQ(wallet(partnerUid), partnerBefore - helperCost);
    client.Run(1);
    EXPECT_EQ(left(), leftBefore + 1) << "the starter, ready first, starts with the battle's limits afresh";
}

// A rejection is held back only by its own cause: an invitation that is still current and has run out meanwhile is
// another one, and says nothing of the one turned down.
TEST_F(CoopInvitations, ACurrentInvitationThatHasRunOutHoldsBackNoOtherRejection) {
    const int32_t easy = static_cast<int32_t>(MissionComplexity::Easy);
    Push(Record(301, StoryId(), 2, easy));
    ASSERT_EQ(invites.size(), 1u);
    client.Run(61);
    ASSERT_TRUE(coop->Data()) << "nobody has dropped it yet";
    client.ExpectLog("No Point for mode #302 found!");
    Push(Record(302, StoryId(), 99, easy));
    EXPECT_TRUE(Rejected(302, CoopRejectCause::ConfigNotFound));
}

// An invitation that has run out is no longer in the way of the next one, though nobody has dropped it.
TEST_F(CoopInvitations, AnInvitationThatHasRunOutMakesRoomForTheNext) {
    const int32_t easy = static_cast<int32_t>(MissionComplexity::Easy);
    Push(Record(311, StoryId(), 2, easy));
    ASSERT_EQ(invites.size(), 1u);
    client.Run(61);
    ASSERT_TRUE(coop->Data());
    Push(Record(312, StoryId(), 2, easy));
    ASSERT_EQ(invites.size(), 2u);
    EXPECT_EQ(invites[1]->Id, 312u);
    EXPECT_EQ(coop->Data()->Id, 312u);
    // One still in time holds the next back, as before.
    Push(Record(313, StoryId(), 2, easy));
    EXPECT_EQ(invites.size(), 2u);
    EXPECT_EQ(coop->Data()->Id, 312u);
}

// Each revival step reaches the partner as it was sent; the dead player's acceptance brings that player back.
TEST_F(CoopInvitations, TheServerPassesEachRevivalStepToThePartnerAndRevivesTheOneWhoAccepts) {
    std::vector<ResurrectState> heard;
    Object listener;
    const Token token = AppController::Server()->AddEventListener<RemoteResurrectEventResponse>(
        {&listener, [&](const RemoteResurrectEventResponse& event) { heard.push_back(event.State); }});
    const auto partnerHears = [&] {
        const Json step = PartnerAwaits("RemoteResurrect");
        Partner().Events.clear();
        return step.is_null() ? -1 : step.at("data").to_number<int32_t>();
    };

    // Outside a battle together nobody is told, and the answer is still ok.
    EXPECT_EQ(Partner().Ask("RemoteResurrectRequest", {{"state", 1}}).at("status"), "ok");

    const uint64_t flight = StartTogether();
    ASSERT_FALSE(PartnerAwaits("CoopInvite").is_null());
    Partner().Ask("CoopAcceptRequest", {{"coop", flight}});
    client.WaitUntil([&] { return events.size() == 4; });
    Partner().Ask("CoopReadyRequest", {{"coop", flight}, {"ship", 0}, {"shipMates", boost::json::array()}});
    ASSERT_FALSE(PartnerAwaits("StartMission").is_null());
    client.WaitUntil([] { return AppController::Gameplay()->Options().has_value(); });
    client.Run(0.5f);
    EXPECT_TRUE(heard.empty()) << "the request sent before the battle went nowhere";

    // The partner is dead and asks; the client gives; the partner accepts and is revived.
    EXPECT_EQ(Partner().Ask("RemoteResurrectRequest", {{"state", 1}}).at("status"), "ok");
    client.WaitUntil([&] { return !heard.empty(); });
    AppController::Server()->RemoteResurrect(ResurrectState::Answered);
    client.Run(0.5f);
    EXPECT_EQ(partnerHears(), static_cast<int32_t>(ResurrectState::Answered));
    Partner().Ask("RemoteResurrectRequest", {{"state", 4}});
    client.WaitUntil([&] { return heard.size() == 2; });
    EXPECT_EQ(partnerHears(), static_cast<int32_t>(ResurrectState::Resurrect)) << "the dead player's own revival";
    EXPECT_THAT(heard, testing::ElementsAre(ResurrectState::Requested, ResurrectState::Accepted))
        << "the living partner is told of the acceptance, never revived";
}

} // namespace
} // namespace corvane
