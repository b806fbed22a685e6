#include "game/presentation/screens/coop/friend_invite_window.h"

#include "play/coop/coop_invitations.h"

namespace corvane {
namespace {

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

// How a call that is not answered here ends: by the other side before or after the card was seen, or by its own
// time, which a failed accept waits for.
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

    // The server knows nothing of this call, so the accept fails: the window says so, and stays with its answers
    // disabled until the call ends, as no rejection will come for it.
    const Ref<FriendInviteWindow> refused = call(303, TimeSpan::FromSeconds(8));
    slide();
    client.Tap("Fly together");
    client.WaitUntil([&] { return client.Sees("Nobody waits for you on this flight"); });
    EXPECT_TRUE(client.Lines.Has("[COOP] Accept fail:  There is no such invitation"));
    ASSERT_EQ(InviteWindow(), refused);
    for (const char* answer : {"Content/Card/Answers/Accept", "Content/Card/Answers/Decline"})
        EXPECT_FALSE(refused->Node().Find(answer)->GetComponent<ButtonController>()->ClickEnabled) << answer;
    client.Run(7);
    EXPECT_FALSE(InviteWindow());
}

// An accept that the server turns down by the checks of a start, here a team-up tier that the player's own story no
// longer opens since the call came, fails as any refused accept does: the call stays with its warning and its answers
// disabled until it ends, and the player stays in the lobby, never asked to restart.
TEST_F(CoopInvitations, AnAcceptRefusedForATierLockedSinceTheCallLeavesThePlayerInTheLobbyWithTheWarning) {
    const uint64_t flight = Partner()
                                .Ask("StartPveWorldRequest",
                                     {{"missionInfoReference",
                                       {{"config", TeamUpId().Id}, {"point", 1}, {"complexity", Gold}, {"ship", 0}}}})
                                .at_pointer("/response/response/coop")
                                .to_number<uint64_t>();
    client.WaitUntil(InviteWindowOpen);
    client.Run(0.5f);
    client.Server().Change(Me().Id, [](Turn& turn) {
        ServerData::MapModePoint normal;
        normal.number = 13;
        normal.complexity = static_cast<int32_t>(MissionComplexity::Normal);
        normal.count = 1;
        ModeProgress::Set(turn, StoryId(), normal);
    });
    const Ref<ScreenBehaviour> lobby = AppController::Window()->CurrentScreen();
    client.Tap("Notice");
    client.Run(1);
    const Ref<FriendInviteWindow> refused = InviteWindow();
    client.Tap("Fly together");
    client.WaitUntil([&] { return client.Sees("Nobody waits for you on this flight"); });
    EXPECT_TRUE(client.Lines.Has("[COOP] Accept fail:  The team-up tier is locked"));
    client.Run(2);
    EXPECT_EQ(AppController::Window()->CurrentScreen(), lobby);
    EXPECT_FALSE(client.Sees("must restart"));
    EXPECT_FALSE(client.CanTap("Restart"));
    ASSERT_EQ(InviteWindow(), refused);
    EXPECT_FALSE(refused->Node().Find("Content/Card/Answers/Accept")->GetComponent<ButtonController>()->ClickEnabled);
    // The starter calls it off, and the card goes.
    Partner().Ask("CoopRejectRequest", {{"coop", flight}, {"cause", 7}});
    client.WaitUntil([] { return !InviteWindow(); });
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
