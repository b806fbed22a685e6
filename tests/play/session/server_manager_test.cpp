/*
 * Runs calls of IServerManager against the local server with a whole client around them, and
 * checks what they report, which events they raise and which requests they send. Requests are
 * counted in the client's log, so a test can also show that a call sent nothing. Most answers
 * arrive while frames run, so the tests wait on the client before they read the locals that the
 * callbacks fill. Planned faults make the server refuse: some refusals come back as false, others
 * open a window and never reach the callback.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/data/gameplay_complete_holder.h"
#include "game/ground/connection/data/server_data.h"
#include "game/ground/connection/events/social_events.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/model/economy/chests/open_loot_box_reward.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/mode_config.h"
#include "game/presentation/screens/system/server_error_window.h"
#include "local_server/core/turn.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The server starts only flights of modes that the game lists, so the stand-in takes the story's id.
uint32_t ModeId() {
    return MechanicConfig::Instance()->StoryModeConfig.Id().Id;
}

// A mode with a common point 1 and a carrier point 2.
Ptr<ModeConfig> Mode() {
    const auto mode = ConfigBase::Create(ClassOf<MultiplyPointMode>(), ModeId(), "").As<MultiplyPointMode>();
    // The list of points is optional, so it has to be created before a point can be added.
    mode->Points.emplace();
    for (const auto [number, type] : {std::pair{1, ModePointType::Common}, std::pair{2, ModePointType::Carrier}}) {
        auto point = Make<ModePointConfig>();
        point->Number = static_cast<int16_t>(number);
        point->PointType = type;
        mode->Points->push_back(point);
    }
    return mode;
}

class Facade : public testing::Test {
protected:
    // Every test starts signed in, because the calls under test need a session to send anything.
    void SetUp() override { client.Boot(); }

    static Ref<IServerManager> Server() { return AppController::Server(); }

    // Starts a solo flight on the common point, and gives its id.
    uint64_t StartSolo() {
        // An optional tells a callback that has not come yet from one that came with false, so a
        // failed start ends the wait and fails the check below instead of running into the time
        // limit.
        std::optional<std::pair<bool, uint64_t>> started;
        Server()->StartMission(Mode(), 1, MissionComplexity::Hard, false, ConfigId<ShipConfig>(3u), {},
                               {Owner::None(), [&](bool ok, uint64_t flight) { started = {ok, flight}; }});
        client.WaitUntil([&] { return started.has_value(); });
        EXPECT_TRUE(started->first);
        return started->second;
    }

    // Counts over the whole log since the client began. A test that wants only its own requests
    // takes the number first and compares with it afterwards.
    int Sent(std::string_view request) const { return client.Lines.Count(Args("Schedule request ({0})", request)); }

    ClientDriver client;
};

TEST_F(Facade, ASoloFlightStartsWithItsEventAndEndsWithRewardsThenTheCallbackThenOneLocalEvent) {
    std::vector<StartMissionEventResponse::StartMissionData> starts;
    // Listens before the flight starts, since the event comes along with the start and would
    // otherwise be missed.
    const Token onStart = Server()->AddEventListener<StartMissionEventResponse>(
        {Owner::None(), [&](const StartMissionEventResponse& event) { starts.push_back(event.Data.value()); }});
    const uint64_t flight = StartSolo();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NE(flight, 0u);
    EXPECT_EQ(starts[0].Flight, flight);
    EXPECT_EQ(starts[0].Starter, Server()->Uid());
    EXPECT_EQ(starts[0].Assistant, PlayerId::Invalid);
    EXPECT_EQ(starts[0].Mode, ResourceId(ModeId()));
    // The Hard that StartSolo asks for arrives in the event as 4.
    EXPECT_EQ(starts[0].Complexity, 4);

    MissionResultData result;
    result.Flight = flight;
    result.IsVictory = true;
    result.Coins = 30;
    // Of these two numbers the larger, 120, is the score expected back in the holder below.
    result.Scores = {{80, 120}};
    const auto holder = Make<GameplayCompleteHolder>(result);
    std::vector<std::string> order;
    // Only the number of these pointers is read later, never the events behind them, which need
    // not outlive the listener.
    std::vector<const LocalCompleteMissionEventResponse*> ends;
    const Token onEnd = Server()->AddEventListener<LocalCompleteMissionEventResponse>(
        {Owner::None(), [&](const LocalCompleteMissionEventResponse& event) {
             order.push_back("event");
             EXPECT_EQ(event.Id, 0u);
             // The event carries the very holder that was passed in, so a listener sees the
             // rewards that were filled into it.
             EXPECT_EQ(event.Complete, holder);
             ends.push_back(&event);
         }});
    Server()->CompleteMission(holder, {Owner::None(), [&] {
                                           order.push_back("callback");
                                           // By the time of the callback the holder must have
                                           // stopped waiting, as the caller goes on to read its
                                           // results.
                                           EXPECT_FALSE(holder->KeepWaiting());
                                       }});
    client.WaitUntil([&] { return !ends.empty(); });
    // A second more lets a repeated event show up; the order below would then have three entries
    // instead of two.
    client.Run(1);

    EXPECT_EQ(order, (std::vector<std::string>{"callback", "event"}));
    // The battle's coins, and the crystal that the server's story pays for point 1 at Hard.
    ASSERT_EQ(holder->Rewards().size(), 2u);
    EXPECT_EQ(holder->Rewards()[0].As<RewardResultCurrency>()->Value, 30);
    EXPECT_EQ(holder->Rewards()[1].As<RewardResultCurrency>()->Value, 1);
    ASSERT_TRUE(holder->TryGet<ModeScoreCompleteData>());
    EXPECT_EQ(holder->TryGet<ModeScoreCompleteData>()->Score, 120);
    EXPECT_EQ(holder->TryGet<ModeScoreCompleteData>()->Mode, ResourceId(ModeId()));

    // A flight ends once: the server refuses a second end, which raises nothing and asks for a restart.
    bool again = false;
    Server()->CompleteMission(holder, {Owner::None(), [&] { again = true; }});
    // The window is the sign that the refusal has been handled, so only from here on does an unset
    // flag prove that the callback was left out.
    client.WaitUntil([] { return ServerErrorWindow::Top() != nullptr; });
    EXPECT_FALSE(again);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(Facade, StartsChooseTheirRequestByPointAndAMissingPointSendsNothing) {
    bool called = false;
    // The request is chosen by the type of the point: the carrier point 2 must go out as
    // StartPvpSoloRequest, although the caller names only the number.
    const int before = Sent("StartPvpSoloRequest");
    Server()->StartMission(Mode(), 2, MissionComplexity::Easy, false, ConfigId<ShipConfig>(3u),
                           {ConfigId<PowerUpConfig>(9u)}, {Owner::None(), [&](bool ok, uint64_t flight) {
                                                               EXPECT_FALSE(ok)
                                                                   << "no search has found a carrier to raid";
                                                               EXPECT_EQ(flight, 0u);
                                                               called = true;
                                                           }});
    // The refusal still reaches the callback, with false and flight 0, so the wait ends.
    client.WaitUntil([&] { return called; });
    EXPECT_GT(Sent("StartPvpSoloRequest"), before);

    // The first part has set the flag, so it is cleared before the calls that must leave it alone.
    called = false;
    const int starts = Sent("StartPveSoloRequest") + Sent("StartPvpSoloRequest");
    // Point 3 is not in the mode, which has 1 and 2. Both kinds of start drop the call without a
    // request, a callback or a window.
    Server()->StartMission(Mode(), 3, MissionComplexity::Easy, false, ConfigId<ShipConfig>(3u), {},
                           {Owner::None(), [&](bool, uint64_t) { called = true; }});
    Server()->StartRevengeMission(Mode(), 3, MissionComplexity::Easy, false, ConfigId<ShipConfig>(3u), 5,
                                  {Owner::None(), [&](bool, uint64_t) { called = true; }});
    // A real flight goes to the server and back, which gives the two calls above time to show a
    // late request or callback. The sum then grows by one, for this flight alone.
    StartSolo();
    EXPECT_FALSE(called);
    EXPECT_EQ(Sent("StartPveSoloRequest") + Sent("StartPvpSoloRequest"), starts + 1);
    EXPECT_FALSE(ServerErrorWindow::Top());
}

// A refused start, daily bonus or loot box reports false at once, and the game goes on.
TEST_F(Facade, SkippableRefusalsCallBackFalseWithNoQuestion) {
    // A fault has to be planned before its request is sent. OpenLootBox below needs none, as the
    // server refuses it by itself.
    client.Server().Plan("StartPveSoloRequest", Fault::Refuse);
    // A new account's daily bonus is due, and the server would hand it out.
    client.Server().Plan("DailyBonusRequest", Fault::Refuse);
    client.Server().Plan("GetSystemMailListRequest", Fault::Refuse);
    client.Server().Plan("GetFriendsRequest", Fault::Refuse);
    std::optional<std::pair<bool, uint64_t>> started;
    Server()->StartMission(Mode(), 1, MissionComplexity::Hard, false, ConfigId<ShipConfig>(3u), {},
                           {Owner::None(), [&](bool ok, uint64_t flight) { started = {ok, flight}; }});
    std::optional<std::pair<bool, size_t>> bonus, box;
    Server()->DailyBonus({Owner::None(), [&](bool ok, RewardResults rewards) { bonus = {ok, rewards.size()}; }});
    Server()->OpenLootBox(
        ConfigId<LootBoxConfig>(4u), 1, true,
        {Owner::None(), [&](bool ok, std::vector<Ptr<OpenLootBoxReward>> rewards) { box = {ok, rewards.size()}; }});
    std::optional<std::pair<bool, size_t>> mails, friends;
    Server()->GetSystemMailList(
        {Owner::None(), [&](bool ok, std::vector<server_data::Mail> list) { mails = {ok, list.size()}; }});
    Server()->GetFriends(
        {Owner::None(), [&](bool ok, std::vector<GetFriendsResponse::Data> list) { friends = {ok, list.size()}; }});
    // All five are under way together, so the order in which their answers come does not matter.
    client.WaitUntil([&] { return started && bonus && box && mails && friends; });

    EXPECT_EQ(*started, std::pair(false, uint64_t{0}));
    for (const auto& answer : {*bonus, *box, *mails, *friends})
        EXPECT_EQ(answer, std::pair(false, size_t{0}));
    // A window could still open after the last callback, so the check waits one second more.
    client.Run(1);
    EXPECT_FALSE(ServerErrorWindow::Top());
}

// The counterpart of the refusals above: the caller gets no false here, because the game cannot go
// on from a slot that the server did not take.
TEST_F(Facade, ARefusedSlotAsksForARestartAndNeverCallsBack) {
    client.Server().Plan("SetupSlotRequest", Fault::Refuse);
    bool called = false;
    Server()->SetupSlot(0, nullptr, {Owner::None(), [&](bool) { called = true; }});
    client.WaitUntil([] { return ServerErrorWindow::Top() != nullptr; });
    // Gives a callback that came after the window the time to be noticed.
    client.Run(1);
    EXPECT_FALSE(called);
}

TEST_F(Facade, ArgumentsThatCannotBeRightAreAnsweredWithoutTheServer) {
    std::vector<bool> answers;
    // One callback serves all the calls, so the length of the list tells how many of them have
    // answered.
    const Callback<void(bool)> note(Owner::None(), [&](bool ok) { answers.push_back(ok); });
    const int before = Sent("InviteFriendRequest") + Sent("RemoveFriendRequest");
    Server()->InviteFriend(PlayerId::Invalid, note);
    Server()->InviteFriend(PlayerId(-4), note);
    Server()->InviteFriend(std::string(), note);
    Server()->RemoveFriend(PlayerId::Invalid, note);
    // No frame has run since the calls, so these four answers were given during the calls
    // themselves.
    EXPECT_EQ(answers, std::vector<bool>(4, false));
    EXPECT_EQ(Sent("InviteFriendRequest") + Sent("RemoveFriendRequest"), before);

    // The longest allowed name is sent; one unit more is refused a frame later, and never during the call.
    answers.clear();
    // Nine letters, a space and seven letters make 17 units, one above the limit of 16.
    Server()->SetProfileNickname("Seventeen letters", note);
    EXPECT_TRUE(answers.empty());
    client.Run(2);
    EXPECT_EQ(answers, std::vector<bool>{false});
    // This text has 19 units as typed. Without the outer spaces and the line break 16 remain, so
    // the length is measured after the cleaning, and the cleaned name is what the server stores.
    Server()->SetProfileNickname(" Sixteen\n_letters1 ", note);
    client.WaitUntil([&] { return answers.size() == 2; });
    EXPECT_TRUE(answers[1]);
    // Change is used here only to look at the server's own state; the turn alters nothing.
    client.Server().Change(Server()->Uid().Id,
                           [](Turn& turn) { EXPECT_EQ(turn.Me().Player().Nickname, "Sixteen_letters1"); });

    Server()->SetProfileNickname("The.Admin", note);
    client.Run(2);
    // The answer before was true, so a false at the end can only be a new one.
    EXPECT_EQ(answers.back(), false);
}

// Each block of at most a hundred asks for its own ids; there is one callback, with an info for every id in order.
TEST_F(Facade, PlayerInfosComeOnceForAllBlocksWithPlaceholdersForThoseTheServerLacks) {
    std::vector<PlayerId> ids;
    // 250 ids make blocks of 100, 100 and 50, hence the three requests counted below.
    for (int32_t id = 1000; id < 1250; ++id)
        ids.emplace_back(id);
    int calls = 0;
    std::vector<PlayerInfo> infos;
    const int before = Sent("GetShortPlayersInfoRequest");
    Server()->GetShortPlayersInfo(ids, true, {Owner::None(), [&](std::vector<PlayerInfo> result) {
                                                  ++calls;
                                                  infos = std::move(result);
                                              }});
    client.WaitUntil([&] { return calls > 0; });
    // Three blocks could wrongly bring three callbacks, so two more seconds pass before the count
    // is checked.
    client.Run(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Sent("GetShortPlayersInfoRequest") - before, 3);
    ASSERT_EQ(infos.size(), ids.size());
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(infos[i].Uid, ids[i]);
    // The server has no such players: the info keeps the id that was asked for, has no nickname
    // and stands at level 1.
    EXPECT_FALSE(infos[0].Nickname);
    EXPECT_EQ(infos[0].Level, 1);
    EXPECT_EQ(infos[0].CoreLevel, 1);

    bool asked = false;
    // An empty list gets no callback at all, so a caller must not wait for one. The single lookup
    // after it makes a round trip, in which a late callback would show.
    Server()->GetShortPlayersInfo({}, false, {Owner::None(), [&](std::vector<PlayerInfo>) { asked = true; }});
    std::optional<PlayerInfo> one;
    Server()->GetPlayerInfo(PlayerId(77), {Owner::None(), [&](PlayerInfo info) { one = std::move(info); }});
    client.WaitUntil([&] { return one.has_value(); });
    EXPECT_EQ(one->Uid, PlayerId(77));
    EXPECT_FALSE(asked);
}

} // namespace
} // namespace corvane
