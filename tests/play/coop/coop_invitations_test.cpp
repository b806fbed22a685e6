#include "game/app/app_controller.h"
#include "game/app/container/app_container_holder.h"
#include "game/app/container/container.h"
#include "game/app/time/i_time_manager.h"
#include "game/battle/gameplay_complete_holder.h"
#include "game/battle/gameplay_manager.h"
#include "game/coop/coop_manager.h"
#include "game/economy/currency/i_currency_manager.h"
#include "game/economy/limits/i_limit_data.h"
#include "game/economy/limits/i_limit_manager.h"
#include "game/economy/shop/i_shop_manager.h"
#include "game/economy/shop/shop_item_config_price.h"
#include "game/mechanics/mechanic_config.h"
#include "game/modes/i_mode_manager.h"
#include "game/modes/mode_config.h"
#include "game/modes/mode_point_data.h"
#include "game/screens/briefing/briefing_seams.h"
#include "game/screens/briefing/briefing_window.h"
#include "game/screens/briefing/briefing_window_data.h"
#include "game/server/session/i_connection_manager.h"
#include "game/server/session/i_server_manager.h"
#include "game/social/i_info_manager.h"
#include "game/social/user_info.h"
#include "game/ui/coop/friend_invite_window.h"
#include "game/ui/coop/radar_window.h"
#include "game/ui/framework/i_window_manager.h"
#include "game/ui/framework/window_manager.h"
#include "game/ui/slots/uni_slot.h"
#include "game/ui/widgets/buttons/button_controller.h"
#include "local_server/game/limits.h"
#include "local_server/game/mode_progress.h"
#include "local_server/game/turn.h"
#include "local_server/game/wallet.h"
#include "support/client/client_driver.h"
#include "support/client/raw_player.h"
#include "support/client/story_core.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

using Json = RawPlayer::Json;

ResourceId StoryId() {
    return ResourceId(MechanicConfig::Instance()->StoryModeConfig.Id().Id);
}
ResourceId TeamUpId() {
    return ResourceId(MechanicConfig::Instance()->TeamUpModeConfig.Id().Id);
}
constexpr int32_t Gold = static_cast<int32_t>(MissionComplexity::TeamUpGold);

ResourceId Energy() {
    for (const Ptr<ICurrencyData>& currency : AppController::Currency()->Currencies())
        if (currency->Config()->ShortName() == "Energy")
            return ResourceId(currency->Config()->ConfigId());
    return {};
}

// Story points 1-3 cleared at Easy.
void CompletedUpTo(ServerData& model, int32_t last, DateTime now) {
    ServerData::Mode& story = ModeProgress::Record(model, StoryId(), now);
    for (int32_t number = 1; number <= last; ++number) {
        auto point = Make<ServerData::MapModePoint>();
        point->number = number;
        point->complexity = static_cast<int32_t>(MissionComplexity::Easy);
        point->count = 1;
        story.points->push_back(point);
    }
}

// The real client, and a partner on the same server who speaks the wire by hand.
class CoopInvitations : public testing::Test {
protected:
    CoopInvitations() {
        // Story point 13 cleared at Hard opens the team-up's gold point, which the two fly together.
        client.ServerSetup.ShapeNewAccount = [](ServerData& model) {
            CompletedUpTo(model, 3, ClientDriver::Epoch);
            auto gold = Make<ServerData::MapModePoint>();
            gold->number = 13;
            gold->complexity = static_cast<int32_t>(MissionComplexity::Hard);
            gold->count = 1;
            ModeProgress::Record(model, StoryId(), ClientDriver::Epoch).points->push_back(gold);
        };
        // Without a relay the battle that an invitation starts goes on alone.
        client.AllowLog("No relay client is plugged in");
        client.Boot();
        coop = AppController::Coop();
        coop->InviteEvent.Add(&listening, [this](const Ptr<CoopData>& data) { invites.push_back(data); });
        coop->ConfirmEvent.Add(&listening, [this](const Ptr<CoopData>&) { events.push_back("confirm"); });
        coop->ChangeEvent.Add(&listening, [this](const Ptr<CoopData>&) { events.push_back("change"); });
        coop->RejectEvent.Add(&listening, [this](uint64_t id, CoopRejectType type) { rejects.emplace_back(id, type); });
    }

    static PlayerId Me() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid(); }

    RawPlayer& Partner() {
        if (!partner) {
            partner.emplace(client.Server().Port(), "secret-of-the-partner");
            partner->SignIn();
        }
        return *partner;
    }

    // Reads what the partner is sent until that event has come.
    Json PartnerAwaits(std::string_view name) {
        for (const Json& event : Partner().Events)
            if (event.at("event").as_string() == name)
                return event;
        for (;;) {
            Json message = Partner().ReadMessage();
            if (message.is_null())
                return nullptr;
            if (message.as_object().contains("event")) {
                Partner().Cm = message.at("id").to_number<uint64_t>();
                if (message.at("event").as_string() == name)
                    return message;
            }
        }
    }

    // The client's own co-op start, as a briefing makes it.
    uint64_t StartTogether() {
        std::optional<std::pair<bool, uint64_t>> answer;
        AppController::Mode()->StartMission({.Mode = ConfigId<ModeConfig>(TeamUpId().Id),
                                             .Point = 1,
                                             .Complexity = MissionComplexity::TeamUpGold,
                                             .IsCoop = true},
                                            std::nullopt,
                                            {Owner::None(), [&](bool ok, uint64_t id) { answer.emplace(ok, id); }});
        client.WaitUntil([&] { return answer.has_value(); });
        client.Run(1);
        EXPECT_TRUE(answer->first);
        return answer->second;
    }

    // An invitation that the server pushes as it stands, whatever its content.
    void Push(ServerData::Coop record) {
        client.Server().Change(Me().Id, [&](Turn& turn) {
            CoopInviteEventResponse event;
            event.Data = std::move(record);
            turn.Me().Push(event);
        });
        client.Run(0.1f); // Well within the hold after a decline.
    }
    ServerData::Coop Record(uint64_t id, ResourceId mode, int32_t point, int32_t complexity) const {
        return {.id = id,
                .mode = mode,
                .point = point,
                .complexity = complexity,
                .starter = PlayerId(9999),
                .expire = client.Clock.UtcNow() + TimeSpan::FromMinutes(1)};
    }

    void Finish(uint64_t flight) {
        bool ended = false;
        auto complete = Make<GameplayCompleteHolder>(MissionResultData{.Flight = flight, .IsVictory = true});
        AppController::Server()->CompleteMission(complete, {Owner::None(), [&] { ended = true; }});
        client.WaitUntil([&] { return ended; });
        client.Run(1);
    }

    int Sent(std::string_view request) const { return client.Lines.Count(Args("request ({0}){{", request)); }
    bool Rejected(uint64_t id, CoopRejectCause cause) const {
        return client.Lines.Has(Args("(CoopRejectRequest){{ request=CoopRejectRequest, coop={0}, cause={1} }}", id,
                                     static_cast<int32_t>(cause)));
    }

    ClientDriver client;
    Ref<CoopManager> coop;
    std::optional<RawPlayer> partner;
    std::vector<Ptr<CoopData>> invites;
    std::vector<std::string> events;
    std::vector<std::pair<uint64_t, CoopRejectType>> rejects;
    // Owns the fixture's listeners, and goes first, before what they fill.
    Object listening;
};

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

// The radar over a co-op start: the real client starts, the partner speaks the wire by hand.
Ref<RadarWindow> Radar() {
    return AppController::Window()->CurrentScreen().As<RadarWindow>();
}

// A radar asked for a flight that is not the current one closes itself, and only once it is Open, on the next frame:
// a window that is still opening ignores a request to close.
TEST_F(CoopInvitations, ARadarForAFlightThatIsGoneClosesOnTheFrameAfterItOpened) {
    std::vector<WindowState> states;
    BriefingSeams::OpenRadar(CoopPathIdentifier(42, Me()));
    client.WaitUntil([&] { return Radar() != nullptr; });
    const Ref<RadarWindow> radar = Radar();
    client.WaitUntil([&] { return !radar || radar->State() != WindowState::Opening; });
    ASSERT_TRUE(radar);
    EXPECT_EQ(radar->State(), WindowState::Open) << "it reached Open before it closed";
    client.Run(1);
    EXPECT_TRUE(!radar || radar->State() == WindowState::Closed || !radar->Node().IsActiveInHierarchy());
    EXPECT_EQ(Sent("CoopRejectRequest"), 0) << "nothing to reject for a flight that is gone";
}

// The radar counts down, ignores another flight's rejection, shows the partner who joins, and closes when the
// partner declines after all.
TEST_F(CoopInvitations, TheRadarCountsDownShowsThePartnerWhoJoinsAndClosesOnTheirDecline) {
    Partner();
    const uint64_t flight = StartTogether();
    BriefingSeams::OpenRadar(CoopPathIdentifier(flight, Me()));
    client.WaitUntil([&] { return Radar() != nullptr && Radar()->State() == WindowState::Open; });
    const Ref<RadarWindow> radar = Radar();
    EXPECT_FALSE(radar->ShowsPartner());
    EXPECT_TRUE(client.Sees("Time left: 58 s")) << "one second went by as the flight started";

    client.Server().Change(Me().Id, [&](Turn& turn) {
        CoopRejectedEventResponse other;
        other.Data = {.Cause = CoopRejectType::Reject, .Id = flight + 1};
        turn.Me().Push(other);
    });
    client.Run(0.5f);
    EXPECT_EQ(Radar(), radar) << "another flight's rejection is not this one's";

    ASSERT_FALSE(PartnerAwaits("CoopInvite").is_null());
    Partner().Ask("CoopAcceptRequest", {{"coop", flight}});
    client.WaitUntil([&] { return radar->ShowsPartner(); });
    EXPECT_FALSE(radar->Node().Find("Safe/Middle/Searching")->IsActive());

    Partner().Ask("CoopRejectRequest", {{"coop", flight}, {"cause", 7}});
    client.WaitUntil([&] { return Radar() != radar; });
    EXPECT_EQ(Sent("CoopRejectRequest"), 0) << "the partner ended it; the radar only follows";
}

// A partner whose profile this client has not fetched yet: the searching panel stays until the profile comes in.
TEST_F(CoopInvitations, TheRadarShowsAPartnerOnlyOnceTheirProfileHasCome) {
    const PlayerId partnerId(Partner().Uid());
    const uint64_t flight = StartTogether();
    ASSERT_TRUE(coop->Data());
    coop->Data()->Assistant = partnerId;
    BriefingSeams::OpenRadar(CoopPathIdentifier(flight, Me()));
    client.WaitUntil([&] { return Radar() != nullptr && Radar()->State() == WindowState::Open; });
    const Ref<RadarWindow> radar = Radar();
    EXPECT_FALSE(radar->ShowsPartner()) << "nothing to show before the profile";
    EXPECT_TRUE(radar->Node().Find("Safe/Middle/Searching")->IsActive());
    client.WaitUntil([&] { return radar->ShowsPartner(); });
    EXPECT_FALSE(radar->Node().Find("Safe/Middle/Searching")->IsActive());
}

// With nobody joining, the radar closes as the invitation runs out.
TEST_F(CoopInvitations, TheRadarClosesWhenTheInvitationRunsOut) {
    const uint64_t flight = StartTogether();
    BriefingSeams::OpenRadar(CoopPathIdentifier(flight, Me()));
    client.WaitUntil([&] { return Radar() != nullptr && Radar()->State() == WindowState::Open; });
    const Ref<RadarWindow> radar = Radar();
    // Aimed at the invitation's own end, since opening may take any number of frames on a slow build.
    const Ptr<CoopData> current = AppController::Coop()->Data();
    ASSERT_TRUE(current);
    const double left = (current->Expire - AppController::Time()->SystemTimeUTC()).TotalSeconds();
    ASSERT_GT(left, 2.0);
    client.Run(static_cast<float>(left - 1.5));
    EXPECT_EQ(Radar(), radar) << "under a second left is still a second on the server's clock";
    EXPECT_TRUE(client.Sees("Time left: 1 s"));
    client.WaitUntil([&] { return Radar() != radar; });
}

// An invitation that nobody answers ends on the server as its time runs out: both players hear a rejection of its
// time, and the partner's late acceptance finds nothing.
TEST_F(CoopInvitations, AnInvitationThatRunsOutEndsForBothWithATimeout) {
    Partner();
    const uint64_t flight = StartTogether();
    ASSERT_FALSE(PartnerAwaits("CoopInvite").is_null());
    Partner().Events.clear();
    client.Run(61);
    const Json timedOut = PartnerAwaits("CoopRejected");
    ASSERT_FALSE(timedOut.is_null());
    EXPECT_EQ(timedOut.at_pointer("/data/data/cause"), static_cast<int32_t>(CoopRejectType::Timeout));
    EXPECT_EQ(timedOut.at_pointer("/data/data/id").to_number<uint64_t>(), flight);
    client.WaitUntil([&] { return !rejects.empty(); });
    EXPECT_THAT(rejects, testing::Contains(testing::Pair(flight, CoopRejectType::Timeout)));
    EXPECT_EQ(Partner().Ask("CoopAcceptRequest", {{"coop", flight}}).at_pointer("/response/response/status"), false);
}

// The call for help as the invited player sees it.
Ref<FriendInviteWindow> InviteWindow() {
    return FriendInviteWindow::IsOpen() ? FriendInviteWindow::Instance() : nullptr;
}

bool InviteWindowOpen() {
    return InviteWindow() && InviteWindow()->State() == WindowState::Open;
}

// The partner starts a flight together; the client's call comes up as a notice, slides in on a tap, and accepting
// it lands in the flight's briefing while the partner hears who has joined.
TEST_F(CoopInvitations, TheInvitedPlayerSlidesTheCallInAcceptsItAndLandsInTheBriefing) {
    const PlayerId starter(Partner().Uid());
    const Json started = Partner().Ask(
        "StartPveWorldRequest",
        {{"missionInfoReference", {{"config", TeamUpId().Id}, {"point", 1}, {"complexity", Gold}, {"ship", 0}}}});
    const uint64_t flight = started.at_pointer("/response/response/coop").to_number<uint64_t>();
    client.WaitUntil(InviteWindowOpen);
    const Ref<FriendInviteWindow> window = InviteWindow();
    const Ptr<IUserInfo> profile = AppController::Info()->User(starter);
    ASSERT_TRUE(profile);
    client.WaitUntil([&] { return profile->Loaded() && ClientDriver::Sees(profile->Nickname()); });
    EXPECT_EQ(window->FriendName(), profile->Nickname());
    EXPECT_FALSE(window->IsSlid());
    EXPECT_FALSE(client.CanTap("Fly together")) << "the card waits off screen";

    client.Back();
    client.Run(0.5f);
    EXPECT_EQ(InviteWindow(), window) << "the back key is not the notice's";
    EXPECT_EQ(Sent("CoopRejectRequest"), 0);

    client.Tap("Notice");
    client.Run(1);
    EXPECT_TRUE(window->IsSlid());
    EXPECT_TRUE(coop->Data()->LockForReplace) << "a newer call no longer replaces this one";
    client.Tap("Fly together");
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().As<BriefingWindow>() != nullptr; });
    client.Run(1);
    EXPECT_FALSE(InviteWindow());
    EXPECT_EQ(Sent("CoopAcceptRequest"), 1);
    const Ptr<BriefingWindowData> briefing = AppController::Window()->CurrentScreen()->GetData<BriefingWindowData>();
    ASSERT_TRUE(briefing && briefing->CoopData);
    EXPECT_EQ(briefing->CoopData->Id, flight);
    EXPECT_EQ(briefing->CoopData->Assistant, Me());

    // The starter's radar shows the card of whoever the confirmation names.
    const Json confirmed = PartnerAwaits("CoopConfirm");
    ASSERT_FALSE(confirmed.is_null());
    boost::system::error_code missing;
    const Json* assistant = confirmed.find_pointer("/data/data/assistantInfo/uid", missing);
    ASSERT_NE(assistant, nullptr) << boost::json::serialize(confirmed);
    EXPECT_EQ(assistant->to_number<int32_t>(), Me().Id);
}

// Declining turns the call down for the partner, whose radar closes with it, and holds other calls back a while.
TEST_F(CoopInvitations, DecliningTheSlidCallRejectsItForBothWithTheBackKey) {
    Partner();
    const Json started = Partner().Ask(
        "StartPveWorldRequest",
        {{"missionInfoReference", {{"config", TeamUpId().Id}, {"point", 1}, {"complexity", Gold}, {"ship", 0}}}});
    const uint64_t flight = started.at_pointer("/response/response/coop").to_number<uint64_t>();
    client.WaitUntil(InviteWindowOpen);
    client.Run(0.5f); // The notice fades in.
    client.Tap("Notice");
    client.Run(1); // The back key is the card's once it has slid in.
    Partner().Events.clear();
    client.Back();
    client.WaitUntil([&] { return !InviteWindow(); });
    EXPECT_TRUE(Rejected(flight, CoopRejectCause::PlayerReject));
    EXPECT_FALSE(coop->Data());
    const Json rejected = PartnerAwaits("CoopRejected");
    ASSERT_FALSE(rejected.is_null()) << "the starter's radar closes on it";
    EXPECT_EQ(rejected.at_pointer("/data/data/id").to_number<uint64_t>(), flight);
    EXPECT_FALSE(client.Sees("The pilot called the flight off")) << "nobody needs telling of their own decline";
}

// A call that ends while it is still opening, because it is not the current invitation or because its rejection
// comes then, closes itself once it is Open, on the next frame: a window that is still opening ignores a close.
TEST_F(CoopInvitations, ACallThatEndsWhileItOpensClosesOnTheFrameAfterItOpened) {
    const auto opening = [] {
        const Ref<FriendInviteWindow> window = FriendInviteWindow::Instance();
        return window && window->State() == WindowState::Opening ? window : nullptr;
    };
    const auto untilOpening = [&] {
        client.WaitUntil([&] { return opening() != nullptr; });
        return opening();
    };
    const auto closedAfterOpen = [&](const Ref<FriendInviteWindow>& window, const char* what) {
        client.WaitUntil([&] { return !window || window->State() != WindowState::Opening; });
        ASSERT_TRUE(window) << what;
        EXPECT_EQ(window->State(), WindowState::Open) << what << ": it reached Open before it closed";
        client.Run(1);
        EXPECT_FALSE(InviteWindow()) << what;
    };

    // An invitation that the co-op manager does not hold.
    auto gone = Make<CoopData>(777, nullptr);
    gone->Starter = PlayerId(9999);
    AppController::Window()->OpenWindow(FriendInviteWindow::Prefab().Id(), Make<FriendInviteWindowData>(gone), false,
                                        false);
    closedAfterOpen(untilOpening(), "an invitation that is not current");

    // The current invitation, rejected while its notice comes up.
    client.Server().Change(Me().Id, [&](Turn& turn) {
        CoopInviteEventResponse event;
        event.Data = Record(305, StoryId(), 2, static_cast<int32_t>(MissionComplexity::Easy));
        turn.Me().Push(event);
    });
    const Ref<FriendInviteWindow> window = untilOpening();
    ASSERT_TRUE(window);
    coop->RejectEvent(305, CoopRejectType::Reject);
    closedAfterOpen(window, "a rejection during the opening");
    EXPECT_EQ(Sent("CoopRejectRequest"), 0) << "the rejection came from the other side";
}

// How a call that is not answered here ends: by the other side before or after the card was seen, by a failed
// accept, or by its own time.
TEST_F(CoopInvitations, ACallClosesOnItsRejectionAFailedAcceptAndItsEnd) {
    WindowManager::SetPoolEnabled(true); // Each call comes in the window that the last one left in the pool.
    const int32_t easy = static_cast<int32_t>(MissionComplexity::Easy);
    const auto reject = [&](uint64_t id, CoopRejectType type) {
        client.Server().Change(Me().Id, [&](Turn& turn) {
            CoopRejectedEventResponse event;
            event.Data = {.Cause = type, .Id = id};
            turn.Me().Push(event);
        });
    };
    const auto call = [&](uint64_t id, TimeSpan left, int32_t point = 2) {
        ServerData::Coop record = Record(id, StoryId(), point, easy);
        record.expire = client.Clock.UtcNow() + left;
        Push(record);
        client.WaitUntil(InviteWindowOpen);
        client.Run(0.5f);
        return InviteWindow();
    };
    const auto slide = [&] {
        client.Tap("Notice");
        client.Run(1);
    };

    // The slots shown among the rewards, whoever put them there.
    const auto shownSlots = [](const Ref<FriendInviteWindow>& window) {
        int shown = 0;
        for (const Ptr<SceneObject>& child : window->Node().Find("Content/Card/Rewards/Group/Content")->Children())
            shown += child->IsActive() && child->GetComponent<UniSlot>() ? 1 : 0;
        return shown;
    };

    // Before the slide another flight's rejection is ignored and this one's closes quietly. A wingman of story
    // point 1 earns coins, which the card shows beside the mission's rewards.
    const Ref<FriendInviteWindow> first = call(301, TimeSpan::FromMinutes(1), 1);
    ASSERT_TRUE(first->HelpCurrencySlot());
    ASSERT_TRUE(first->HelpCurrencySlot()->SlotItemData());
    EXPECT_GT(first->HelpCurrencySlot()->SlotItemData()->Count, 0) << "the coins that the help earns";
    const int withHelp = shownSlots(first);
    reject(999, CoopRejectType::Reject);
    client.Run(0.5f);
    EXPECT_EQ(InviteWindow(), first);
    reject(301, CoopRejectType::Reject);
    client.WaitUntil([] { return !InviteWindow(); });
    client.Run(0.5f);
    EXPECT_FALSE(client.Sees("The pilot called the flight off"));

    // After the slide it says why. Point 2 earns a wingman nothing, and the last card's coins are not left behind.
    const Ref<FriendInviteWindow> second = call(302, TimeSpan::FromMinutes(1));
    EXPECT_FALSE(second->HelpCurrencySlot());
    EXPECT_LT(shownSlots(second), withHelp);
    slide();
    reject(302, CoopRejectType::Staffed);
    client.WaitUntil([] { return !InviteWindow(); });
    client.WaitUntil([&] { return client.Sees("Another wingman was quicker"); });
    client.Run(4);

    // A call that runs out closes as its time ends, though no rejection arrives for it.
    const Ref<FriendInviteWindow> last = call(304, TimeSpan::FromSeconds(3));
    client.Run(1);
    EXPECT_EQ(InviteWindow(), last);
    client.Run(3);
    EXPECT_FALSE(InviteWindow());
    coop->Clear(); // As the server's time-out of that call would.

    // The server knows nothing of this call, so the accept fails; the window says so and goes without waiting for a
    // rejection that will not come.
    call(303, TimeSpan::FromMinutes(1));
    slide();
    client.Tap("Fly together");
    client.WaitUntil([] { return !InviteWindow(); });
    EXPECT_TRUE(client.Lines.Has("[COOP] Accept fail:  There is no such invitation"));
    client.WaitUntil([&] { return client.Sees("Nobody waits for you on this flight"); });
}

// An accept's answer that comes after its call has closed, here at the call's end, shows nothing: it belongs to an
// opening that is over, and the pooled window may already hold the next call.
TEST_F(CoopInvitations, AnAcceptAnsweredAfterItsCallHasClosedShowsNothing) {
    WindowManager::SetPoolEnabled(true);
    ServerData::Coop record = Record(401, StoryId(), 2, static_cast<int32_t>(MissionComplexity::Easy));
    record.expire = client.Clock.UtcNow() + TimeSpan::FromSeconds(3);
    Push(record);
    client.WaitUntil(InviteWindowOpen);
    client.Run(0.5f);
    client.Tap("Notice");
    client.Run(1);
    client.Server().Plan("CoopAcceptRequest", Fault::Hold); // The server knows nothing of this call: a refusal.
    client.Tap("Fly together");
    client.WaitUntil([] { return !InviteWindow(); });
    client.Run(1);
    client.Server().ReleaseHeld();
    client.WaitUntil([&] { return client.Lines.Has("[COOP] Accept fail:  There is no such invitation"); });
    client.Run(1);
    EXPECT_FALSE(client.Sees("Nobody waits for you on this flight")) << "no warning for a call that has gone";
}

} // namespace
} // namespace corvane
