/*
 * Drives one game client through the friends screens by taps and typed text, as either end of an
 * invitation and a gift. Play boots the client, tells its uid and nickname, then hands it to
 * Invite or BeInvited. Neither role hears from the other directly: what the partner does shows up
 * through the server, so WatchTheList closes and reopens the friends screen until it appears.
 * Every helper expects a certain screen at its start, with OpenFriends beginning at the base menu
 * and CloseFriends leading back there. A check that fails in Holds ends its role early, so the
 * later progress lines are not told.
 */
#include "coop_pair/friends_side.h"

#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/foundation/utils/time_utils.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/model/social/friends/i_friends_manager.h"
#include "game/presentation/screens/friends/friend_popups.h"
#include "game/presentation/screens/friends/friends_window.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "support/client/client_driver.h"
#include "support/failures.h"

#include <iostream>
#include <source_location>
#include <sstream>

namespace corvane::FriendsSide {
namespace {

// A check of the flight that does not hold: reported with its message, as the test's assertion was, and the step that
// made it goes no further.
bool Holds(bool condition, std::string_view why, std::source_location where = std::source_location::current()) {
    if (!condition)
        ReportFailure(why, where);
    return condition;
}

// Of the wall clock, which the pacing makes seconds of play, for each thing that the other side brings about.
constexpr float ForThePartner = 90;

void Tell(std::string_view name, const std::string& value) {
    // std::endl flushes, so a reader at the other end of a pipe gets each line as it happens and
    // not when the buffer fills.
    std::cout << Prefix << name << ' ' << value << std::endl;
}

// Null both when no screen is up and when the current one is of another type; the callers here
// only compare the result with null.
template <class T>
T* ScreenAs() {
    const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
    return screen ? dynamic_cast<T*>(screen.Get()) : nullptr;
}

bool AtRest() {
    return !AppController::Window()->IsInputLocked();
}

// From the base menu, where whatever opened by itself is closed first, with the list loaded from the server.
void OpenFriends(ClientDriver& client) {
    const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
    for (const Ref<WindowBehaviour>& opened : windows->OpenedWindows())
        windows->CloseWindow(*opened, true);
    client.WaitUntil([] { return ScreenAs<PlayWindow>() != nullptr && AtRest(); });
    client.WaitUntil([&] { return client.CanTap("Side/Friends"); });
    client.Tap("Side/Friends");
    client.WaitUntil([] { return ScreenAs<FriendsWindow>() != nullptr && AtRest(); });
    client.Run(1);
}

void CloseFriends(ClientDriver& client) {
    client.Back();
    client.WaitUntil([] { return ScreenAs<FriendsWindow>() == nullptr; });
    client.Run(1);
}

// Opens the friends screen again, which asks the server for the list, until the condition holds there.
bool WatchTheList(ClientDriver& client, const std::function<bool()>& condition) {
    // The deadline is looked at only after a failed try, so the condition is tested at least once,
    // and a try begun at 89 seconds still runs to its end.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(ForThePartner);
    for (;;) {
        OpenFriends(client);
        // The friends screen stays open on success, and the callers go on tapping in it; they must
        // close it themselves before watching again.
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() > until)
            return false;
        CloseFriends(client);
        client.Run(1);
    }
}

void Invite(ClientDriver& client) {
    std::string line;
    // Blocks until a line arrives; the end of the input counts as a failure too.
    if (!Holds(std::getline(std::cin, line) && line.starts_with("invite "), "player 1 was never told whom"))
        return;
    // From "invite 17 Pilot17", the 7 characters of "invite " are dropped, 17 becomes the uid, and
    // the rest of the line is the name, so a name with spaces stays whole.
    std::istringstream words(line.substr(7));
    int32_t uid = 0;
    std::string name;
    words >> uid >> std::ws;
    std::getline(words, name);
    const PlayerId partner(uid);

    OpenFriends(client);
    client.Tap("Safe/Bar/Invite");
    client.WaitUntil([] { return ScreenAs<FriendsAddWindow>() != nullptr && AtRest(); });
    client.Run(1);
    client.Tap("Safe/Body/Invite");
    client.Step();
    client.Type(name);
    client.PressKey(KeyCode::Return);
    client.WaitUntil([&] { return client.Sees("Invitation sent."); });
    if (!Holds(client.Sees("Invitation sent."), "inviting " + name))
        return;
    Tell("invited", "1");
    client.Run(1);
    client.Back();
    client.WaitUntil([] { return ScreenAs<FriendsWindow>() != nullptr; });
    client.Run(1);
    // WatchTheList opens the screen from the base menu, so it has to be closed first.
    CloseFriends(client);

    const Ref<IFriendsManager> friends = AppController::Friends();
    // The partner is looked up by uid, while the invitation was typed by name.
    if (!Holds(WatchTheList(client, [&] { return friends->GetFriendStatus(partner) == UserFriendStatus::Friends; }),
               "the invited pilot never accepted"))
        return;
    Tell("friends", "1");
    client.Tap("Safe/Tabs/Gifts");
    client.Run(1);
    if (!Holds(client.CanTap("Safe/Gifts/Send"), "the gift cannot be sent"))
        return;
    client.Tap("Safe/Gifts/Send");
    client.WaitUntil(AtRest);
    client.Run(1);
    // The send button's disappearance is the evidence that the gift went, so "sent" is told only
    // after this.
    if (!Holds(!client.CanTap("Safe/Gifts/Send"), "one gift a friend a day"))
        return;
    Tell("sent", "1");
}

void BeInvited(ClientDriver& client) {
    if (!Holds(WatchTheList(client, [&] { return client.CanTap("Accept"); }), "no invitation came"))
        return;
    client.Tap("Accept");
    const Ref<IFriendsManager> friends = AppController::Friends();
    client.WaitUntil([&] { return friends->FriendsCount() == 1; });
    if (!Holds(friends->FriendsCount() == 1, "the accepted invitation made no friend"))
        return;
    Tell("accepted", "1");
    CloseFriends(client);

    // Each reopening needs the tab chosen again before the collect button can be looked for.
    const auto gifted = [&] {
        client.Tap("Safe/Tabs/Gifts");
        client.Run(1);
        return client.CanTap("Safe/Gifts/Collect");
    };
    if (!Holds(WatchTheList(client, gifted), "no gift came"))
        return;
    // Has to be read before the tap below, which takes the gift out of the tab.
    Tell("gifts", client.Sees("x1") ? "x1" : "other");
    client.Tap("Safe/Gifts/Collect");
    client.WaitUntil(AtRest);
    client.Run(1);
    if (!Holds(!client.CanTap("Safe/Gifts/Collect"), "the gift can still be collected"))
        return;
    if (!Holds(client.Sees("Nothing to collect"), "\"Nothing to collect\" is not shown"))
        return;
    Tell("collected", "1");
}

} // namespace

void Play(const Setup& setup) {
    const DateTime now = setup.UnixTime != 0 ? TimeUtils::FromUnixTime(setup.UnixTime) : DateTime::UtcNow();
    ClientDriver client(setup.DataRoot, static_cast<uint64_t>(setup.Player));
    client.Options.Settings["Server.Url"] = setup.ServerUrl;
    // The server runs in another process on the wall clock, as does the other client.
    client.Clock.Set(now);
    client.WaitsForThreads = false;
    // Keeps the 90 seconds of ForThePartner comparable with the play time that the other process
    // goes through.
    client.PacesToWallClock = true;
    client.Launch();
    client.WaitUntil(&ClientDriver::IsBooted, Driver::DefaultPatience);
    if (!Holds(ClientDriver::IsBooted(), "the client never booted"))
        return;
    client.Run(2); // What opens by itself on the base menu.
    // Both are told before the roles begin, because player 1 then blocks on its input until it is
    // told whom to invite.
    Tell("uid", std::to_string(AppController::Server()->Uid().Id));
    Tell("name", AppContainerHolder::Container()->Get<IPlayerManager>()->Nickname());
    if (setup.Player == 1)
        Invite(client);
    else
        BeInvited(client);
    // The roles return nothing, so a check that ended one early is known here only by the recorded
    // failure.
    if (!HasFailed())
        Tell("done", "1");
}

} // namespace corvane::FriendsSide
