/*
 * Pictures the friends screens in English and in Russian, with friends and without. Each language
 * gets a fresh client, so nothing befriended or left open in one pass reaches the next. For the
 * full list, friends are made partly through the client's own invitations and partly by changing
 * the server's store, before the screen is opened. Waits then look for the window or popup itself,
 * followed by a short run that lets it settle before its picture.
 */
#include "engine/input/key_code.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/events/social_events.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/social/friends/i_friends_manager.h"
#include "game/model/social/friends/invite_friend_interactor.h"
#include "game/presentation/screens/friends/friend_popups.h"
#include "game/presentation/screens/friends/friends_window.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "local_server/core/turn.h"
#include "local_server/social/rivals.h"
#include "local_server/store/account_store.h"
#include "shots/shot.h"
#include "shots/shot_steps.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Two rivals befriended, who thank with a gift each, and a third whose invitation waits for the player.
void BefriendRivals(ClientDriver& client) {
    // Invitations to the two rivals go through the client's own interactor, as a player's would.
    const Ref<InviteFriendInteractor> invites = AppContainerHolder::Container()->Get<InviteFriendInteractor>();
    int answers = 0;
    for (const char* name : {"Vega", "Orion"})
        invites->Invite(name, {Owner::None(), [&](bool) { ++answers; }});
    // The callbacks count into a local by reference, so both answers must arrive before the
    // function goes on. The count rises whatever the answer says.
    client.WaitUntil([&] { return answers == 2; });
    const int32_t me = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    // The third rival invites the player, which the client cannot start, so the server's records
    // are changed directly. A friendship has a record on either side, and both are written: 1 from
    // the player to Lyra, 2 from Lyra to the player. The event pushed to the player tells the
    // running client of the change.
    client.Server().Change(me, [me](Turn& turn) {
        const int32_t lyra = Rivals::Find(turn, "Lyra");
        turn.Store().SetFriendStatus(me, lyra, 1);
        turn.Store().SetFriendStatus(lyra, me, 2);
        FriendChangedEventResponse event;
        event.Data = {.Invites = UserFriendStatus::InviteToMe, .Uid = PlayerId(lyra)};
        turn.Me().Push(event);
    });
    // Gives the client time to take in the pushed event.
    client.Run(1);
}

// Windows that the lobby opens by itself are closed first, so that they do not cover the friends
// screen.
void OpenFriendsScreen(ClientDriver& client) {
    client.Run(2);
    CloseOpenWindows();
    BattleshipClickRouter::OpenByType(BattleshipMenuType::Friends);
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<FriendsWindow>(); });
    client.Run(1.5f);
}

// The info popup is held inside a general popup window, so the window is matched first and its
// inner part second. The word class makes Popup name the type even if something else in scope has
// that name.
bool InfoPopupOpen() {
    for (const Ref<WindowBehaviour>& window : AppController::Window()->OpenedWindows())
        if (const auto* popup = dynamic_cast<class Popup*>(window.Get());
            popup && popup->Inner().Is<FriendsInfoPopup>())
            return true;
    return false;
}

// The English pictures keep their names; the other language's carry it as a suffix.
std::string Named(std::string_view shot, const std::string& language) {
    // For example, "friends" stays as it is in English and becomes "friends-Russian" in Russian.
    return language == "English" ? std::string(shot) : std::string(shot) + "-" + language;
}

TEST(Shots, Friends) {
    for (const std::string language : {"English", "Russian"}) {
        ClientDriver client;
        // The language has to be in the settings before Boot.
        client.Options.Settings["Device.Language"] = language;
        client.Boot();
        BefriendRivals(client);
        OpenFriendsScreen(client);
        Shot(Named("friends", language));

        // How many friends the list may hold, from the count beside the invitation.
        const auto countInfo = [] {
            // Only an active popup counts, so one that is hidden but still in the world reads as
            // closed.
            for (const Ref<FriendsCountInfoPopup>& popup : World::Current().FindComponents<FriendsCountInfoPopup>())
                if (popup->Node().IsActiveInHierarchy())
                    return true;
            return false;
        };
        client.Tap("Safe/Bar/Count");
        client.WaitUntil(countInfo);
        client.Run(1.5f);
        Shot(Named("friends-count", language));
        client.Back();
        // The count popup must be gone before the tab under it is tapped.
        client.WaitUntil([&] { return !countInfo(); });
        client.Run(1);

        client.Tap("Safe/Tabs/Gifts");
        client.Run(1.5f);
        Shot(Named("friends-gifts", language));

        // Vega is on the list because BefriendRivals invited that rival by name.
        client.Tap("Vega");
        client.WaitUntil(InfoPopupOpen);
        client.Run(1.5f);
        Shot(Named("friends-info", language));

        client.Tap("Remove/Button");
        // Here the popup only has to exist in the world; it is not tested for being active.
        client.WaitUntil([] { return !World::Current().FindComponents<FriendRemovePopup>().empty(); });
        client.Run(1.5f);
        Shot(Named("friends-remove", language));
    }
}

// Nobody is befriended here, so the list is pictured empty before the way to add a friend.
TEST(Shots, FriendsEmptyAndAdd) {
    for (const std::string language : {"English", "Russian"}) {
        ClientDriver client;
        client.Options.Settings["Device.Language"] = language;
        client.Boot();
        OpenFriendsScreen(client);
        Shot(Named("friends-empty", language));

        client.Tap("Safe/Bar/Invite");
        client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<FriendsAddWindow>(); });
        client.Run(1.5f);
        Shot(Named("friends-add", language));

        // An invitation by name, through the dialog, and the toast that tells it has gone.
        client.Tap("Safe/Body/Invite");
        // The tap takes a step to have its effect, and the name typed next is meant for the dialog
        // that it opens.
        client.Step();
        client.Type("Vega");
        // Return submits the name.
        client.PressKey(KeyCode::Return);
        client.Run(1);
        Shot(Named("friends-add-invited", language));
    }
}

} // namespace
} // namespace corvane
